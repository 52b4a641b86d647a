// The SDL2 backend: one native window per visible top-level window, the real clock, and the
// desktop's mouse, keyboard and text input fed through the window manager's raw input entry
// points. Windows get native decorations, so the window manager draws no frames.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/windows/backend.h"

namespace host {

class TSdlBackend : public TBackend {
 public:
  // Whether a display is named in the environment (DISPLAY or WAYLAND_DISPLAY); a quick answer
  // before trying to open one.
  static bool DisplayNamed();

  // Opens the display; fails with EWindowError (saying why) when SDL video cannot start. On a
  // dense display (about twice 96 dots per inch and more, or VXOUT_SCALE=2..4 set) every logical
  // pixel is shown as a block of native pixels, and input is mapped back to logical pixels. A
  // window that would not lie within the display at that factor lowers it for good, to the
  // largest factor at which the window fits (1 at least).
  // With VXOUT_PRESENT_LOG naming a file, each native present appends a line to it, "present",
  // the bounds presented (logical window coordinates) and the window's title, so that a desktop
  // test can count the pictures that reached the screen; a file that cannot be written fails
  // with EWindowError.
  TSdlBackend();
  // Detaches itself from the window manager if it is the installed backend, then closes SDL.
  ~TSdlBackend() override;
  TSdlBackend(const TSdlBackend&) = delete;
  TSdlBackend& operator=(const TSdlBackend&) = delete;

  // ---- TBackend ----
  TSize ScreenSize() const override;
  uint64_t Milliseconds() const override;
  void Sleep(uint32_t Ms) override;
  // Paced to the refresh rate SDL reports for the display (60 Hz where it reports none); the
  // window surfaces SDL presents have no vertical blank to wait for.
  void WaitForRefresh() override;
  void WaitForInput(std::optional<uint64_t> Deadline) override;
  bool DrawsFrames() const override { return false; }
  void TopLevelChanged(HWND Window, const TRect& OldScreenRect, bool Destroyed) override;
  void Present(HWND TopLevel, const TRegion& Area) override;
  void CursorChanged(HCURSOR Cursor) override;

 private:
  struct TNative;
  struct TCursors;
  struct TPresentLog;
  static std::unique_ptr<TPresentLog> OpenPresentLog();

  TNative* NativeOf(uint32_t SdlWindowId);
  // Creates, updates or hides the native window of a visible or hidden top-level window.
  void Sync(HWND Window);
  // Copies these back-buffer pixels (window coordinates) to the native window.
  void Blit(TNative& Native, const TRegion& Area);
  void Dispatch(const void* SdlEvent);
  void DispatchWindowEvent(const void* SdlEvent);
  // Reports activation changes once the events that moved the keyboard focus are all handled
  // (focus passing between two windows of the application is no deactivation).
  void UpdateActivation();

  std::map<HWND, std::unique_ptr<TNative>> FWindows;
  std::unique_ptr<TCursors> FCursors;
  TPoint FMouse;
  int FButtonsDown = 0;
  bool FActive = true;
  bool FFocusSeen = false;
  // Native pixels per logical pixel (see the constructor).
  int FScale = 1;
  // When the last WaitForRefresh returned (SDL's performance counter; 0: never).
  uint64_t FLastRefresh = 0;
  std::unique_ptr<TPresentLog> FPresentLog;
};

}  // namespace host
