// The header button's painting and its drawing routines.
#include <algorithm>

#include "host/graphics/gradient.h"
#include "host/graphics/text.h"
#include "host/graphics/theme.h"
#include "host/windows/paint.h"
#include "paneldraw.h"
#include "vxout/headerbutton.h"
#include "vxout/outheader.h"

namespace vx {

using namespace host;

namespace {

// Flags of the text routines: the platform's DT_ bits, and bit 31 for drawing without a
// background.
constexpr uint32_t kTransparentText = 0x80000000u;

// The extent of the arrow glyph at FontSize points, with the arrow font on Canvas.
TSize GetArrowGlyphSize(TCanvas& Canvas, int FontSize) {
  Canvas.SetFont(&ArrowFont());
  Canvas.Font().SetHeight(GetSystemMetrics(SM_CYSMSIZE) - 6);
  Canvas.Font().SetStyle({});
  Canvas.Font().SetSize(FontSize);
  return Canvas.TextExtent("r");
}

// R's left part as wide as Text in one line, no wider than R.
TRect GetTextBox(TCanvas& Canvas, const TRect& R, const std::string& Text) {
  TRect Box = R;
  if (!Text.empty()) {
    DrawText(Canvas.Handle(), Text, Box, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    FixRectRight(Box);
  } else {
    Box.Right = R.Left;
  }
  Box.Right = std::min(Box.Right, R.Right);
  Box.Top = R.Top;
  Box.Bottom = R.Bottom;
  return Box;
}

// Takes a strip of Width pixels off one end of R, filling it with the brush when Fill.
void CutStrip(TCanvas& Canvas, TRect& R, int Width, bool Fill, bool FromRight) {
  if (Width < 0)
    return;
  TRect Strip = R;
  if (FromRight)
    Strip.Left = std::max(R.Right - Width, R.Left);
  else
    Strip.Right = std::min(R.Left + Width, R.Right);
  if (IsRectEmpty(Strip))
    return;
  if (Fill)
    Canvas.FillRect(Strip);
  if (FromRight)
    R.Right = Strip.Left;
  else
    R.Left = Strip.Right;
}

// Text in one line placed in R by the alignment bits of Flags, the rest of R filled unless the
// text is drawn without background.
void DrawAlignedText(TCanvas& Canvas, const std::string& Text, uint32_t Flags, const TRect& R) {
  const bool Transparent = (Flags & kTransparentText) != 0;
  const uint32_t Format = Flags & ~(DT_CENTER | DT_VCENTER | DT_BOTTOM | kTransparentText);
  HDC DC = Canvas.Handle();
  if (Transparent)
    DC->SetBkMode(TRANSPARENT);
  TRect T = R;
  if (!Text.empty()) {
    DrawText(DC, Text, T, Format | DT_CALCRECT);
    LimitRectRight(T, R);
  } else if (!Transparent) {
    Canvas.FillRect(R);
  }
  if (IsRectEmpty(T))
    return;
  if (Flags & DT_CENTER)
    HCenterRect(T, R);
  if (Flags & DT_BOTTOM)
    AlignRectBottom(T, R);
  if (Flags & DT_VCENTER)
    VCenterRect(T, R);
  LimitRect(T, R);
  if (!Transparent)
    FillAround(Canvas, R, T);
  DrawText(Canvas.Handle(), Text, T, Format);
}

// The arrow glyph in A (which loses 4 pixels at its bottom for DT_BOTTOM), with the column of
// Outer above and below it filled.
void DrawArrowGlyph(TCanvas& Canvas, const TRect& Outer, TRect& A, uint32_t Flags) {
  if (Flags & DT_BOTTOM) {
    A.Bottom -= 4;
    FixRectBottom(A);
  }
  DrawAlignedText(Canvas, "6", Flags, A);
  if (!(Flags & kTransparentText))
    FillAround(Canvas, {A.Left, Outer.Top, A.Right, Outer.Bottom}, A);
}

void Line(TCanvas& Canvas, TColor Color, int X1, int Y1, int X2, int Y2) {
  Canvas.Pen().SetColor(Color);
  Canvas.MoveTo(X1, Y1);
  Canvas.LineTo(X2, Y2);
}

// The frame of a split button: Kind 0 hot, 1 main part down, 2 arrow part down.
void DrawSplitButtonFrame(TCanvas& Canvas, const TRect& R, TColor Shadow, int Kind) {
  const int Cx = GetArrowGlyphSize(Canvas, 8).cx;
  const int Sx = R.Right - Cx - 6;
  switch (Kind) {
    case 0:
      DrawFrame(Canvas, R, clWhite, Shadow);
      Line(Canvas, Shadow, Sx, R.Top, Sx, R.Bottom);
      Line(Canvas, clWhite, Sx + 1, R.Top + 1, Sx + 1, R.Bottom - 1);
      break;
    case 1:
      DrawFrame(Canvas, R, Shadow, clWhite);
      Line(Canvas, clWhite, Sx, R.Top, Sx, R.Bottom);
      Line(Canvas, Shadow, Sx + 1, R.Top + 1, Sx + 1, R.Bottom - 1);
      break;
    default:
      DrawFrame(Canvas, {R.Left, R.Top, Sx + 1, R.Bottom}, clWhite, Shadow);
      DrawFrame(Canvas, {Sx + 1, R.Top, R.Right, R.Bottom}, Shadow, clWhite);
      break;
  }
}

}  // namespace

bool TVXCustomHeaderButton::PaintsBackground() const {
  auto* Bar = As<TVXCustomOutHeader>(Owner());
  return !Bar ||
         (Bar->BackgroundMode() != bkmGradientHorz && Bar->BackgroundMode() != bkmGradientVert);
}

void TVXCustomHeaderButton::DrawButtonImage(const TRect& R, bool Fill) {
  if (FImageList)
    DrawGlyph(*Canvas(), FImageList, Color(), Fill, FImageIndex, R);
  else
    DrawGlyph(*Canvas(), FBitmap.get(), Color(), Fill, R);
}

void TVXCustomHeaderButton::Paint() {
  if (FArrowSize.cx == 0)
    FArrowSize = GetArrowGlyphSize(*Canvas(), FArrowFontSize);
  PaintButton();
}

void TVXCustomHeaderButton::PaintButton() {
  TCanvas& C = *Canvas();
  const TRect Client = GetClientRect();
  TRect R = Client;
  const bool Opaque = PaintsBackground();
  const uint32_t Clear = Opaque ? 0 : kTransparentText;
  C.Brush().SetColor(Color());

  CutStrip(C, R, 4, Opaque, false);
  if (!(FImageAlignment == iaLeft && FButtonInCaption))
    CutStrip(C, R, 4, Opaque, true);

  const TSize Image = GetButtonImageSize();
  TRect Area = R;
  if (FInset) {
    ++Area.Top;
    FixRectTop(Area);
    --Area.Bottom;
    FixRectBottom(Area);
  }
  const bool Right = FImageAlignment == iaRight;
  const TRect I = PlaceRect({0, 0, Image.cx, Image.cy}, Area, Right ? TPlace::Far : TPlace::Near,
                            TPlace::Centre, 0, 0);
  if (!IsRectEmpty(I)) {
    DrawButtonImage(I, Opaque);
    C.Brush().SetColor(Color());
    if (Opaque)
      FillAround(C, {I.Left, R.Top, I.Right, R.Bottom}, I);
    if (Right) {
      R.Right = I.Left;
      FixRectRight(R);
    } else {
      R.Left = I.Right;
      FixRectLeft(R);
    }
    CutStrip(C, R, 4, Opaque, Right);
  }

  C.SetFont(Font());
  TRect T = GetTextBox(C, R, Caption());
  if (FSeparateArrow)
    T.Right += 4;

  if (FButtonInCaption) {
    const int ArrowPart = FArrowSize.cx + 4 + (FSeparateArrow ? 2 : 0);
    T.Right += ArrowPart;
    LimitRectRight(T, R);
    TRect B = T;
    B.Left = Client.Left + 1;
    if (FInset) {
      ++B.Top;
      FixRectTop(B);
      --B.Bottom;
      FixRectBottom(B);
    }
    FButtonRect = B;
    FArrowRect = {B.Right - ArrowPart, B.Top, B.Right, B.Bottom};
    CutStrip(C, R, R.Right - T.Right, Opaque, true);
    TFont Arrow;
    Arrow.Assign(&ArrowFont());
    Arrow.SetColor(Font()->Color());
    Arrow.SetSize(FArrowFontSize);
    C.SetFont(&Arrow);
    DrawArrowGlyph(
        C, R, FArrowRect,
        DT_SINGLELINE | DT_CENTER | (FArrowAlignment == aaCenter ? DT_VCENTER : DT_BOTTOM) | Clear);
    R.Right = FArrowRect.Left;
  }

  C.SetFont(Font());
  DrawAlignedText(C, Caption(), DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | Clear, R);
  PaintSelection();
}

void TVXCustomHeaderButton::PaintSelection() {
  if (!FButtonInCaption || !(FButtonDown || FHot))
    return;
  if (FSeparateArrow)
    DrawSplitButtonFrame(*Canvas(), FButtonRect, FSelectionColor,
                         FArrowButtonDown ? 2 : (FButtonDown ? 1 : 0));
  else
    DrawButtonFrame(*Canvas(), FButtonRect, FSelectionColor, FButtonDown);
}

int TVXCustomHeaderButton::GetCalcWidth() {
  int W = (FImageAlignment == iaLeft && FButtonInCaption) ? 4 : 8;
  const TSize Image = GetButtonImageSize();
  W += Image.cx;
  if (Image.cx != 0)
    W += 4;
  HDC DC = GetDC(nullptr);
  DC->SetFont(Font()->Desc());
  W += GetTextExtentPoint32(DC, Caption()).cx + GetTextMetrics(DC).tmOverhang;
  ReleaseDC(nullptr, DC);
  if (FButtonInCaption)
    W += FArrowSize.cx + 8;
  return W;
}

}  // namespace vx
