/*
 * Implements a drawing context over a surface it points to but does not own. Callers pass logical
 * coordinates; adding FOffset turns them into device coordinates, and painting is then limited to
 * a cached list of clip rectangles. Setters that affect the offset or the clip go through Changed,
 * which recomputes the first and invalidates the second. Pen, brush, font, colours, viewport
 * origin and clip live in FState, so saving and restoring copies that one structure, while the
 * surface, device origin and visible region stay outside it.
 */
#include "host/graphics/dc.h"

#include <string>

#include "host/core/exceptions.h"
#include "host/graphics/theme.h"
#include "raster.h"

namespace host {
namespace {

// Stands for "no clip region": larger than any surface, small enough not to overflow.
constexpr TRect kEverything{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};

int KindOf(const std::vector<TRect>& Rects) {
  if (Rects.empty())
    return NULLREGION;
  return Rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool IsSupportedRop2(int Rop2) {
  // The range test relies on the codes being consecutive from R2_BLACK to R2_WHITE.
  return Rop2 >= R2_BLACK && Rop2 <= R2_WHITE;
}

// The pixel operation and the value that a binary raster code applies with a pen pixel.
std::pair<raster::TPixelOp, TPixel> PenOp(int Rop2, TPixel Pixel) {
  using raster::TPixelOp;
  switch (Rop2) {
    case R2_BLACK:
      // Black and white ignore the pen's pixel and simply copy a constant.
      return {TPixelOp::Copy, kOpaque};
    case R2_NOTMERGEPEN:
      return {TPixelOp::NotOr, Pixel};
    case R2_MASKNOTPEN:
      return {TPixelOp::AndNot, Pixel};
    case R2_NOTCOPYPEN:
      return {TPixelOp::NotCopy, Pixel};
    case R2_MASKPENNOT:
      return {TPixelOp::AndNotDst, Pixel};
    case R2_NOT:
      return {TPixelOp::InvertDst, 0};
    case R2_XORPEN:
      return {TPixelOp::Xor, Pixel};
    case R2_NOTMASKPEN:
      return {TPixelOp::NotAnd, Pixel};
    case R2_MASKPEN:
      return {TPixelOp::And, Pixel};
    case R2_NOTXORPEN:
      return {TPixelOp::NotXor, Pixel};
    case R2_NOP:
      return {TPixelOp::Nop, 0};
    case R2_MERGENOTPEN:
      return {TPixelOp::OrNot, Pixel};
    case R2_MERGEPENNOT:
      return {TPixelOp::OrNotDst, Pixel};
    case R2_MERGEPEN:
      return {TPixelOp::Or, Pixel};
    case R2_WHITE:
      return {TPixelOp::Copy, 0xFFFFFFFFu};
    // R2_COPYPEN has no case of its own and is handled here.
    default:
      return {TPixelOp::Copy, Pixel};
  }
}

}  // namespace

TDeviceContext::TDeviceContext(TSurface* Surface) : FSurface(Surface) {}

TSurface* TDeviceContext::SelectSurface(TSurface* Surface) {
  TSurface* Old = FSurface;
  // The surface's bounds limit the clip, so the cached rectangles are stale after a switch. The
  // previous surface is returned so that the caller can select it back.
  FSurface = Surface;
  Changed();
  return Old;
}

void TDeviceContext::SetDeviceOrigin(TPoint Origin) {
  FDeviceOrigin = Origin;
  Changed();
}

TPoint TDeviceContext::SetViewportOrg(TPoint Origin) {
  TPoint Old = FState.ViewportOrg;
  FState.ViewportOrg = Origin;
  Changed();
  return Old;
}

void TDeviceContext::Changed() {
  // Device origin (10, 20) and viewport origin (5, -3) give the offset (15, 17). This must run
  // after a change to either origin, or drawing would use the old position.
  FOffset = {FDeviceOrigin.X + FState.ViewportOrg.X, FDeviceOrigin.Y + FState.ViewportOrg.Y};
  FClipValid = false;
}

void TDeviceContext::SetVisibleRegion(std::optional<TRegion> Region) {
  FVisible = std::move(Region);
  Changed();
}

int TDeviceContext::IntersectClipRect(const TRect& R) {
  // No clip means no limit, so the first intersection needs a region that covers everything to
  // start from.
  if (!FState.Clip)
    FState.Clip = TRegion(kEverything);
  // The clip is kept in device coordinates: moving the viewport later does not move it.
  FState.Clip->Intersect(LogicalToDevice(R));
  Changed();
  return KindOf(DeviceClipRects());
}

int TDeviceContext::ExcludeClipRect(const TRect& R) {
  if (!FState.Clip)
    FState.Clip = TRegion(kEverything);
  FState.Clip->Subtract(LogicalToDevice(R));
  Changed();
  return KindOf(DeviceClipRects());
}

int TDeviceContext::SelectClipRgn(const TRegion* Region) {
  if (Region) {
    // A copy is shifted to device coordinates, so the caller's region is unchanged. A null pointer
    // removes the clip altogether.
    TRegion Device = *Region;
    Device.Offset(FOffset.X, FOffset.Y);
    FState.Clip = std::move(Device);
  } else {
    FState.Clip.reset();
  }
  Changed();
  return KindOf(DeviceClipRects());
}

TRegion TDeviceContext::CurrentClip() const {
  // The result is what the surface, the visible region and the clip have in common; without a
  // surface it starts out empty.
  TRegion R(FSurface ? FSurface->BoundsRect() : TRect{});
  if (FVisible)
    R.Intersect(*FVisible);
  if (FState.Clip)
    R.Intersect(*FState.Clip);
  return R;
}

// The list is rebuilt on the first use after a change. The reference is to the cache itself, so
// its contents may be replaced once the clip changes.
const std::vector<TRect>& TDeviceContext::DeviceClipRects() const {
  if (!FClipValid) {
    FClipRects = CurrentClip().Rects();
    FClipValid = true;
  }
  return FClipRects;
}

int TDeviceContext::GetClipBox(TRect& Box) const {
  TRegion R;
  for (const TRect& Part : DeviceClipRects())
    R.Unite(Part);
  // The box is returned in logical coordinates, and as an empty rectangle when nothing is visible.
  Box = R.IsEmpty() ? TRect{} : DeviceToLogical(R.Bounds());
  return KindOf(DeviceClipRects());
}

TRect TDeviceContext::ClipBox() const {
  TRect Box;
  GetClipBox(Box);
  return Box;
}

bool TDeviceContext::PtVisible(TPoint P) const {
  TPoint D = LogicalToDevice(P);
  for (const TRect& R : DeviceClipRects()) {
    if (PtInRect(R, D))
      return true;
  }
  return false;
}

void TDeviceContext::SetPen(const TPenInfo& Pen) {
  if (Pen.Width < 0)
    throw Exception("Invalid pen width " + std::to_string(Pen.Width));
  FState.Pen = Pen;
}

void TDeviceContext::SetFont(const TFontDesc& Font) {
  // An equal font keeps the face already looked up; a different one drops it, and FontFace fetches
  // the new one when it is needed.
  if (Font == FState.Font)
    return;
  FState.Font = Font;
  FFace.reset();
}

TFontFace& TDeviceContext::FontFace() const {
  if (!FFace)
    FFace = GetFontFace(FState.Font);
  return *FFace;
}

TColor TDeviceContext::SetTextColor(TColor Color) {
  TColor Old = FState.TextColor;
  FState.TextColor = Color;
  return Old;
}

TColor TDeviceContext::SetBkColor(TColor Color) {
  TColor Old = FState.BkColor;
  FState.BkColor = Color;
  return Old;
}

int TDeviceContext::SetBkMode(int Mode) {
  if (Mode != TRANSPARENT && Mode != OPAQUE) {
    throw Exception("Invalid background mode " + std::to_string(Mode));
  }
  int Old = FState.BkMode;
  FState.BkMode = Mode;
  return Old;
}

int TDeviceContext::SetROP2(int Rop2) {
  if (!IsSupportedRop2(Rop2))
    throw Exception("Unsupported raster operation " + std::to_string(Rop2));
  int Old = FState.Rop2;
  FState.Rop2 = Rop2;
  return Old;
}

int TDeviceContext::SaveDC() {
  FSaved.push_back(FState);
  // The level is the number of saved states, so the first save returns 1, a value RestoreDC
  // accepts.
  return static_cast<int>(FSaved.size());
}

void TDeviceContext::RestoreDC(int Level) {
  int Count = static_cast<int>(FSaved.size());
  // Negative levels count back from the latest: with 3 saved, -1 gives 3 and -3 gives 1. Zero is
  // rejected.
  int Target = Level < 0 ? Count + 1 + Level : Level;
  if (Target < 1 || Target > Count) {
    throw Exception("No saved drawing state at level " + std::to_string(Level));
  }
  TFontDesc OldFont = FState.Font;
  FState = std::move(FSaved[Target - 1]);
  // The restored level is removed together with those saved after it, so it cannot be restored
  // twice.
  FSaved.resize(Target - 1);
  if (!(OldFont == FState.Font))
    FFace.reset();
  // The restored state brings its own viewport origin and clip.
  Changed();
}

TPixel TDeviceContext::Resolve(TColor Color) {
  return ColorToPixel(ColorToRGB(Color));
}

// Expects device coordinates and clips them itself, so callers may pass rectangles that reach
// outside the surface.
void TDeviceContext::FillDevice(const TRect& DeviceRect, TPixel Pixel, int Rop2) {
  if (IsRectEmpty(DeviceRect) || !FSurface)
    return;
  auto [Op, Value] = PenOp(Rop2, Pixel);
  if (Op == raster::TPixelOp::Nop)
    return;
  for (const TRect& Clip : DeviceClipRects()) {
    TRect R = IntersectRect(DeviceRect, Clip);
    if (IsRectEmpty(R))
      continue;
    // Clip rectangles lie within the surface, so a part as wide as the surface must start at
    // column 0.
    if (R.Width() == FSurface->Width()) {
      // Whole rows lie back to back: one span, without the cost of a call per row.
      raster::ApplyConst(FSurface->Row(R.Top), size_t(R.Width()) * R.Height(), Value, Op);
      continue;
    }
    for (int32_t Y = R.Top; Y < R.Bottom; ++Y) {
      raster::ApplyConst(FSurface->Row(Y) + R.Left, R.Width(), Value, Op);
    }
  }
}

void TDeviceContext::PlotDevice(int32_t X, int32_t Y, TPixel Pixel, int Rop2) {
  for (const TRect& Clip : DeviceClipRects()) {
    if (PtInRect(Clip, {X, Y})) {
      auto [Op, Value] = PenOp(Rop2, Pixel);
      // Without a surface the clip is empty and this line is not reached. The return after the
      // first match applies the operation once, which matters for exclusive-or.
      TPixel& Dst = FSurface->Row(Y)[X];
      Dst = raster::Apply(Dst, Value, Op);
      return;
    }
  }
}

void TDeviceContext::FillRect(const TRect& R, TColor Color) {
  // Fills of this kind copy the colour and ignore the current raster operation, unlike Rectangle.
  FillDevice(LogicalToDevice(R), Resolve(Color), R2_COPYPEN);
}

void TDeviceContext::FrameRect(const TRect& R, TColor Color) {
  if (IsRectEmpty(R))
    return;
  TRect D = LogicalToDevice(R);
  TPixel P = Resolve(Color);
  FillDevice({D.Left, D.Top, D.Right, D.Top + 1}, P, R2_COPYPEN);
  FillDevice({D.Left, D.Bottom - 1, D.Right, D.Bottom}, P, R2_COPYPEN);
  // The sides leave out the corner rows: for (0, 0, 10, 5) the horizontal edges are rows 0 and 4
  // and the sides cover rows 1 to 3.
  FillDevice({D.Left, D.Top + 1, D.Left + 1, D.Bottom - 1}, P, R2_COPYPEN);
  FillDevice({D.Right - 1, D.Top + 1, D.Right, D.Bottom - 1}, P, R2_COPYPEN);
}

void TDeviceContext::Rectangle(const TRect& R) {
  const TPenInfo& Pen = FState.Pen;
  bool Outline = Pen.Style != TPenStyle::psClear;
  // A width of 0 draws as one pixel. Dash styles apply only at that width; wider pens draw a solid
  // outline.
  int32_t W = std::max(1, Pen.Width);
  bool Styled =
      Outline && W == 1 && Pen.Style != TPenStyle::psSolid && Pen.Style != TPenStyle::psInsideFrame;
  // The pen is centred on the outline (Left, Top) .. (Right - 1, Bottom - 1).
  TRect Outer{R.Left - W / 2, R.Top - W / 2, R.Right - 1 + (W + 1) / 2, R.Bottom - 1 + (W + 1) / 2};
  TRect Inner =
      Outline ? InflateRect(Outer, -W, -W) : TRect{R.Left, R.Top, R.Right - 1, R.Bottom - 1};
  if (FState.Brush.Style != TBrushStyle::bsClear) {
    // Only the inside of the outline is filled, so the raster operation does not hit outline
    // pixels twice.
    FillDevice(LogicalToDevice(Inner), Resolve(FState.Brush.Color), FState.Rop2);
  }
  if (!Outline || IsRectEmpty(R))
    return;
  if (Styled) {
    const TPoint Path[] = {{R.Left, R.Top},
                           {R.Right - 1, R.Top},
                           {R.Right - 1, R.Bottom - 1},
                           {R.Left, R.Bottom - 1},
                           {R.Left, R.Top}};
    // The position is put back afterwards, so drawing a rectangle does not move the pen even if
    // PenLine does.
    TPoint Saved = FState.CurrentPos;
    for (size_t I = 0; I + 1 < std::size(Path); ++I)
      PenLine(Path[I], Path[I + 1]);
    FState.CurrentPos = Saved;
    return;
  }
  // A solid outline is the ring between the two rectangles, each pixel drawn once, so that an
  // exclusive-or rectangle drawn twice leaves no trace.
  TRegion Ring(LogicalToDevice(Outer));
  Ring.Subtract(LogicalToDevice(Inner));
  TPixel P = Resolve(Pen.Color);
  for (const TRect& Part : Ring.Rects())
    FillDevice(Part, P, FState.Rop2);
}

TColor TDeviceContext::GetPixel(TPoint P) const {
  // A visible point implies a surface that contains it, so the row access below needs no further
  // test.
  if (!PtVisible(P))
    return clNone;
  TPoint D = LogicalToDevice(P);
  return PixelToColor(FSurface->Row(D.Y)[D.X]);
}

void TDeviceContext::SetPixel(TPoint P, TColor Color) {
  if (!FSurface)
    return;
  TPoint D = LogicalToDevice(P);
  PlotDevice(D.X, D.Y, Resolve(Color), R2_COPYPEN);
}

TDCStateGuard::TDCStateGuard(HDC DC) : FDC(&CheckDC(DC)), FLevel(DC->SaveDC()) {}

TDCStateGuard::~TDCStateGuard() {
  // Restoring by level also discards states saved later and not yet restored. The guarded code
  // must not restore this level or a lower one itself, because RestoreDC would then find it gone
  // and throw.
  FDC->RestoreDC(FLevel);
}

std::unique_ptr<TDeviceContext> CreateCompatibleDC(HDC) {
  // All our surfaces share one pixel format, so a memory context starts in the default state.
  return std::make_unique<TDeviceContext>();
}

std::unique_ptr<TSurface> CreateCompatibleBitmap(HDC, int32_t Width, int32_t Height) {
  // The new bitmap starts filled with kOpaque, and the caller owns it.
  return std::make_unique<TSurface>(Width, Height, kOpaque);
}

TDeviceContext& CheckDC(HDC DC) {
  if (!DC)
    throw Exception("Drawing on a null device context");
  return *DC;
}

}  // namespace host
