// Hooks: procedures that see input before its target window does. The newest hook runs first and
// passes the event on with CallNextHookEx; a hook that answers non-zero consumes the event, so no
// window receives it. Hooks may be installed and removed from inside a hook.
#pragma once

#include <cstdint>
#include <functional>

#include "host/graphics/geometry.h"
#include "host/windows/window.h"

namespace host {

enum : int { WH_KEYBOARD = 2, WH_MOUSE = 7 };
enum : int { HC_ACTION = 0, HC_NOREMOVE = 3 };

// What a mouse hook receives in lParam.
struct MOUSEHOOKSTRUCT {
  TPoint pt;             // the cursor on the screen
  HWND hwnd = nullptr;   // the window that will receive the message
  int wHitTestCode = 0;  // HTCLIENT, HTCAPTION, ...
  uintptr_t dwExtraInfo = 0;
};

// Keyboard hook: wParam is the virtual key, lParam the keystroke flags of WM_KEYDOWN (bit 31 set
// for a release). Mouse hook: wParam is the mouse message about to be delivered, lParam a
// MOUSEHOOKSTRUCT*.
using HOOKPROC = std::function<intptr_t(int Code, intptr_t WParam, intptr_t LParam)>;

struct THook;
using HHOOK = THook*;

// The identifier of the user-interface thread (there is only one).
uint32_t GetCurrentThreadId();
// Installs a hook of kind Kind (WH_KEYBOARD or WH_MOUSE; others fail). Module and thread are
// accepted for the platform's sake: every hook sees the input of the one thread.
HHOOK SetWindowsHookEx(int Kind, HOOKPROC Proc, void* Module, uint32_t ThreadId);
// Removes a hook; an unknown handle fails. Safe inside any hook, this one included.
void UnhookWindowsHookEx(HHOOK Hook);
// Calls the hooks after Hook in its chain; 0 when there is none.
intptr_t CallNextHookEx(HHOOK Hook, int Code, intptr_t WParam, intptr_t LParam);

}  // namespace host
