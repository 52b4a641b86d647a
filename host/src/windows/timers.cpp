// Timers on the backend's clock, made into WM_TIMER when they are due.
#include <algorithm>

#include "manager.h"

namespace host {

// Keeps timers in a list keyed by window and id, and turns one that is due into a WM_TIMER message
// when a message loop asks. SetTimer hands the current time to Set, which stores the due time;
// Retrieve reaches Due through DueTimer, and the loops pass NextDue to the backend as the time to
// wait for. Setting an existing timer again replaces its period, due time and procedure.
uintptr_t TTimerTable::Set(HWND Window, uintptr_t Id, uint32_t Elapse, TIMERPROC Proc,
                           uint64_t Now) {
  Elapse = std::clamp(Elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  auto It = FTimers.end();
  if (Window || Id != 0) {
    It = std::find_if(FTimers.begin(), FTimers.end(),
                      [&](const TTimerEntry& T) { return T.Window == Window && T.Id == Id; });
  }
  if (It == FTimers.end()) {
    if (!Window) {
      auto Used = [&](uintptr_t Candidate) {
        return std::any_of(FTimers.begin(), FTimers.end(),
                           [&](const TTimerEntry& T) { return !T.Window && T.Id == Candidate; });
      };
      // Without a window, an id that matches no timer is replaced by a generated one; 0 and ids in
      // use are skipped, which matters once the counter wraps.
      do {
        Id = FNextThreadId++;
      } while (Id == 0 || Used(Id));
    }
    FTimers.push_back({Window, Id});
    It = FTimers.end() - 1;
  }
  It->Elapse = Elapse;
  It->Due = Now + Elapse;
  It->Order = ++FOrder;
  It->Proc = Proc ? std::make_shared<const TIMERPROC>(std::move(Proc)) : nullptr;
  // A window's timer may have id 0: it is stored and killed under 0, while the result is 1.
  return Window && Id == 0 ? 1 : Id;
}

bool TTimerTable::Kill(HWND Window, uintptr_t Id) {
  auto It = std::find_if(FTimers.begin(), FTimers.end(),
                         [&](const TTimerEntry& T) { return T.Window == Window && T.Id == Id; });
  if (It == FTimers.end())
    return false;
  FTimers.erase(It);
  return true;
}

void TTimerTable::KillOf(const TWindow* W) {
  std::erase_if(FTimers, [W](const TTimerEntry& T) { return T.Window == W; });
}

std::optional<TTimerEntry> TTimerTable::Due(HWND Filter, uint64_t Now, bool Remove) {
  TTimerEntry* Best = nullptr;
  for (TTimerEntry& T : FTimers) {
    if (T.Due > Now)
      continue;
    if (Filter && !(T.Window == Filter || (T.Window && IsChild(Filter, T.Window))))
      continue;
    // The earliest due time wins, and equal times go to the timer set first.
    if (!Best || T.Due < Best->Due || (T.Due == Best->Due && T.Order < Best->Order))
      Best = &T;
  }
  if (!Best)
    return std::nullopt;
  TTimerEntry Found = *Best;
  if (Remove) {
    // With a period of 50, a timer due at 100 and taken at 120 is next due at 150; taken at 170,
    // it is next due at 220.
    Best->Due += Best->Elapse;
    // A timer that fell behind by more than a period fires once, then keeps its period from now.
    if (Best->Due <= Now)
      Best->Due = Now + Best->Elapse;
  }
  return Found;
}

// The shared pointer lets DispatchMessage keep the procedure alive while it runs, even if it kills
// or resets its own timer.
std::shared_ptr<const TIMERPROC> TTimerTable::ProcOf(HWND Window, uintptr_t Id) const {
  auto It = std::find_if(FTimers.begin(), FTimers.end(),
                         [&](const TTimerEntry& T) { return T.Window == Window && T.Id == Id; });
  return It == FTimers.end() ? nullptr : It->Proc;
}

std::optional<uint64_t> TTimerTable::NextDue() const {
  if (FTimers.empty())
    return std::nullopt;
  return std::min_element(FTimers.begin(), FTimers.end(),
                          [](const TTimerEntry& A, const TTimerEntry& B) { return A.Due < B.Due; })
      ->Due;
}

void TTimerTable::Clear() {
  FTimers.clear();
  FNextThreadId = 1;
}

std::optional<MSG> TWindowManager::DueTimer(HWND Filter, bool Remove) {
  const uint64_t Current = Now();
  std::optional<TTimerEntry> T = Timers.Due(Filter, Current, Remove);
  if (!T)
    return std::nullopt;
  // The 1 in lParam only marks that a procedure exists; DispatchMessage looks it up by window and
  // id.
  return MSG{T->Window,
             WM_TIMER,
             static_cast<intptr_t>(T->Id),
             T->Proc ? 1 : 0,
             static_cast<uint32_t>(Current),
             Input.SyncCursor()};
}

uintptr_t SetTimer(HWND Window, uintptr_t Id, uint32_t Elapse, TIMERPROC Proc) {
  TWindowManager& M = WM();
  const uint64_t Now = M.Now();
  if (Window)
    M.Check(Window);
  return M.Timers.Set(Window, Id, Elapse, std::move(Proc), Now);
}

bool KillTimer(HWND Window, uintptr_t Id) {
  return WM().Timers.Kill(Window, Id);
}

std::optional<uint64_t> NextTimerDue() {
  return WM().Timers.NextDue();
}

// Wraps at 2^32 milliseconds, about 49.7 days; due times are compared in 64 bits and do not wrap
// with it.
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
