// The headless backend: a virtual screen in memory and a virtual clock that moves only when told.
// Tests and screenshots run on it; input is injected through the window manager's raw input
// entry points, so it takes the same path as real input.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/windows/backend.h"

namespace host {

class THeadlessBackend : public TBackend {
 public:
  static constexpr TSize kDefaultScreen{1024, 768};

  // A screen of the given size (each side 1 to TSurface::kMaxSide).
  explicit THeadlessBackend(TSize Screen = kDefaultScreen);
  // Detaches itself from the window manager if it is the installed backend.
  ~THeadlessBackend() override;
  THeadlessBackend(const THeadlessBackend&) = delete;
  THeadlessBackend& operator=(const THeadlessBackend&) = delete;

  // ---- The clock ----
  // Moves the clock to Ms (it never goes back: an earlier time fails).
  void SetTime(uint64_t Ms);
  void Advance(uint64_t Ms) { SetTime(FNow + Ms); }

  // ---- The screen ----
  // The composed screen: the desktop colour with the visible top-level windows over it, as far
  // as their pictures have been presented.
  const TSurface& Screen() const { return FScreen; }
  // The colour at a screen point; clNone outside the screen.
  TColor Pixel(int32_t X, int32_t Y) const;
  // Writes the screen as a PNG file.
  void SavePng(const std::string& FileName) const;
  // The cursor the window manager shows.
  HCURSOR Cursor() const { return FCursor; }

  // ---- Presents ----
  // Every present is recorded, so that tests see each picture that reached the screen, the
  // frames of a blocking animation included (GdiFlush presents each one). Waiting for a display
  // refresh takes no time here, real or virtual: the clock stays where the test put it, so a
  // slide does not make timers or double-click intervals run on.
  // How many presents the screen has received.
  uint64_t PresentCount() const { return FPresents; }
  // Called after each present, once Screen() shows it, with the window and the area presented
  // (window coordinates); an empty handler removes it.
  void SetPresentHandler(std::function<void(HWND TopLevel, const TRegion& Area)> Handler);

  // ---- TBackend ----
  TSize ScreenSize() const override { return {FScreen.Width(), FScreen.Height()}; }
  uint64_t Milliseconds() const override { return FNow; }
  void Sleep(uint32_t Ms) override { FNow += Ms; }
  // Without a wait handler (SetWaitHandler) nothing could ever arrive: fails with EWindowError.
  void WaitForInput(std::optional<uint64_t> Deadline) override;
  void TopLevelChanged(HWND Window, const TRect& OldScreenRect, bool Destroyed) override;
  void Present(HWND TopLevel, const TRegion& Area) override;
  void CursorChanged(HCURSOR Cursor) override { FCursor = Cursor; }
  // The desktop takes the new colours at once.
  void SysColorsChanged() override { Compose(FScreen.BoundsRect()); }

 private:
  // Builds the screen pixels of Area again from the desktop and the top-level windows.
  void Compose(const TRect& Area);

  TSurface FScreen;
  uint64_t FNow = 0;
  HCURSOR FCursor = nullptr;
  uint64_t FPresents = 0;
  std::function<void(HWND, const TRegion&)> FPresentHandler;
};

}  // namespace host
