/*
 * Supplies rectangle arithmetic and small drawing steps on a canvas. The placing code starts from
 * the enclosing rectangle, moves just the edges that the alignment asks for, then clips the result
 * with the same limit functions that the image drawing uses. The rectangles are changed in place,
 * without a check that left stays below right, so a caller that may get an empty result tests for
 * it before drawing. The one piece of lasting state is a font made on demand.
 */
#include "paneldraw.h"

#include <algorithm>
#include <memory>

#include "host/graphics/blit.h"
#include "host/graphics/graphic.h"
#include "host/graphics/imagelist.h"

namespace vx {

using namespace host;

void FixRectLeft(TRect& R) {
  if (R.Right < R.Left)
    R.Left = R.Right;
}

void FixRectTop(TRect& R) {
  if (R.Bottom < R.Top)
    R.Top = R.Bottom;
}

void FixRectRight(TRect& R) {
  if (R.Right < R.Left)
    R.Right = R.Left;
}

void FixRectBottom(TRect& R) {
  if (R.Bottom < R.Top)
    R.Bottom = R.Top;
}

void LimitRectLeft(TRect& R, const TRect& B) {
  R.Left = std::max(R.Left, B.Left);
}

void LimitRectTop(TRect& R, const TRect& B) {
  R.Top = std::max(R.Top, B.Top);
}

void LimitRectRight(TRect& R, const TRect& B) {
  R.Right = std::min(R.Right, B.Right);
}

void LimitRectBottom(TRect& R, const TRect& B) {
  R.Bottom = std::min(R.Bottom, B.Bottom);
}

// If R and B do not overlap, the result is inverted: R from 20 to 30 limited to B from 0 to 10
// gets Left 20 and Right 10.
void LimitRect(TRect& R, const TRect& B) {
  LimitRectLeft(R, B);
  LimitRectTop(R, B);
  LimitRectRight(R, B);
  LimitRectBottom(R, B);
}

void AlignRectBottom(TRect& R, const TRect& B) {
  const int H = R.Bottom - R.Top;
  R.Bottom = B.Bottom;
  R.Top = B.Bottom - H;
}

void VCenterRect(TRect& R, const TRect& B) {
  const int H = R.Bottom - R.Top;
  // An odd spare pixel goes below: height 6 in 0 to 15 gives 4 to 10. A box taller than B sticks
  // out on both sides.
  R.Top = (B.Top + B.Bottom - H) / 2;
  R.Bottom = R.Top + H;
}

namespace {

// One axis of PlaceRect: Near and Far are the edges of the result, From and To those of B.
void PlaceAxis(int& Near, int& Far, int From, int To, int Size, TPlace Align, int FarMargin,
               int NearMargin) {
  // Near and Far arrive holding B's edges, so each case sets only what differs and Stretch has
  // nothing to do.
  switch (Align) {
    case TPlace::Near:
      Far = std::min(From + Size, To - FarMargin);
      break;
    case TPlace::Centre:
      Near = (From + To - Size) / 2;
      Far = Near + Size;
      break;
    case TPlace::Far:
      Near = std::max(To - Size, From + NearMargin);
      break;
    case TPlace::Stretch:
      break;
  }
}

}  // namespace

TRect PlaceRect(const TRect& Size, const TRect& B, TPlace HAlign, TPlace VAlign, int FarMargin,
                int NearMargin) {
  TRect R = B;
  PlaceAxis(R.Left, R.Right, B.Left, B.Right, Size.Right - Size.Left, HAlign, FarMargin,
            NearMargin);
  PlaceAxis(R.Top, R.Bottom, B.Top, B.Bottom, Size.Bottom - Size.Top, VAlign, FarMargin,
            NearMargin);
  // Cuts a centred box that is too large: 20 wide in 0 to 10 is first placed at -5 to 15. A margin
  // wider than B can still leave the edges inverted.
  LimitRect(R, B);
  return R;
}

void FillAround(TCanvas& Canvas, const TRect& Outer, const TRect& Inner) {
  // The side bands take the full height and the other two only Inner's width, so with Inner inside
  // Outer the corners are filled once.
  const TRect Bands[] = {{Outer.Left, Outer.Top, Inner.Left, Outer.Bottom},
                         {Inner.Right, Outer.Top, Outer.Right, Outer.Bottom},
                         {Inner.Left, Outer.Top, Inner.Right, Inner.Top},
                         {Inner.Left, Inner.Bottom, Inner.Right, Outer.Bottom}};
  for (const TRect& Band : Bands) {
    if (Band.Left < Band.Right && Band.Top < Band.Bottom)
      Canvas.FillRect(Band);
  }
}

void DrawFrame(TCanvas& Canvas, const TRect& R, TColor TopLeft, TColor BottomRight) {
  // LineTo leaves out its end pixel, so each corner falls to the line that starts there. The last
  // line aims at R.Left - 1 to include column R.Left.
  Canvas.MoveTo(R.Left, R.Bottom - 1);
  Canvas.Pen().SetColor(TopLeft);
  Canvas.LineTo(R.Left, R.Top);
  Canvas.LineTo(R.Right - 1, R.Top);
  Canvas.Pen().SetColor(BottomRight);
  Canvas.LineTo(R.Right - 1, R.Bottom - 1);
  Canvas.LineTo(R.Left - 1, R.Bottom - 1);
}

void DrawButtonFrame(TCanvas& Canvas, const TRect& R, TColor Shadow, bool Down) {
  if (Down)
    DrawFrame(Canvas, R, Shadow, clWhite);
  else
    DrawFrame(Canvas, R, clWhite, Shadow);
}

void DrawTransparent(TCanvas& Dest, int X, int Y, int W, int H, TCanvas& Source, int SX, int SY,
                     TColor Transparent) {
  TransparentBlt(Dest.Handle(), X, Y, W, H, Source.Handle(), SX, SY, W, H, Transparent);
}

void DrawGlyph(TCanvas& Canvas, TCustomImageList* Images, TColor Color, bool Fill, int ImageIndex,
               const TRect& R) {
  if (Fill) {
    Canvas.Brush().SetColor(Color);
    Canvas.FillRect(R);
  }
  if (!Images)
    return;
  const int W = Images->Width();
  const int H = Images->Height();
  // An image 20 wide in 0 to 16 would start at -2 and is cut to 0 to 16.
  TRect I = Bounds((R.Left + R.Right - W) / 2, (R.Top + R.Bottom - H) / 2, W, H);
  LimitRect(I, R);
  if (I.Right <= I.Left || I.Bottom <= I.Top)
    return;
  Images->DrawEx(ImageIndex, Canvas.Handle(), I.Left, I.Top, I.Right - I.Left, I.Bottom - I.Top,
                 CLR_NONE, CLR_NONE, ILD_NORMAL);
}

void DrawGlyph(TCanvas& Canvas, TBitmap* Bitmap, TColor Color, bool Fill, const TRect& R) {
  if (Fill) {
    Canvas.Brush().SetColor(Color);
    Canvas.FillRect(R);
  }
  if (!Bitmap || Bitmap->Empty())
    return;
  const int W = Bitmap->Width();
  const int H = Bitmap->Height();
  // Without the max, a bitmap 20 wide in 0 to 16 would start at -2; it starts at 0 and runs past
  // the right edge instead.
  const int X = std::max((R.Left + R.Right - W) / 2, R.Left);
  const int Y = std::max((R.Top + R.Bottom - H) / 2, R.Top);
  TCanvas& Source = Bitmap->Canvas();
  DrawTransparent(Canvas, X, Y, W, H, Source, 0, 0, Source.Pixel(0, 0));
}

namespace {
std::unique_ptr<TFont> GArrowFont;
}  // namespace

TFont& ArrowFont() {
  if (!GArrowFont) {
    GArrowFont = std::make_unique<TFont>();
    GArrowFont->SetName("Marlett");
    GArrowFont->SetSize(6);
  }
  return *GArrowFont;
}

// References got from ArrowFont dangle after this; a later call there makes a new font.
void FreeArrowFont() {
  GArrowFont.reset();
}

}  // namespace vx
