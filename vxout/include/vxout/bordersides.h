// The sides of a rectangle that carry a border: the bordered panel draws its bevels and insets
// its client area only on these, and the header bar draws its edges on them. Stored in form files
// as a set, bit 0 for bdLeft up to bit 3 for bdBottom.
#pragma once

#include "host/core/typeinfo.h"

namespace vx {

HOST_ENUM(TBorderSide, bdLeft, bdTop, bdRight, bdBottom)
using TBorderSides = host::TSet<TBorderSide>;

inline constexpr TBorderSides AllBorderSides() {
  return TBorderSides{bdLeft, bdTop, bdRight, bdBottom};
}

}  // namespace vx
