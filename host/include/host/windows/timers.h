// Time: one clock for everything, from the backend (virtual in the headless backend), and timers
// that deliver WM_TIMER through the queue exactly when they are due.
#pragma once

#include <cstdint>
#include <functional>

#include "host/windows/window.h"

namespace host {

// A timer procedure: called by DispatchMessage instead of the window's procedure.
using TIMERPROC = std::function<void(HWND, uint32_t Msg, uintptr_t Id, uint32_t Time)>;

// The shortest and longest periods; shorter and longer ones are raised or lowered to them.
constexpr uint32_t USER_TIMER_MINIMUM = 0x0000000A;
constexpr uint32_t USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// Starts (or restarts, for a known Window and Id) a timer that comes due every Elapse ms from
// now. Without a window the identifier is chosen and returned. Timers due at the same moment come
// in the order they were set; one that falls behind by more than a period fires once.
uintptr_t SetTimer(HWND Window, uintptr_t Id, uint32_t Elapse, TIMERPROC Proc = {});
// Stops a timer (also from its own handler); false when there is none.
bool KillTimer(HWND Window, uintptr_t Id);
// Milliseconds since the backend started, wrapping after 49.7 days.
uint32_t GetTickCount();
uint64_t GetTickCount64();
// Lets Ms milliseconds pass without handling messages (0 only yields); what has been drawn is
// presented first (GdiFlush).
void Sleep(uint32_t Ms);

}  // namespace host
