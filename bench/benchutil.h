// Small helpers the benchmarks share.
#pragma once

#include <chrono>

#include "host/windows/windows.h"

namespace benchutil {

using TClock = std::chrono::steady_clock;

inline double Seconds(TClock::duration D) {
  return std::chrono::duration<double>(D).count();
}

// Handles every queued message, paints included, as an idle application would.
inline void Drain() {
  host::MSG Msg;
  while (host::PeekMessage(Msg, nullptr, 0, 0, host::PM_REMOVE)) {
    host::TranslateMessage(Msg);
    host::DispatchMessage(Msg);
  }
}

}  // namespace benchutil
