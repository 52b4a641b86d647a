/*
 * Keeps three small button pictures as text and copies a named one into a bitmap that the caller
 * owns. The first load adds the pictures to the shared registry, so no separate set-up call is
 * needed. Each load then looks up the name, sizes the target and copies the pixels, which leaves
 * the caller free to change its bitmap without touching the registered picture.
 */
#include "panelglyphs.h"

#include "host/graphics/resources.h"

namespace vx {

using namespace host;

namespace {

// 14 x 13 pictures on silver, which also fills the top-left pixel, so that the silver is
// transparent when they are drawn.
const std::vector<TPictureInk> GlyphLegend{{'.', ColorToPixel(RGB(192, 192, 192))},
                                           {'#', ColorToPixel(RGB(0, 0, 0))},
                                           {'o', ColorToPixel(RGB(255, 255, 255))},
                                           {'-', ColorToPixel(RGB(128, 128, 128))}};

// The 14 by 13 size matches GlyphCell, 16 by 15, less a one-pixel frame on each side. A picture of
// another size would no longer fill that inner area exactly.
void RegisterPanelGlyphs() {
  Resources().AddBitmap({.Name = "CLOSEBUTTON",
                         .Legend = GlyphLegend,
                         .Rows = {
                             "..............",
                             "..............",
                             "..............",
                             "...##....##...",
                             "....##..##....",
                             ".....####.....",
                             "......##......",
                             ".....####.....",
                             "....##..##....",
                             "...##....##...",
                             "..............",
                             "..............",
                             "..............",
                         }});
  // A pin lying on its side, its point to the left.
  Resources().AddBitmap({.Name = "HOTBUTTONPINUP",
                         .Legend = GlyphLegend,
                         .Rows = {
                             "..............",
                             "..............",
                             "..............",
                             "......#.####..",
                             "......##...#..",
                             "......#o...#..",
                             "#######o...###",
                             "......#o...#..",
                             "......######..",
                             "......#.####..",
                             "..............",
                             "..............",
                             "..............",
                         }});
  // The same pin seen from its head, pushed in.
  Resources().AddBitmap({.Name = "HOTBUTTONPINDOWN",
                         .Legend = GlyphLegend,
                         .Rows = {
                             "..............",
                             "..............",
                             ".....####.....",
                             "....#oooo#....",
                             "...#oo--oo#...",
                             "...#o----o#...",
                             "...#o----o#...",
                             "...#oo--oo#...",
                             "....#oooo#....",
                             ".....####.....",
                             "......##......",
                             "..............",
                             "..............",
                         }});
}

}  // namespace

// Replaces the bitmap's former size and content. Name is looked up in the whole registry, so it is
// not limited to the three pictures above.
void LoadPanelGlyph(TBitmap& Bitmap, std::string_view Name) {
  // Must come before the lookup, which needs the names to be present; the static makes later loads
  // skip the adding.
  static const bool Registered = (RegisterPanelGlyphs(), true);
  (void)Registered;
  const TSurface& Image = Resources().Bitmap(Name).Image;
  // The size has to be set before the copy, so that the target has a row for each source row.
  Bitmap.SetSize(Image.Width(), Image.Height());
  // Goes row by row because each side gives its own row pointer; the count is in pixels, not
  // bytes.
  for (int32_t Y = 0; Y < Image.Height(); ++Y)
    std::copy_n(Image.Row(Y), Image.Width(), Bitmap.ScanLine(Y));
  // The rows were written directly and not through the canvas, so the bitmap is told of the change
  // once all are in place.
  Bitmap.Modified();
}

}  // namespace vx
