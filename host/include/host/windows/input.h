// Input state and its owners: mouse capture, keyboard focus, the active window, key states, the
// cursor position, mouse-leave tracking and the double-click time.
#pragma once

#include <cstdint>

#include "host/graphics/geometry.h"
#include "host/windows/window.h"

namespace host {

// ---- Capture ----
// Sends all mouse input to Window until released; the window losing capture receives
// WM_CAPTURECHANGED with lParam naming the new owner (0 on release). Returns the old owner.
HWND SetCapture(HWND Window);
bool ReleaseCapture();
HWND GetCapture();

// ---- Focus and activation ----
// Gives Window the keyboard focus (nullptr: nobody): WM_KILLFOCUS to the old window (wParam =
// the new one), then WM_SETFOCUS to the new one (wParam = the old one). Activates the new
// window's top-level window first. Returns the old focus.
HWND SetFocus(HWND Window);
HWND GetFocus();
// Activates a top-level window: WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE) to the old one,
// WM_ACTIVATEAPP to every top-level window when the application becomes active, then
// WM_NCACTIVATE and WM_ACTIVATE to the new one. Returns the previously active window.
HWND SetActiveWindow(HWND Window);
HWND GetActiveWindow();
// Whether the application is active (it is until the backend reports a deactivation).
bool IsApplicationActive();

// ---- Keys ----
// State of a key as of the last input message retrieved: bit 15 (negative) while down, bit 0
// toggled by each press.
int16_t GetKeyState(int VirtualKey);
// The state at this moment, including input not yet retrieved.
int16_t GetAsyncKeyState(int VirtualKey);
// The MK_ flags of the mouse buttons and the Shift and Ctrl keys, as of the last input message.
uint32_t CurrentKeyFlags();

// ---- Cursor position ----
TPoint GetCursorPos();
// Moves the cursor; a mouse move follows as if the user had moved it there.
void SetCursorPos(TPoint ScreenPoint);

// ---- Mouse leave ----
enum : uint32_t {
  TME_HOVER = 0x00000001,
  TME_LEAVE = 0x00000002,
  TME_NONCLIENT = 0x00000010,
  TME_QUERY = 0x40000000,
  TME_CANCEL = 0x80000000,
};
struct TRACKMOUSEEVENT {
  uint32_t dwFlags = 0;
  HWND hwndTrack = nullptr;
  uint32_t dwHoverTime = 0;
};
// Asks for WM_MOUSELEAVE when the mouse leaves the window's client area (its whole area with
// TME_NONCLIENT); posted at once when it is outside already. TME_CANCEL stops, TME_QUERY fills
// Track with the current request. Hover tracking is not supported and fails.
bool TrackMouseEvent(TRACKMOUSEEVENT& Track);

// ---- Double clicks ----
// The longest time between the presses of a double click, in milliseconds (500 at start).
uint32_t GetDoubleClickTime();
void SetDoubleClickTime(uint32_t Milliseconds);

}  // namespace host
