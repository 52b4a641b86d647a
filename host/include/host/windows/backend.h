// The seam between the window manager and the outside world. A backend supplies the screen, the
// clock and waiting, shows what the window manager hands it (back buffers, cursors), and feeds
// raw input through the entry points below, which queue it; it is cooked (hooks, capture, hit
// testing, double clicks, WM_SETCURSOR, mouse leave) when the application retrieves it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/graphics/geometry.h"
#include "host/graphics/region.h"
#include "host/graphics/surface.h"
#include "host/windows/cursors.h"
#include "host/windows/window.h"

namespace host {

class TBackend {
 public:
  virtual ~TBackend() = default;

  // The screen size in pixels.
  virtual TSize ScreenSize() const = 0;
  // Milliseconds since some start; never decreases.
  virtual uint64_t Milliseconds() const = 0;
  // Lets time pass (Sleep).
  virtual void Sleep(uint32_t Ms) = 0;
  // Waits until one refresh of the display has passed since the previous call returned, so that
  // each picture presented after it is seen (GdiFlush). The default does not wait.
  virtual void WaitForRefresh() {}
  // Called when the queue is empty and the application waits: deliver outside input (through the
  // entry points) or let time pass until Deadline (a timer is due then; nullopt: none is). A
  // backend that can never deliver anything fails with EWindowError instead of hanging.
  virtual void WaitForInput(std::optional<uint64_t> Deadline) = 0;
  // Input from a program instead of the user (a test, a script): while a handler is set, every
  // wait of a message loop, a modal loop's included, calls it instead of WaitForInput, with the
  // time the next timer is due; it may inject input or let time pass. An empty handler removes it.
  void SetWaitHandler(std::function<void(std::optional<uint64_t> Deadline)> Handler) {
    FWaitHandler = std::move(Handler);
  }
  // What a message loop calls when its queue is empty: the wait handler, else WaitForInput.
  void Wait(std::optional<uint64_t> Deadline) {
    if (FWaitHandler)
      FWaitHandler(Deadline);
    else
      WaitForInput(Deadline);
  }
  // Whether the window manager draws the frame and title bar of captioned top-level windows
  // (a backend with native decorations answers false: its top-level windows are all client).
  virtual bool DrawsFrames() const { return true; }

  // A top-level window was created, moved, sized, shown, hidden or reordered; OldScreenRect is
  // where it was before (empty for a new or hidden one). Destroyed: the handle is going away and
  // must not be used after the call.
  virtual void TopLevelChanged(HWND Window, const TRect& OldScreenRect, bool Destroyed) = 0;
  // These pixels of the top-level window's back buffer (window coordinates) have changed.
  virtual void Present(HWND TopLevel, const TRegion& Area) = 0;
  // The cursor to show from now on.
  virtual void CursorChanged(HCURSOR Cursor) { (void)Cursor; }
  // The system colours changed: what the backend draws itself (a desktop behind the windows)
  // takes the new ones. The windows repaint and present on their own.
  virtual void SysColorsChanged() {}

 private:
  std::function<void(std::optional<uint64_t>)> FWaitHandler;
};

// Makes Backend the one the window manager uses (the caller keeps it alive); nullptr detaches
// it. Windows, timers and hooks that exist are shut down first when the backend changes.
void InstallBackend(TBackend* Backend);
TBackend* CurrentBackend();
// Destroys every window, timer, hook, created cursor and queued message and forgets capture,
// focus, activation and key states, so that the next user starts clean.
void ShutdownWindowManager();

// ---- What a backend reads ----
// The visible top-level windows, bottom first.
std::vector<HWND> TopLevelWindows();
// The back buffer of a top-level window (its whole window rectangle, frame included).
const TSurface& GetBackBuffer(HWND TopLevel);
// When the next timer is due, if any.
std::optional<uint64_t> NextTimerDue();

// ---- Raw input, in screen coordinates ----
enum class TRawButton { Left, Right, Middle };
void InputMouseMove(TPoint ScreenPoint);
void InputMouseButton(TRawButton Button, bool Down, TPoint ScreenPoint);
// Delta in WHEEL_DELTA units per notch, positive away from the user.
void InputMouseWheel(int Delta, TPoint ScreenPoint);
void InputKey(int VirtualKey, bool Down);
// Text input: one character (a Unicode code point), delivered as WM_CHAR to the focus.
void InputChar(char32_t Char);
// The application gained or lost activation (another program came to the front).
void InputAppActivation(bool Active);

}  // namespace host
