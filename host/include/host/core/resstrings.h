// Resource strings: localisable texts with a string-table number, an exported identifier and their
// English text. The text is looked up each time it is used, so that loading another translation
// catalogue (catalogue.h) changes every text at once, with nothing cached anywhere.
#pragma once

#include <initializer_list>
#include <string>

#include "host/core/format.h"

namespace host {

struct TResourceString {
  int Id;             // number in the string table
  const char* Ident;  // the exported identifier, "SNewGroup"; the catalogue's msgctxt
  const char* Text;   // the English text; the catalogue's msgid
};

// The text of Res in the catalogue currently loaded: first the entry whose context is Res.Ident
// and whose msgid is the English text, then the entry with that msgid and no context; else the
// English text.
std::string LoadResString(const TResourceString& Res);

// Format with the current text of a resource string as its pattern. A translated pattern that
// does not fit Args (a translator's slip) falls back to the English pattern, so a broken
// translation never changes which error the caller sees.
std::string Format(const TResourceString& Pattern, std::initializer_list<TVarRec> Args);

}  // namespace host

// Declares a resource string under its own name:
//   HOST_RESOURCESTRING(SNewGroup, 65523, "New Group");
#define HOST_RESOURCESTRING(Ident, Id, Text)       \
  inline constexpr ::host::TResourceString Ident { \
    Id, #Ident, Text                               \
  }

namespace host {

// The texts of the host's core, string-table block 65280 to 65295.
HOST_RESOURCESTRING(SInvalidFormat, 65280, "Format '%s' invalid or incompatible with argument");
HOST_RESOURCESTRING(SListIndexError, 65281, "List index out of bounds (%d)");
HOST_RESOURCESTRING(SListCapacityError, 65282, "List capacity out of bounds (%d)");
HOST_RESOURCESTRING(SListCountError, 65283, "List count out of bounds (%d)");
HOST_RESOURCESTRING(SSortedListError, 65284, "Operation not allowed on sorted list");
HOST_RESOURCESTRING(SDuplicateString, 65285, "String list does not allow duplicates");
HOST_RESOURCESTRING(SInvalidPropertyValue, 65286, "Invalid property value");
HOST_RESOURCESTRING(SInvalidCatalogue, 65287, "Invalid translation catalogue %s: %s");
HOST_RESOURCESTRING(SCircularUnitStart, 65288, "Unit %s was started again by its own start-up");

}  // namespace host
