// The headless backend: screen composition, the virtual clock, waiting, PNG output.
#include "host/backend/headless.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/core/streams.h"
#include "host/graphics/codecs.h"
#include "host/graphics/theme.h"
#include "host/windows/window.h"

namespace host {

namespace {
// Keeps the screen as one in-memory surface and rebuilds parts of it from the back buffers of the
// top-level windows. Presents and window changes both end in Compose, which takes screen
// rectangles, fills the uncovered desktop and copies the windows over it. The clock is a stored
// number that SetTime never moves back, and waiting for input throws instead of blocking.
TSurface MakeScreen(TSize Size) {
  if (Size.cx < 1 || Size.cy < 1 || Size.cx > TSurface::kMaxSide || Size.cy > TSurface::kMaxSide)
    throw EWindowError("A headless screen of " + std::to_string(Size.cx) + " x " +
                       std::to_string(Size.cy) + " pixels is not possible");
  return TSurface(Size.cx, Size.cy, ColorToPixel(ColorToRGB(clBackground)));
}
}  // namespace

THeadlessBackend::THeadlessBackend(TSize Screen) : FScreen(MakeScreen(Screen)) {}

THeadlessBackend::~THeadlessBackend() {
  // A backend installed in place of this one stays installed.
  if (CurrentBackend() == this)
    InstallBackend(nullptr);
}

void THeadlessBackend::SetTime(uint64_t Ms) {
  if (Ms < FNow)
    throw EWindowError("The virtual clock cannot go back from " + std::to_string(FNow) + " to " +
                       std::to_string(Ms) + " ms");
  FNow = Ms;
}

void THeadlessBackend::WaitForInput(std::optional<uint64_t>) {
  throw EWindowError("The application waits for input, but the headless backend has none to give");
}

TColor THeadlessBackend::Pixel(int32_t X, int32_t Y) const {
  if (!PtInRect(FScreen.BoundsRect(), {X, Y}))
    return clNone;
  return PixelToColor(FScreen.Pixel(X, Y));
}

void THeadlessBackend::SavePng(const std::string& FileName) const {
  SavePngFile(FileName, FScreen, false);
}

void THeadlessBackend::TopLevelChanged(HWND Window, const TRect& OldScreenRect, bool Destroyed) {
  // The old rectangle goes first, to redraw what the window uncovered; a destroyed window has no
  // new one to ask for.
  Compose(OldScreenRect);
  if (!Destroyed && IsWindowVisible(Window))
    Compose(GetWindowRect(Window));
}

void THeadlessBackend::SetPresentHandler(std::function<void(HWND, const TRegion&)> Handler) {
  FPresentHandler = std::move(Handler);
}

void THeadlessBackend::Present(HWND TopLevel, const TRegion& Area) {
  TRect Window = GetWindowRect(TopLevel);
  // Area is relative to the window: with the window at (100, 50), (10, 10, 30, 20) becomes (110,
  // 60, 130, 70).
  for (const TRect& R : Area.Rects())
    Compose(OffsetRect(R, Window.Left, Window.Top));
  ++FPresents;
  // Called after composing, so the handler finds the new pixels on the screen.
  if (FPresentHandler)
    FPresentHandler(TopLevel, Area);
}

void THeadlessBackend::Compose(const TRect& Area) {
  // This clipping keeps the row accesses below inside the screen.
  const TRect A = IntersectRect(Area, FScreen.BoundsRect());
  if (IsRectEmpty(A))
    return;
  // The desktop is filled only where no window covers it: a present of a window's picture is
  // then one copy of its pixels.
  std::vector<HWND> Tops = TopLevelWindows();
  // A minimised window still counts as visible, so it must be dropped here or it would cover the
  // desktop.
  std::erase_if(Tops, [](HWND Top) { return IsIconic(Top); });
  TRegion Desktop(A);
  for (HWND Top : Tops)
    Desktop.Subtract(GetWindowRect(Top));
  const TPixel DesktopPixel = ColorToPixel(ColorToRGB(clBackground));
  for (const TRect& R : Desktop.Rects()) {
    for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
      std::fill(FScreen.Row(Y) + R.Left, FScreen.Row(Y) + R.Right, DesktopPixel);
  }
  // Later windows overwrite earlier ones where they overlap.
  for (HWND Top : Tops) {
    const TRect W = GetWindowRect(Top);
    const TRect Part = IntersectRect(W, A);
    if (IsRectEmpty(Part))
      continue;
    const TSurface& Buffer = GetBackBuffer(Top);
    for (int32_t Y = Part.Top; Y < Part.Bottom; ++Y) {
      // With W.Left at -20 and Part.Left at 0, copying starts at buffer column 20.
      const TPixel* From = Buffer.Row(Y - W.Top) + (Part.Left - W.Left);
      std::memcpy(FScreen.Row(Y) + Part.Left, From, sizeof(TPixel) * Part.Width());
    }
  }
}

}  // namespace host
