// The rectangle and drawing routines the header controls share. Rectangles are half-open; div 2
// truncates toward zero.
#pragma once

#include "host/core/colors.h"
#include "host/graphics/canvas.h"
#include "host/graphics/geometry.h"
#include "host/graphics/graphicsobjects.h"

namespace host {
class TBitmap;
class TCustomImageList;
}  // namespace host

namespace vx {

// The glyph cell of the header controls: the hot button's glyph area with its frame, and the
// size the header panel gives its hot button.
inline constexpr host::TRect GlyphCell{0, 0, 16, 15};

// Each edge of R that crossed its opposite is pulled back onto it (the named edge moves).
void FixRectLeft(host::TRect& R);
void FixRectTop(host::TRect& R);
void FixRectRight(host::TRect& R);
void FixRectBottom(host::TRect& R);
// Each edge of R that lies outside B is moved onto B's edge.
void LimitRectLeft(host::TRect& R, const host::TRect& B);
void LimitRectTop(host::TRect& R, const host::TRect& B);
void LimitRectRight(host::TRect& R, const host::TRect& B);
void LimitRectBottom(host::TRect& R, const host::TRect& B);
// The four limits, left, top, right, bottom; R is not normalised afterwards.
void LimitRect(host::TRect& R, const host::TRect& B);
// R keeps its height and sits on B's bottom edge.
void AlignRectBottom(host::TRect& R, const host::TRect& B);
// R keeps its height and is centred vertically on B.
void VCenterRect(host::TRect& R, const host::TRect& B);

// Where a box of Size's width and height is placed in B.
enum class TPlace { Stretch, Near, Centre, Far };
// The box of Size placed in B each way: Near starts at B's near edge (ending no later than
// FarMargin before the far one), Far ends at the far edge (starting no earlier than NearMargin
// after the near one), Centre centres it, Stretch keeps B's edges; then limited to B.
host::TRect PlaceRect(const host::TRect& Size, const host::TRect& B, TPlace HAlign, TPlace VAlign,
                      int FarMargin, int NearMargin);

// Fills the bands of Outer around Inner with the canvas brush: left, right, top, bottom.
void FillAround(host::TCanvas& Canvas, const host::TRect& Outer, const host::TRect& Inner);
// A one-pixel frame on R's outermost pixels: left and top in TopLeft, right and bottom in
// BottomRight (which takes the bottom-left and top-right corners).
void DrawFrame(host::TCanvas& Canvas, const host::TRect& R, host::TColor TopLeft,
               host::TColor BottomRight);
// A raised frame (white at the top left), or a sunken one when Down.
void DrawButtonFrame(host::TCanvas& Canvas, const host::TRect& R, host::TColor Shadow, bool Down);
// Copies the W x H block at (SX, SY) of Source to (X, Y) of Dest, leaving Dest unchanged where
// the source pixel is Transparent.
void DrawTransparent(host::TCanvas& Dest, int X, int Y, int W, int H, host::TCanvas& Source, int SX,
                     int SY, host::TColor Transparent);
// Fills R with Color when Fill, then draws image ImageIndex of Images centred in R and cut to
// it; the bitmap overload draws Bitmap centred (never left of or above R, and not cut) with the
// colour of its top-left pixel transparent. No image list, or an empty bitmap, draws no image.
void DrawGlyph(host::TCanvas& Canvas, host::TCustomImageList* Images, host::TColor Color, bool Fill,
               int ImageIndex, const host::TRect& R);
void DrawGlyph(host::TCanvas& Canvas, host::TBitmap* Bitmap, host::TColor Color, bool Fill,
               const host::TRect& R);

// The shared arrow font ("Marlett", whose "6" is a small down triangle, size 6), made on first
// use and freed by the unit's shut-down. Canvases take copies of it; nobody changes it.
host::TFont& ArrowFont();
void FreeArrowFont();

}  // namespace vx
