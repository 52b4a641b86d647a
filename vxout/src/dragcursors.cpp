/*
 * Draws three drag cursors as rows of characters and puts them into the screen's cursor table.
 * DragCursors pairs each drawing with its cursor number, and InstallDragCursors takes such pairs,
 * has MakeDragCursor turn the drawings into handles and then stores the handles under their
 * numbers. A flag shared by the calls keeps the work to once per screen. The screen must exist
 * before the installation can do anything, and the flag is cleared when the controls are shut
 * down, so a later screen can be filled again.
 */
#include "vxout/dragcursors.h"

#include <vector>

#include "host/controls/forms.h"
#include "host/core/exceptions.h"
#include "host/core/resstrings.h"
#include "host/windows/cursors.h"
#include "vxout/vxoutconst.h"

namespace vx {

using namespace host;

namespace {

// 32 x 32 two-colour cursors: black outlines, white fills, the rest transparent. The hot spot is
// drawn with a capital letter.
const std::vector<TCursorLegend> DragLegend{{'.', TCursorInk::Screen},
                                            {'#', TCursorInk::Black},
                                            {'o', TCursorInk::White},
                                            {'X', TCursorInk::Black, kHotSpot},
                                            {'O', TCursorInk::White, kHotSpot}};

// The arrow with a dotted document box below and to the right of its tip.
const TCursorSource DragMoveSource{
    .Name = "OUTDRAGMOVE",
    .Legend = DragLegend,
    .Rows = {
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................X...............", "................##..............",
        "................#o#.............", "................#oo#............",
        "................#ooo#...........", "................#oooo#..........",
        "................#ooooo#.........", "................#oooooo#........",
        "................#ooooooo#.......", "................#oooooooo#......",
        "................#ooooo#####.....", "................#oo#oo#.........",
        "................#o#.#oo#........", "................##..#oo#........",
        "................#....#oo#.......", ".....................#oo#.......",
        "......................##........", "................................",
        "....................#o#o#o#o#o..", "....................o........#..",
        "....................#........o..", "....................o........#..",
        "....................#........o..", "....................o#o#o#o#o#..",
    }};

// The same with a plus sign to the lower left of the box.
const TCursorSource DragCopySource{
    .Name = "OUTDRAGCOPY",
    .Legend = DragLegend,
    .Rows = {
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................X...............", "................##..............",
        "................#o#.............", "................#oo#............",
        "................#ooo#...........", "................#oooo#..........",
        "................#ooooo#.........", "................#oooooo#........",
        "................#ooooooo#.......", "................#oooooooo#......",
        "................#ooooo#####.....", "................#oo#oo#.........",
        "................#o#.#oo#........", "................##..#oo#........",
        "................#....#oo#.......", ".....................#oo#.......",
        "......................##........", ".............###................",
        ".............#o#....#o#o#o#o#o..", "...........###o###..o........#..",
        "...........#ooooo#..#........o..", "...........###o###..o........#..",
        ".............#o#....#........o..", ".............###....o#o#o#o#o#..",
    }};

// A circle 17 pixels across crossed by a bar, its centre the hot spot.
const TCursorSource NoDropSource{
    .Name = "OUTNODROP",
    .Legend = DragLegend,
    .Rows = {
        "......#####.....................", "....##ooooo##...................",
        "..##ooooooooo##.................", "..#ooo#####ooo#.................",
        ".#oooo#....#ooo#................", ".#ooooo#....#oo#................",
        "#oo##ooo#....#oo#...............", "#oo#.#ooo#...#oo#...............",
        "#oo#..#oOo#..#oo#...............", "#oo#...#ooo#.#oo#...............",
        "#oo#....#ooo##oo#...............", ".#oo#....#ooooo#................",
        ".#ooo#....#oooo#................", "..#ooo#####ooo#.................",
        "..##ooooooooo##.................", "....##ooooo##...................",
        "......#####.....................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
    }};

// The screen the cursors were installed in lives until DoneControls, which forgets it.
bool GDragCursorsInstalled = false;

// Returns a handle for the cursor resource of the source's name. A resource already registered
// under that name wins over the drawing, so a program can supply its own shape by adding it before
// the installation.
HCURSOR MakeDragCursor(const TCursorSource& Source) {
  try {
    // The result is not used: the call just tests whether the name is known, and EResourceError is
    // the answer for a name that is not.
    Resources().Cursor(Source.Name);
  } catch (const EResourceError&) {
    Resources().AddCursor(Source);
  }
  // By now the name is registered either way, so one lookup serves both the existing resource and
  // the added drawing.
  return LoadCursor(Source.Name);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so a span made from it
// stays valid. The first two numbers are the library's own, while crNoDrop is a stock number, so
// installing that entry changes the shape for every control on the screen that uses it.
const std::array<TDragCursor, 3>& DragCursors() {
  static const std::array<TDragCursor, 3> Cursors{{{kDragMoveCursor, &DragMoveSource},
                                                   {kDragCopyCursor, &DragCopySource},
                                                   {crNoDrop, &NoDropSource}}};
  return Cursors;
}

void InstallDragCursors(std::span<const TDragCursor> Cursors) {
  // Without a screen the flag stays clear, so a call made too early does not prevent a later one
  // from succeeding.
  if (GDragCursorsInstalled || !HasScreen())
    return;
  // All handles are collected before the first one is stored. If the second of three drawings
  // fails, the screen still has its former cursors and the flag is still clear, so the call can be
  // repeated.
  std::vector<HCURSOR> Shapes;
  try {
    for (const TDragCursor& C : Cursors)
      Shapes.push_back(MakeDragCursor(*C.Source));
  } catch (const Exception&) {
    // Whichever cursor failed and for whatever host exception, the caller gets the same message.
    // Exceptions of other types pass through unchanged.
    throw Exception(LoadResString(SErrLoadingCursor));
  }
  // Shapes was filled in the order of Cursors, so the same index finds the handle and its number.
  for (size_t I = 0; I < Shapes.size(); ++I)
    Screen().SetCursors(Cursors[I].Number, Shapes[I]);
  // Set after the last cursor is stored, so the flag means a complete set.
  GDragCursorsInstalled = true;
  // The initialiser of a local static runs once in the life of the program, so the reset is
  // registered a single time however often cursors are installed for a new screen.
  static const bool ForgetsScreen = [] {
    AddDoneControlsProc([] { GDragCursorsInstalled = false; });
    return true;
  }();
  (void)ForgetsScreen;
}

}  // namespace vx
