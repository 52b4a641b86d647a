// Timers on the backend's clock, made into WM_TIMER when they are due.
#include <algorithm>

#include "manager.h"

namespace host {

uintptr_t SetTimer(HWND Window, uintptr_t Id, uint32_t Elapse, TIMERPROC Proc) {
  TWindowManager& M = WM();
  const uint64_t Now = M.Now();
  if (Window)
    M.Check(Window);
  Elapse = std::clamp(Elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  auto It = M.Timers.end();
  if (Window || Id != 0) {
    It = std::find_if(M.Timers.begin(), M.Timers.end(),
                      [&](const TTimerEntry& T) { return T.Window == Window && T.Id == Id; });
  }
  if (It == M.Timers.end()) {
    if (!Window) {
      auto Used = [&](uintptr_t Candidate) {
        return std::any_of(M.Timers.begin(), M.Timers.end(),
                           [&](const TTimerEntry& T) { return !T.Window && T.Id == Candidate; });
      };
      do {
        Id = M.NextThreadTimerId++;
      } while (Id == 0 || Used(Id));
    }
    M.Timers.push_back({Window, Id});
    It = M.Timers.end() - 1;
  }
  It->Elapse = Elapse;
  It->Due = Now + Elapse;
  It->Order = ++M.TimerOrder;
  It->Proc = Proc ? std::make_shared<const TIMERPROC>(std::move(Proc)) : nullptr;
  return Window && Id == 0 ? 1 : Id;
}

bool KillTimer(HWND Window, uintptr_t Id) {
  auto& Timers = WM().Timers;
  auto It = std::find_if(Timers.begin(), Timers.end(),
                         [&](const TTimerEntry& T) { return T.Window == Window && T.Id == Id; });
  if (It == Timers.end())
    return false;
  Timers.erase(It);
  return true;
}

std::optional<MSG> TWindowManager::DueTimer(HWND Filter, bool Remove) {
  const uint64_t Current = Now();
  TTimerEntry* Best = nullptr;
  for (TTimerEntry& T : Timers) {
    if (T.Due > Current)
      continue;
    if (Filter && !(T.Window == Filter || (T.Window && IsChild(Filter, T.Window))))
      continue;
    if (!Best || T.Due < Best->Due || (T.Due == Best->Due && T.Order < Best->Order))
      Best = &T;
  }
  if (!Best)
    return std::nullopt;
  MSG Msg{Best->Window,
          WM_TIMER,
          static_cast<intptr_t>(Best->Id),
          Best->Proc ? 1 : 0,
          static_cast<uint32_t>(Current),
          SyncCursor};
  if (Remove) {
    Best->Due += Best->Elapse;
    // A timer that fell behind by more than a period fires once, then keeps its period from now.
    if (Best->Due <= Current)
      Best->Due = Current + Best->Elapse;
  }
  return Msg;
}

void TWindowManager::KillTimersOf(TWindow* W) {
  std::erase_if(Timers, [W](const TTimerEntry& T) { return T.Window == W; });
}

std::optional<uint64_t> NextTimerDue() {
  const auto& Timers = WM().Timers;
  if (Timers.empty())
    return std::nullopt;
  return std::min_element(Timers.begin(), Timers.end(),
                          [](const TTimerEntry& A, const TTimerEntry& B) { return A.Due < B.Due; })
      ->Due;
}

uint32_t GetTickCount() {
  return static_cast<uint32_t>(WM().Now());
}

uint64_t GetTickCount64() {
  return WM().Now();
}

void Sleep(uint32_t Ms) {
  TBackend& Backend = WM().RequireBackend();
  // What was drawn before the pause is seen during it, as on the platform.
  GdiFlush();
  Backend.Sleep(Ms);
}

}  // namespace host
