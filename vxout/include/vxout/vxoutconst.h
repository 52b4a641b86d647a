// The library's message texts, its Version property type and the start-up of this unit.
#pragma once

#include <array>
#include <string>

#include "host/core/properties.h"
#include "host/core/resstrings.h"

namespace vx {

// String-table block 65520 to 65535; the last two entries of the block are empty.
HOST_RESOURCESTRING(SVertListViewItems, 65520, "&Items Editor...");
HOST_RESOURCESTRING(SPalVexorOutBar, 65521, "Vexor Outbar");
HOST_RESOURCESTRING(SErrParentWindGroupBar, 65522, "Parent Window must be TCustomVXGroupBar");
HOST_RESOURCESTRING(SNewGroup, 65523, "New Group");
HOST_RESOURCESTRING(SDeleteGroup, 65524, "Delete Group");
HOST_RESOURCESTRING(SNextGroup, 65525, "Next Group");
HOST_RESOURCESTRING(SPrevGroup, 65526, "Previous Group");
HOST_RESOURCESTRING(SErrCanDeleteLastGroup, 65527, "Can't delete last group");
HOST_RESOURCESTRING(SErrAssertFailed, 65528, "Assert failed");
HOST_RESOURCESTRING(SErrInvalidViewStyle, 65529, "Invalid view style");
HOST_RESOURCESTRING(SErrLoadingCursor, 65530, "Error loading cursor");
HOST_RESOURCESTRING(SErrInvalidParent, 65531, "Invalid parent");
HOST_RESOURCESTRING(SErrInvalidActiveGroupIndex, 65532,
                    "Invalid ActiveGroupIndex value. Value must be between %d and %d");
HOST_RESOURCESTRING(SErrInvalidPropValue, 65533, "Invalid property value");

// Every message of the table, in resource order (for catalogue tools and the designer).
inline constexpr std::array<host::TResourceString, 14> VxOutConstStrings{
    SVertListViewItems,
    SPalVexorOutBar,
    SErrParentWindGroupBar,
    SNewGroup,
    SDeleteGroup,
    SNextGroup,
    SPrevGroup,
    SErrCanDeleteLastGroup,
    SErrAssertFailed,
    SErrInvalidViewStyle,
    SErrLoadingCursor,
    SErrInvalidParent,
    SErrInvalidActiveGroupIndex,
    SErrInvalidPropValue};

// The read-only version string most components publish. Its own type information lets the
// designer attach the Version editor to every property of this type.
using TVXVersion = std::string;
const host::TTypeInfo& VersionTypeInfo();

// The library version the designer shows in every Version property.
inline constexpr const char* VXOutVersion = "2.1";

// Declares the Version property on the field that holds it: read and written directly, never
// stored, so it reads as empty at run time unless code assigns it.
template <class C, class Owner>
void DeclareVersion(host::TPropertyDecl<C>& P, TVXVersion Owner::*Field) {
  P.String("Version", Field, Field).Stored(false).OfType(VersionTypeInfo());
}

// Starts the unit; its start-up only makes the texts available.
void InitVxOutConst();

}  // namespace vx
