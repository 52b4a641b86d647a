/*
 * Builds once, on first use, a copy of the host's string type info under its own name, beside a
 * unit with an empty start-up.
 */
#include "vxout/vxoutconst.h"

#include "host/core/units.h"

namespace vx {

const host::TTypeInfo& VersionTypeInfo() {
  static const host::TTypeInfo Info = [] {
    host::TTypeInfo I = host::StringType();
    I.Name = "TVXVersion";
    return I;
  }();
  return Info;
}

namespace {
host::TUnit VxOutConstUnit("vxoutconst", [] {});
}  // namespace

void InitVxOutConst() {
  host::InitializeUnit(VxOutConstUnit);
}

}  // namespace vx
