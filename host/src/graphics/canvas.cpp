/*
 * Wraps a device context in a drawing interface with font, pen and brush objects. A change to a
 * tool only clears its valid flag; the next call to Handle applies the stale tools to the context
 * before anything is drawn. Drawing methods obtain the handle first, then announce the change,
 * draw, and announce that it is done. Code that uses FHandle directly would bypass both the
 * creation of the handle and the tool update.
 */
#include "host/graphics/canvas.h"

#include "host/core/exceptions.h"
#include "host/graphics/graphic.h"
#include "host/graphics/text.h"
#include "textrun.h"

namespace host {

HOST_IMPLEMENT_CLASS(TCanvas)
HOST_IMPLEMENT_CLASS(TSurfaceCanvas)

TCanvas::TCanvas() {
  FFont.OnChange = [this](TObject*) { FFontValid = false; };
  FPen.OnChange = [this](TObject*) { FPenValid = false; };
  FBrush.OnChange = [this](TObject*) { FBrushValid = false; };
}

TCanvas::~TCanvas() = default;

HDC TCanvas::Handle() {
  // Creation is deferred to the first use. CreateHandle may leave the handle null, hence the
  // second test.
  if (!FHandle)
    CreateHandle();
  if (!FHandle)
    throw Exception("Canvas does not allow drawing");
  SelectTools();
  return FHandle;
}

void TCanvas::SetHandle(HDC Value) {
  if (Value == FHandle)
    return;
  FHandle = Value;
  // The new context has not received this canvas's tools, so all three must be applied again.
  FFontValid = FPenValid = FBrushValid = false;
}

// Requires a non-null FHandle, which Handle ensures.
void TCanvas::SelectTools() {
  TDeviceContext& DC = *FHandle;
  if (!FFontValid) {
    DC.SetFont(FFont.Desc());
    DC.SetTextColor(FFont.Color());
    FFontValid = true;
  }
  if (!FPenValid) {
    DC.SetPen(FPen.Info());
    // The raster operation belongs to the pen's flag, so a change of mode must also reach
    // FPen.OnChange.
    DC.SetROP2(PenModeToRop2(FPen.Mode()));
    FPenValid = true;
  }
  if (!FBrushValid) {
    DC.SetBrush(FBrush.Info());
    // The brush also supplies the text background: its colour fills behind text, and a clear brush
    // makes that background transparent.
    DC.SetBkColor(FBrush.Color());
    DC.SetBkMode(FBrush.Style() == bsClear ? TRANSPARENT : OPAQUE);
    FBrushValid = true;
  }
}

void TCanvas::Changing() {
  if (OnChanging)
    OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange)
    OnChange(this);
}

TPoint TCanvas::PenPos() {
  return Handle()->CurrentPos();
}

void TCanvas::FillRect(const TRect& R) {
  HDC DC = Handle();
  Changing();
  // A clear brush paints nothing, yet both notifications are still sent.
  if (FBrush.Style() != bsClear)
    DC->FillRect(R, FBrush.Color());
  Changed();
}

void TCanvas::FrameRect(const TRect& R) {
  HDC DC = Handle();
  Changing();
  DC->FrameRect(R, FBrush.Color());
  Changed();
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  HDC DC = Handle();
  Changing();
  DC->Rectangle({X1, Y1, X2, Y2});
  Changed();
}

// Moving the pen alters no pixels, so no notification is sent.
void TCanvas::MoveTo(int32_t X, int32_t Y) {
  Handle()->MoveTo({X, Y});
}

void TCanvas::LineTo(int32_t X, int32_t Y) {
  HDC DC = Handle();
  Changing();
  DC->LineTo({X, Y});
  Changed();
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  HDC DC = Handle();
  Changing();
  DC->Polyline(Points);
  Changed();
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
  HDC DC = Handle();
  Changing();
  DC->Polygon(Points);
  Changed();
}

void TCanvas::Draw(int32_t X, int32_t Y, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty())
    return;
  // Called for its effect: a canvas that cannot be drawn on throws here, before OnChanging is
  // raised.
  Handle();
  Changing();
  Graphic->Draw(*this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty())
    return;
  Handle();
  Changing();
  Graphic->Draw(*this, R);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  if (!Canvas)
    throw Exception("CopyRect needs a source canvas");
  HDC DC = Handle();
  // The source handle is also obtained before Changing, so a failure on either side leaves no
  // unmatched notification.
  HDC Src = Canvas->Handle();
  Changing();
  StretchBlt(DC, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Src, Source.Left, Source.Top,
             Source.Width(), Source.Height(), FCopyMode);
  Changed();
}

void TCanvas::TextOut(int32_t X, int32_t Y, std::string_view Text) {
  HDC DC = Handle();
  Changing();
  // The qualification is needed because the member function hides the free function of the same
  // name.
  host::TextOut(DC, X, Y, Text);
  // The pen ends at the right edge of the text, summed in 64 bits: X = 10 and a width of 50 leave
  // it at 60.
  DC->MoveTo({text::ClampToInt32(int64_t{X} + DC->FontFace().TextWidth(Text)), Y});
  Changed();
}

void TCanvas::TextRect(const TRect& R, int32_t X, int32_t Y, std::string_view Text) {
  HDC DC = Handle();
  Changing();
  uint32_t Options = ETO_CLIPPED | (FBrush.Style() != bsClear ? uint32_t{ETO_OPAQUE} : 0u);
  ExtTextOut(DC, X, Y, Options, &R, Text);
  Changed();
}

TSize TCanvas::TextExtent(std::string_view Text) {
  return GetTextExtentPoint32(Handle(), Text);
}

TColor TCanvas::Pixel(int32_t X, int32_t Y) {
  return Handle()->GetPixel({X, Y});
}

void TCanvas::SetPixel(int32_t X, int32_t Y, TColor Color) {
  HDC DC = Handle();
  Changing();
  DC->SetPixel({X, Y}, Color);
  Changed();
}

TRect TCanvas::ClipRect() {
  return Handle()->ClipBox();
}

void TCanvas::Unlock() {
  // Thrown before the decrement, so a surplus call leaves the count at zero.
  if (FLockCount == 0)
    throw Exception("Canvas unlocked more often than locked");
  --FLockCount;
}

TSurfaceCanvas::TSurfaceCanvas(TSurface* Surface) : FContext(Surface) {
  SetHandle(&FContext);
}

void TSurfaceCanvas::SelectSurface(TSurface* Surface) {
  // The context object stays the same, so the handle and the tools already applied remain valid.
  FContext.SelectSurface(Surface);
}

}  // namespace host
