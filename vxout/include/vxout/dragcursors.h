// The item list's drag cursors: the move and copy arrows (numbers 100 and 101) and the no-drop
// sign that replaces the screen's own (crNoDrop), kept as pictures in source.
#pragma once

#include <array>
#include <span>

#include "host/controls/controltypes.h"
#include "host/graphics/resources.h"

namespace vx {

constexpr host::TCursor kDragMoveCursor = 100;
constexpr host::TCursor kDragCopyCursor = 101;

// A cursor of the screen's table and the picture it is made from.
struct TDragCursor {
  host::TCursor Number;
  const host::TCursorSource* Source;
};

// "OUTDRAGMOVE" under 100, "OUTDRAGCOPY" under 101 and "OUTNODROP" under crNoDrop.
const std::array<TDragCursor, 3>& DragCursors();

// Installs Cursors in the screen's table, once per screen (a screen made after DoneControls gets
// them again); without a screen it does nothing. Each picture is added to the program's
// resources when its name is not there yet. A cursor that cannot be made raises
// SErrLoadingCursor and installs none of them.
void InstallDragCursors(std::span<const TDragCursor> Cursors);

}  // namespace vx
