// Windows of the window manager: classes, creation and destruction, the tree of parents and
// children in z-order, styles, window procedures, text, position and size, and sending messages.
// Every function fails with EWindowError for a handle that names no window and for a request
// that cannot be met; only the questions IsWindow and IsWindowVisible answer false instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/core/colors.h"
#include "host/core/exceptions.h"
#include "host/graphics/geometry.h"
#include "host/windows/messages.h"

namespace host {

class TWindow;
// A window handle. Handles of destroyed windows are refused by every function (IsWindow tells).
using HWND = TWindow*;

struct TCursorShape;
using HCURSOR = const TCursorShape*;

// Misuse of the window manager: an unknown handle, class or hook, a size it cannot hold.
class EWindowError : public Exception {
  using Exception::Exception;
};

// A window procedure. It may be replaced while it runs (the caller keeps it alive for the call).
using TWndProc = std::function<intptr_t(HWND, uint32_t, intptr_t, intptr_t)>;

// A window class: the class style (CS_), the procedure of its windows, their cursor and the
// colour WM_ERASEBKGND fills with by default (clNone: no filling).
struct WNDCLASS {
  uint32_t style = 0;
  TWndProc lpfnWndProc;
  HCURSOR hCursor = nullptr;
  TColor hbrBackground = clNone;
  std::string lpszClassName;
};

// What WM_NCCREATE and WM_CREATE receive in lParam.
struct CREATESTRUCT {
  intptr_t lpCreateParams = 0;
  HWND hwndParent = nullptr;
  intptr_t hMenu = 0;  // the child's identifier
  int32_t cy = 0;
  int32_t cx = 0;
  int32_t y = 0;
  int32_t x = 0;
  uint32_t style = 0;
  std::string_view lpszName;
  std::string_view lpszClass;
  uint32_t dwExStyle = 0;
};

// What WM_WINDOWPOSCHANGING (which may change it) and WM_WINDOWPOSCHANGED receive in lParam.
struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int32_t x = 0;
  int32_t y = 0;
  int32_t cx = 0;
  int32_t cy = 0;
  uint32_t flags = 0;
};

// What WM_STYLECHANGED receives in lParam: the styles before and after the change.
struct STYLESTRUCT {
  uint32_t styleOld = 0;
  uint32_t styleNew = 0;
};

// Flags the window manager adds to WINDOWPOS.flags of WM_WINDOWPOSCHANGED when the client area
// kept its size or its place; DefWindowProc sends WM_SIZE and WM_MOVE only otherwise.
enum : uint32_t { SWP_NOCLIENTSIZE = 0x0800, SWP_NOCLIENTMOVE = 0x1000 };

// What WM_NCCALCSIZE receives in lParam: the proposed window rectangle (in the parent's client
// coordinates), which the handler turns into the client rectangle.
struct NCCALCSIZE_PARAMS {
  TRect rgrc[1];
};

// Special z-order positions of SetWindowPos.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// The default position or size of CreateWindowEx.
constexpr int32_t CW_USEDEFAULT = INT32_MIN;

// Indexes of Get/SetWindowLongPtr.
enum : int { GWLP_ID = -12, GWL_STYLE = -16, GWL_EXSTYLE = -20, GWLP_USERDATA = -21 };
// Relations of GetWindow and GetAncestor.
enum : uint32_t {
  GW_HWNDFIRST = 0,
  GW_HWNDLAST = 1,
  GW_HWNDNEXT = 2,
  GW_HWNDPREV = 3,
  GW_CHILD = 5
};
enum : uint32_t { GA_PARENT = 1, GA_ROOT = 2 };

// ---- Classes ----
// Registers a class; a second class of the same name fails.
void RegisterClass(const WNDCLASS& Class);
// Whether a class of that name is registered (and its description, when Class is given).
bool GetClassInfo(std::string_view Name, WNDCLASS* Class = nullptr);
void UnregisterClass(std::string_view Name);

// ---- Creation and destruction ----
// Creates a window of a registered class. A child (WS_CHILD) needs a parent; a window without
// WS_CHILD is top-level and owns a back buffer. Sends WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
// WM_SIZE and WM_MOVE, and shows the window when Style holds WS_VISIBLE. A window procedure that
// answers WM_NCCREATE with 0 or WM_CREATE with -1 makes creation fail.
HWND CreateWindowEx(uint32_t ExStyle, std::string_view ClassName, std::string_view WindowName,
                    uint32_t Style, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    HWND Parent, intptr_t Id = 0, intptr_t Param = 0);
// Hides the window, takes capture, focus and activation away from it, sends WM_DESTROY to it and
// then to its children, WM_NCDESTROY to the children and then to it, and frees the handles.
void DestroyWindow(HWND Window);
bool IsWindow(HWND Window);

// ---- Procedures ----
// What a window does with a message its procedure does not handle.
intptr_t DefWindowProc(HWND Window, uint32_t Msg, intptr_t WParam, intptr_t LParam);
// Calls a (saved) window procedure; an empty one gives the default handling.
intptr_t CallWindowProc(const TWndProc& Proc, HWND Window, uint32_t Msg, intptr_t WParam,
                        intptr_t LParam);
TWndProc GetWindowProc(HWND Window);
// Installs a new procedure and returns the one it replaces.
TWndProc SetWindowProc(HWND Window, TWndProc Proc);
// Styles, extended styles, identifier and user data. Changing the style does not redraw: call
// SetWindowPos with SWP_FRAMECHANGED, as on the platform.
intptr_t GetWindowLongPtr(HWND Window, int Index);
intptr_t SetWindowLongPtr(HWND Window, int Index, intptr_t Value);
uint32_t GetClassStyle(HWND Window);

// ---- Tree ----
// The parent of a child window; nullptr for a top-level window.
HWND GetParent(HWND Window);
// Moves a window under another parent (on top of its children); nullptr makes it top-level.
HWND SetParent(HWND Window, HWND NewParent);
HWND GetAncestor(HWND Window, uint32_t Flags);
HWND GetWindow(HWND Window, uint32_t Relation);
bool IsChild(HWND Parent, HWND Window);

// ---- Messages ----
// Calls the window's procedure at once and returns its answer.
intptr_t SendMessage(HWND Window, uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);

// ---- Text ----
// Sends WM_SETTEXT; the default handling stores the text (and redraws a caption).
void SetWindowText(HWND Window, std::string_view Text);
std::string GetWindowText(HWND Window);

// ---- Place and visibility ----
// Moves, sizes, reorders, shows or hides the window as Flags say (SWP_), with
// WM_WINDOWPOSCHANGING before and WM_WINDOWPOSCHANGED after. Uncovered parts of the parent and
// the window's new area are invalidated unless SWP_NOREDRAW. Whatever is asked for, a window's
// width and height stay within 0..32767 and its position within 2^28 pixels of its parent's
// client origin (of the screen's for a top-level window); coordinates computed from them are
// clamped to the 32-bit range.
void SetWindowPos(HWND Window, HWND InsertAfter, int32_t X, int32_t Y, int32_t Width,
                  int32_t Height, uint32_t Flags);
void MoveWindow(HWND Window, int32_t X, int32_t Y, int32_t Width, int32_t Height, bool Repaint);
// Shows or hides (SW_); returns whether the window was visible before. Sends WM_SHOWWINDOW.
bool ShowWindow(HWND Window, int Command);
// Whether a top-level window is minimised (SW_MINIMIZE): still shown, but off the screen until
// SW_RESTORE (or SW_SHOWNORMAL) brings it back; both changes arrive as WM_SIZE.
bool IsIconic(HWND Window);
// Whether the window and all its ancestors have WS_VISIBLE.
bool IsWindowVisible(HWND Window);
// Enables or disables input to a window (WM_CANCELMODE first when disabling, then WM_ENABLE);
// returns whether it was disabled before.
bool EnableWindow(HWND Window, bool Enable);
bool IsWindowEnabled(HWND Window);

// ---- Coordinates ----
// The window's rectangle on the screen, frame included.
TRect GetWindowRect(HWND Window);
// The client area in client coordinates: (0, 0, width, height).
TRect GetClientRect(HWND Window);
TPoint ClientToScreen(HWND Window, TPoint P);
TPoint ScreenToClient(HWND Window, TPoint P);
// Converts from From's client coordinates to To's (nullptr: the screen).
TPoint MapWindowPoints(HWND From, HWND To, TPoint P);
TRect MapWindowRect(HWND From, HWND To, const TRect& R);
// The deepest visible and enabled window at a screen point (nullptr over the desktop).
HWND WindowFromPoint(TPoint ScreenPoint);
// The visible child of Parent whose rectangle holds P (client coordinates of Parent); Parent
// itself when no child does, nullptr when P lies outside Parent's client area.
HWND ChildWindowFromPoint(HWND Parent, TPoint P);

}  // namespace host
