// Views of window messages: structs laid out like TMessage that name what each message carries
// in its parameters, for handlers declared as HOST_MESSAGE(WM_SIZE, WMSize, TWMSize). A word of
// a parameter lies where the platform puts it (the low word first), so LOWORD(LParam) and a
// view's first 16-bit field of LParam are the same value.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "host/core/object.h"
#include "host/graphics/dc.h"
#include "host/windows/messages.h"
#include "host/windows/window.h"

namespace host {

static_assert(sizeof(intptr_t) == 8 && std::endian::native == std::endian::little,
              "message views split parameters as a 64-bit little-endian machine stores them");

// What WM_NOTIFY carries in lParam: who sends it and what happened; a notification with more to
// say starts with this header.
struct NMHDR {
  HWND hwndFrom = nullptr;
  uintptr_t idFrom = 0;
  uint32_t code = 0;
};

// WM_NOTIFY and its reflection CN_NOTIFY.
struct TWMNotify {
  uint32_t Msg;
  intptr_t IDCtrl;
  NMHDR* NMHdr;
  intptr_t Result;
};

// WM_SIZE: the kind of change (SIZE_RESTORED, ...) and the new client size.
struct TWMSize {
  uint32_t Msg;
  intptr_t SizeType;
  uint16_t Width;
  uint16_t Height;
  uint32_t Unused;
  intptr_t Result;
};

// Mouse messages: the keys and buttons held (MK_*), and the point in client coordinates.
struct TWMMouse {
  uint32_t Msg;
  intptr_t Keys;
  int16_t XPos;
  int16_t YPos;
  uint32_t Unused;
  intptr_t Result;
};

// WM_CONTEXTMENU: the window clicked and the point on the screen (-1, -1 from the keyboard).
struct TWMContextMenu {
  uint32_t Msg;
  HWND hWnd;
  int16_t XPos;
  int16_t YPos;
  uint32_t Unused;
  intptr_t Result;
};

// WM_KEYDOWN, WM_KEYUP and WM_SYSKEYDOWN: the virtual key, which a handler may change or clear,
// and the key data.
struct TWMKey {
  uint32_t Msg;
  uint32_t MsgFiller;  // keeps the 16-bit fields that follow out of the padding after Msg
  uint16_t CharCode;
  uint16_t Unused;
  uint32_t Unused2;
  intptr_t KeyData;
  intptr_t Result;
};

// WM_CHAR and WM_SYSCHAR: the character typed (a whole code point), and the key data.
struct TWMChar {
  uint32_t Msg;
  uint32_t MsgFiller;
  uint32_t CharCode;
  uint32_t Unused;
  intptr_t KeyData;
  intptr_t Result;
};

// WM_SETCURSOR: the window under the mouse, the hit-test code and the mouse message.
struct TWMSetCursor {
  uint32_t Msg;
  HWND CursorWnd;
  uint16_t HitTest;
  uint16_t MouseMsg;
  uint32_t Unused;
  intptr_t Result;
};

// WM_PAINT and WM_ERASEBKGND: the device context to draw on (none for WM_PAINT from the queue).
struct TWMPaint {
  uint32_t Msg;
  HDC DC;
  intptr_t Unused;
  intptr_t Result;
};
using TWMEraseBkgnd = TWMPaint;

// WM_ACTIVATE: WA_INACTIVE, WA_ACTIVE or WA_CLICKACTIVE, and the window losing or gaining it.
struct TWMActivate {
  uint32_t Msg;
  uint32_t MsgFiller;
  uint16_t Active;
  uint16_t Minimized;
  uint32_t Unused;
  HWND ActiveWindow;
  intptr_t Result;
};

// WM_TIMER: the timer's id.
struct TWMTimer {
  uint32_t Msg;
  uintptr_t TimerID;
  intptr_t TimerProc;
  intptr_t Result;
};

// WM_SETFOCUS and WM_KILLFOCUS: the window that loses or receives the focus.
struct TWMSetFocus {
  uint32_t Msg;
  HWND FocusedWnd;
  intptr_t Unused;
  intptr_t Result;
};
using TWMKillFocus = TWMSetFocus;

// WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED: the new place, size and z-order.
struct TWMWindowPosMsg {
  uint32_t Msg;
  intptr_t Unused;
  WINDOWPOS* WindowPos;
  intptr_t Result;
};

// WM_GETTEXT: the size of the buffer in bytes, the terminating zero included, and the buffer.
struct TWMGetText {
  uint32_t Msg;
  intptr_t TextMax;
  char* Text;
  intptr_t Result;
};

// Each field sits on the part of TMessage it names.
static_assert(MessageView<TWMNotify> && offsetof(TWMNotify, IDCtrl) == offsetof(TMessage, WParam) &&
              offsetof(TWMNotify, NMHdr) == offsetof(TMessage, LParam));
static_assert(MessageView<TWMSize> && offsetof(TWMSize, SizeType) == offsetof(TMessage, WParam) &&
              offsetof(TWMSize, Width) == offsetof(TMessage, LParam) &&
              offsetof(TWMSize, Height) == offsetof(TMessage, LParam) + 2);
static_assert(MessageView<TWMMouse> && offsetof(TWMMouse, Keys) == offsetof(TMessage, WParam) &&
              offsetof(TWMMouse, XPos) == offsetof(TMessage, LParam) &&
              offsetof(TWMMouse, YPos) == offsetof(TMessage, LParam) + 2);
static_assert(MessageView<TWMContextMenu> &&
              offsetof(TWMContextMenu, hWnd) == offsetof(TMessage, WParam) &&
              offsetof(TWMContextMenu, XPos) == offsetof(TMessage, LParam) &&
              offsetof(TWMContextMenu, YPos) == offsetof(TMessage, LParam) + 2);
static_assert(MessageView<TWMKey> && offsetof(TWMKey, CharCode) == offsetof(TMessage, WParam) &&
              offsetof(TWMKey, KeyData) == offsetof(TMessage, LParam));
static_assert(MessageView<TWMChar> && offsetof(TWMChar, CharCode) == offsetof(TMessage, WParam) &&
              offsetof(TWMChar, KeyData) == offsetof(TMessage, LParam));
static_assert(MessageView<TWMSetCursor> &&
              offsetof(TWMSetCursor, CursorWnd) == offsetof(TMessage, WParam) &&
              offsetof(TWMSetCursor, HitTest) == offsetof(TMessage, LParam) &&
              offsetof(TWMSetCursor, MouseMsg) == offsetof(TMessage, LParam) + 2);
static_assert(MessageView<TWMPaint> && offsetof(TWMPaint, DC) == offsetof(TMessage, WParam));
static_assert(MessageView<TWMActivate> &&
              offsetof(TWMActivate, Active) == offsetof(TMessage, WParam) &&
              offsetof(TWMActivate, Minimized) == offsetof(TMessage, WParam) + 2 &&
              offsetof(TWMActivate, ActiveWindow) == offsetof(TMessage, LParam));
static_assert(MessageView<TWMTimer> && offsetof(TWMTimer, TimerID) == offsetof(TMessage, WParam));
static_assert(MessageView<TWMSetFocus> &&
              offsetof(TWMSetFocus, FocusedWnd) == offsetof(TMessage, WParam));
static_assert(MessageView<TWMWindowPosMsg> &&
              offsetof(TWMWindowPosMsg, WindowPos) == offsetof(TMessage, LParam));
static_assert(MessageView<TWMGetText> &&
              offsetof(TWMGetText, TextMax) == offsetof(TMessage, WParam) &&
              offsetof(TWMGetText, Text) == offsetof(TMessage, LParam));

}  // namespace host
