// The message queue of the one user-interface thread. Retrieval order: posted messages, then
// input (cooked only when it is retrieved, so that hooks, capture and hit testing see the state
// of that moment), then WM_PAINT for windows with something to paint, then due timers.
#pragma once

#include <cstdint>

#include "host/graphics/geometry.h"
#include "host/windows/window.h"

namespace host {

struct MSG {
  HWND hwnd = nullptr;
  uint32_t message = 0;
  intptr_t wParam = 0;
  intptr_t lParam = 0;
  uint32_t time = 0;  // GetTickCount when the message was made
  TPoint pt;          // the cursor on the screen at that moment
};

enum : uint32_t { PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001 };

// Queues a message for Window (nullptr: a message of the thread, dispatched to no window).
void PostMessage(HWND Window, uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);
// Queues WM_QUIT: GetMessage answers false once the posted messages before it are retrieved.
void PostQuitMessage(int ExitCode);
// Waits for the next message (Filter: only that window and its children; MinMsg..MaxMsg: only
// those numbers, 0..0 for all). Returns false for WM_QUIT. While waiting the backend delivers
// outside input; the headless backend fails when nothing could ever arrive.
bool GetMessage(MSG& Msg, HWND Filter = nullptr, uint32_t MinMsg = 0, uint32_t MaxMsg = 0);
// Takes (PM_REMOVE) or looks at (PM_NOREMOVE) the next message without waiting.
bool PeekMessage(MSG& Msg, HWND Filter, uint32_t MinMsg, uint32_t MaxMsg, uint32_t RemoveFlags);
// Gives the message to its window's procedure (or its timer procedure) and returns the answer.
intptr_t DispatchMessage(const MSG& Msg);
// Characters of the control keys: queues WM_CHAR for Backspace, Tab, Enter and Escape pressed.
// Other characters arrive from the backend as text input of their own.
bool TranslateMessage(const MSG& Msg);
// Returns when a message is available, else after one wait of the backend for input or the next
// timer (which may bring no message: callers loop and check their state).
void WaitMessage();
// Whether a posted or input message is waiting (paint and timers not counted).
bool HasPendingMessages();

}  // namespace host
