// Window message numbers and the flag values that travel with them, numbered as the platform
// numbers them so that handlers read like its documentation.
#pragma once

#include <cstdint>

namespace host {

// ---- Window messages ----
enum : uint32_t {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_ENABLE = 0x000A,
  WM_SETREDRAW = 0x000B,
  WM_SETTEXT = 0x000C,
  WM_GETTEXT = 0x000D,
  WM_GETTEXTLENGTH = 0x000E,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  // Sent to every window, parents first, after the system colours changed; a repaint follows.
  WM_SYSCOLORCHANGE = 0x0015,
  WM_SHOWWINDOW = 0x0018,
  WM_ACTIVATEAPP = 0x001C,
  WM_CANCELMODE = 0x001F,
  WM_SETCURSOR = 0x0020,
  WM_MOUSEACTIVATE = 0x0021,
  WM_WINDOWPOSCHANGING = 0x0046,
  WM_WINDOWPOSCHANGED = 0x0047,
  WM_NOTIFY = 0x004E,  // wParam the sender's id, lParam its NMHDR
  WM_NCCREATE = 0x0081,
  WM_NCDESTROY = 0x0082,
  WM_NCCALCSIZE = 0x0083,
  WM_NCHITTEST = 0x0084,
  WM_NCPAINT = 0x0085,
  WM_NCACTIVATE = 0x0086,
  WM_CONTEXTMENU = 0x007B,  // wParam the window, lParam the screen point
  // wParam GWL_STYLE or GWL_EXSTYLE, lParam a STYLESTRUCT.
  WM_STYLECHANGED = 0x007D,
  // The non-client mouse messages run in the same order as the client ones from WM_MOUSEMOVE to
  // WM_MBUTTONDBLCLK, 0x160 lower: WM_NCRBUTTONUP 0x00A5 plus 0x160 is WM_RBUTTONUP 0x0205. Keep
  // both runs in step, since code may convert by that offset.
  WM_NCMOUSEMOVE = 0x00A0,
  WM_NCLBUTTONDOWN = 0x00A1,
  WM_NCLBUTTONUP = 0x00A2,
  WM_NCLBUTTONDBLCLK = 0x00A3,
  WM_NCRBUTTONDOWN = 0x00A4,
  WM_NCRBUTTONUP = 0x00A5,
  WM_NCRBUTTONDBLCLK = 0x00A6,
  WM_NCMBUTTONDOWN = 0x00A7,
  WM_NCMBUTTONUP = 0x00A8,
  WM_NCMBUTTONDBLCLK = 0x00A9,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  // The wheel has no non-client counterpart; its signed delta travels in the high word of wParam.
  WM_MOUSEWHEEL = 0x020A,
  WM_CAPTURECHANGED = 0x0215,
  WM_MOUSEHOVER = 0x02A1,
  WM_NCMOUSELEAVE = 0x02A2,
  WM_MOUSELEAVE = 0x02A3,
  WM_USER = 0x0400,
};

// ---- Window styles (WS_) and extended styles (WS_EX_) ----
enum : uint32_t {
  // Zero, so no bit test can detect it; a window is overlapped when neither WS_CHILD nor WS_POPUP
  // is set.
  WS_OVERLAPPED = 0x00000000,
  // Shares its bit with WS_MAXIMIZEBOX, so the bit alone does not tell which is meant; it is a tab
  // stop on a child control and a maximize box on a captioned window.
  WS_TABSTOP = 0x00010000,
  WS_MAXIMIZEBOX = 0x00010000,
  WS_MINIMIZEBOX = 0x00020000,
  WS_THICKFRAME = 0x00040000,
  WS_SYSMENU = 0x00080000,
  WS_HSCROLL = 0x00100000,
  WS_VSCROLL = 0x00200000,
  WS_DLGFRAME = 0x00400000,
  WS_BORDER = 0x00800000,
  // WS_BORDER and WS_DLGFRAME together, so test (Style & WS_CAPTION) == WS_CAPTION; a mere
  // non-zero test also accepts a window that has only a border.
  WS_CAPTION = 0x00C00000,
  WS_MAXIMIZE = 0x01000000,
  WS_CLIPCHILDREN = 0x02000000,
  WS_CLIPSIBLINGS = 0x04000000,
  WS_DISABLED = 0x08000000,
  WS_VISIBLE = 0x10000000,
  WS_MINIMIZE = 0x20000000,
  WS_CHILD = 0x40000000,
  WS_POPUP = 0x80000000,
  // Comes to 0x00CF0000.
  WS_OVERLAPPEDWINDOW =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
};
// Extended styles live in a word of their own (GWL_EXSTYLE), so their bits must not be mixed with
// the WS_ values.
enum : uint32_t {
  WS_EX_TOPMOST = 0x00000008,
  WS_EX_TRANSPARENT = 0x00000020,
  WS_EX_TOOLWINDOW = 0x00000080,
  WS_EX_CLIENTEDGE = 0x00000200,
};

// ---- Class styles ----
enum : uint32_t {
  CS_VREDRAW = 0x0001,
  CS_HREDRAW = 0x0002,
  CS_DBLCLKS = 0x0008,
  CS_OWNDC = 0x0020,
  CS_PARENTDC = 0x0080,
  CS_SAVEBITS = 0x0800,
};

// ---- SetWindowPos ----
enum : uint32_t {
  // The SWP_NO flags switch parts of the call off, so passing 0 moves, sizes, reorders and
  // activates the window.
  SWP_NOSIZE = 0x0001,
  SWP_NOMOVE = 0x0002,
  SWP_NOZORDER = 0x0004,
  SWP_NOREDRAW = 0x0008,
  SWP_NOACTIVATE = 0x0010,
  SWP_FRAMECHANGED = 0x0020,
  SWP_SHOWWINDOW = 0x0040,
  SWP_HIDEWINDOW = 0x0080,
  SWP_NOCOPYBITS = 0x0100,
  SWP_NOOWNERZORDER = 0x0200,
  SWP_NOSENDCHANGING = 0x0400,
};

// ---- ShowWindow commands ----
enum : int {
  // These are consecutive values, not bits: compare with ==, as SW_SHOWMAXIMIZED (3) would also
  // match a bit test for SW_SHOWNORMAL (1).
  SW_HIDE = 0,
  SW_SHOWNORMAL = 1,
  SW_SHOWMINIMIZED = 2,
  SW_SHOWMAXIMIZED = 3,
  SW_SHOWNOACTIVATE = 4,
  SW_SHOW = 5,
  SW_MINIMIZE = 6,
  SW_SHOWMINNOACTIVE = 7,
  SW_SHOWNA = 8,
  SW_RESTORE = 9,
};

// ---- WM_SIZE kinds ----
enum : int { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// ---- WM_ACTIVATE states, WM_MOUSEACTIVATE answers ----
enum : int { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
// The ANDEAT answers also discard the mouse message that caused the activation.
enum : int { MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4 };

// ---- Hit-test codes (WM_NCHITTEST) ----
enum : int {
  // The negative codes need a signed type: in the uint16_t HitTest of TWMSetCursor, -2 reads as
  // 65534.
  HTERROR = -2,
  HTTRANSPARENT = -1,
  HTNOWHERE = 0,
  HTCLIENT = 1,
  HTCAPTION = 2,
  HTSYSMENU = 3,
  HTMINBUTTON = 8,
  HTMAXBUTTON = 9,
  // The sizing edges and corners are contiguous, HTLEFT (10) to HTBOTTOMRIGHT (17), so a range
  // test covers them.
  HTLEFT = 10,
  HTRIGHT = 11,
  HTTOP = 12,
  HTTOPLEFT = 13,
  HTTOPRIGHT = 14,
  HTBOTTOM = 15,
  HTBOTTOMLEFT = 16,
  HTBOTTOMRIGHT = 17,
  HTBORDER = 18,
  HTCLOSE = 20,
};

// ---- Key and button flags of mouse messages (wParam) ----
enum : uint32_t {
  // Not interchangeable with the VK_ codes: 0x0004 is MK_SHIFT here but VK_MBUTTON there.
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

// One notch of the mouse wheel.
constexpr int WHEEL_DELTA = 120;

// ---- Virtual keys ----
enum : int {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_CANCEL = 0x03,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  // The function keys are contiguous, so Fn is VK_F1 + n - 1: F5 is 0x74.
  VK_F1 = 0x70,
  VK_F2 = 0x71,
  VK_F3 = 0x72,
  VK_F4 = 0x73,
  VK_F5 = 0x74,
  VK_F6 = 0x75,
  VK_F7 = 0x76,
  VK_F8 = 0x77,
  VK_F9 = 0x78,
  VK_F10 = 0x79,
  VK_F11 = 0x7A,
  VK_F12 = 0x7B,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
  VK_LSHIFT = 0xA0,
  VK_RSHIFT = 0xA1,
  VK_LCONTROL = 0xA2,
  VK_RCONTROL = 0xA3,
  VK_LMENU = 0xA4,
  VK_RMENU = 0xA5,
};

// ---- Packing of message parameters ----
constexpr intptr_t MAKELPARAM(int Low, int High) {
  // Masking keeps a negative Low from spilling into the high word: (-5, 10) packs to 0x000AFFFB.
  // Going through uint32_t leaves the upper half of the 64-bit result zero. Values beyond 16 bits
  // wrap.
  return static_cast<intptr_t>(static_cast<uint32_t>(
      (static_cast<uint32_t>(Low) & 0xFFFF) | ((static_cast<uint32_t>(High) & 0xFFFF) << 16)));
}
constexpr intptr_t MAKEWPARAM(int Low, int High) {
  return MAKELPARAM(Low, High);
}
constexpr uint16_t LOWORD(intptr_t V) {
  return static_cast<uint16_t>(static_cast<uintptr_t>(V) & 0xFFFF);
}
constexpr uint16_t HIWORD(intptr_t V) {
  // The unsigned shift brings in no sign bits, and the mask drops bits 32 and up.
  return static_cast<uint16_t>((static_cast<uintptr_t>(V) >> 16) & 0xFFFF);
}
// The signed coordinates of a mouse message's lParam.
constexpr int GET_X_LPARAM(intptr_t LParam) {
  // The int16_t cast restores the sign, needed left of or above the origin: 0xFFFB gives -5, where
  // LOWORD alone gives 65531.
  return static_cast<int16_t>(LOWORD(LParam));
}
constexpr int GET_Y_LPARAM(intptr_t LParam) {
  return static_cast<int16_t>(HIWORD(LParam));
}
constexpr int GET_WHEEL_DELTA_WPARAM(intptr_t WParam) {
  // One notch towards the user arrives as 0xFF88 and becomes -120.
  return static_cast<int16_t>(HIWORD(WParam));
}

}  // namespace host
