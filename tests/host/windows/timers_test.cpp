// Timers on the virtual clock: exactly on time, in order, killed or restarted from their own
// handlers, coalesced after a long sleep, with timer procedures and window timers.
#include <gtest/gtest.h>

#include "host/windows/fixture.h"

namespace hosttest {
namespace {

using namespace host;

// Each WM_TIMER is logged with the virtual time of its delivery, so tests compare whole schedules,
// not just counts.
class TimerTest : public TWindowsTest {
 protected:
  void SetUp() override {
    W = MakeTop(Bounds(0, 0, 50, 50));
    Handler = [this](HWND, uint32_t Msg, intptr_t WParam, intptr_t) -> std::optional<intptr_t> {
      if (Msg == WM_TIMER) {
        // Logged before OnTimer runs, so a callback that reads Fired.size() counts the firing it
        // is handling.
        Fired.emplace_back(static_cast<uintptr_t>(WParam), Screen.Now());
        if (OnTimer)
          OnTimer(static_cast<uintptr_t>(WParam));
        return 0;
      }
      return std::nullopt;
    };
  }
  HWND W = nullptr;
  std::vector<std::pair<uintptr_t, uint64_t>> Fired;
  std::function<void(uintptr_t)> OnTimer;
};

TEST_F(TimerTest, TimersFireExactlyOnTimeAndInOrder) {
  const uint64_t Start = Screen.Now();
  SetTimer(W, 1, 100);
  SetTimer(W, 2, 30);
  SetTimer(W, 3, 50);
  Screen.Advance(99);
  Screen.Advance(1);
  // The first step already fires at 30, 50, 60 and 90, each stamped with its own due time, not the
  // end of the step. Timers 1 and 3 then meet at 100, where 1 goes first.
  std::vector<std::pair<uintptr_t, uint64_t>> Expected{{2, Start + 30},  {3, Start + 50},
                                                       {2, Start + 60},  {2, Start + 90},
                                                       {1, Start + 100}, {3, Start + 100}};
  EXPECT_EQ(Fired, Expected);
  EXPECT_EQ(GetTickCount(), Start + 100);
}

TEST_F(TimerTest, ATimerKilledInItsOwnHandlerFiresOnce) {
  OnTimer = [&](uintptr_t Id) { EXPECT_TRUE(KillTimer(W, Id)); };
  SetTimer(W, 7, 100);
  Screen.Advance(1000);
  ASSERT_EQ(Fired.size(), 1u);
  EXPECT_FALSE(KillTimer(W, 7));
}

TEST_F(TimerTest, AHandlerMaySetAnotherTimerOrRestartItself) {
  const uint64_t Start = Screen.Now();
  OnTimer = [&](uintptr_t Id) {
    if (Id == 1) {
      KillTimer(W, 1);
      SetTimer(W, 2, 25);
    } else if (Fired.size() == 3) {
      // Timer 2 starts at 10 and fires at 35 and 60. The firing at 60 is the third entry, so the
      // restart replaces the one due at 85 with 160; the next, at 260, lies beyond the 200
      // advanced.
      SetTimer(W, 2, 100);  // a new period from now
    }
  };
  SetTimer(W, 1, 10);
  Screen.Advance(200);
  std::vector<std::pair<uintptr_t, uint64_t>> Expected{
      {1, Start + 10}, {2, Start + 35}, {2, Start + 60}, {2, Start + 160}};
  EXPECT_EQ(Fired, Expected);
}

TEST_F(TimerTest, ATimerBehindBySeveralPeriodsFiresOnce) {
  SetTimer(W, 1, 100);
  Sleep(450);  // time passes without messages being handled
  Screen.ProcessMessages();
  ASSERT_EQ(Fired.size(), 1u);
  Fired.clear();
  // The next period counts from the handling at 450, so the timer is due at 550. Keeping the old
  // grid would fire it at 500, inside these 99 ms.
  Screen.Advance(99);
  EXPECT_TRUE(Fired.empty());
  Screen.Advance(1);
  EXPECT_EQ(Fired.size(), 1u);
}

TEST_F(TimerTest, ThreadTimersCallTheirProcedureAndGetFreshIdentifiers) {
  std::vector<uintptr_t> Calls;
  uintptr_t A = SetTimer(nullptr, 0, 20,
                         [&](HWND, uint32_t, uintptr_t Id, uint32_t) { Calls.push_back(Id); });
  uintptr_t B = SetTimer(nullptr, 0, 30, [&](HWND, uint32_t, uintptr_t Id, uint32_t) {
    Calls.push_back(Id);
    KillTimer(nullptr, Id);
  });
  EXPECT_NE(A, B);
  Screen.Advance(60);
  // A fires at 20, 40 and 60; B fires at 30 and kills itself.
  EXPECT_EQ(Calls, (std::vector<uintptr_t>{A, B, A, A}));
  EXPECT_TRUE(Fired.empty());  // no window heard of them
  // A's procedure refers to the local Calls, so the timer must not outlive this test.
  KillTimer(nullptr, A);
}

TEST_F(TimerTest, ShortPeriodsAreRaisedToTheMinimumAndTimersDieWithTheirWindow) {
  SetTimer(W, 1, 0);
  Screen.Advance(USER_TIMER_MINIMUM - 1);
  EXPECT_TRUE(Fired.empty());
  Screen.Advance(1);
  EXPECT_EQ(Fired.size(), 1u);
  DestroyWindow(W);
  EXPECT_FALSE(NextTimerDue().has_value());
  EXPECT_THROW(SetTimer(W, 1, 10), EWindowError);
}

}  // namespace
}  // namespace hosttest
