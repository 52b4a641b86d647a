// Hooks: they see input before its window, in newest-first order through CallNextHookEx, can
// consume it, and can be removed (their own or others) while they run.
#include <gtest/gtest.h>

#include "host/windows/fixture.h"

namespace hosttest {
namespace {

using namespace host;
using Msgs = std::vector<uint32_t>;

// Installs mouse and keyboard hooks, drives them with harness input, and checks both what the
// hooks saw and what the window still received. The tests compare two records: Trace, which the
// hook procedures fill in the order they run, and the fixture's message log, which shows what got
// past them. SetUp gives the keyboard focus to Target so that keys have a destination, and clears
// the log last so that messages from creating and focusing the window do not count.
class HookTest : public TWindowsTest {
 protected:
  void SetUp() override {
    Target = MakeTop(Bounds(0, 0, 100, 100));
    SetFocus(Target);
    Log.clear();
  }
  HWND Target = nullptr;
  std::vector<std::string> Trace;
};

TEST_F(HookTest, MouseHookSeesThePressBeforeTheWindowWithWhatWillBeDelivered) {
  std::vector<MOUSEHOOKSTRUCT> Seen;
  // Declared before the call because the procedure captures the variable by reference; by the time
  // input arrives it holds the handle that CallNextHookEx needs.
  HHOOK Hook = nullptr;
  Hook = SetWindowsHookEx(
      WH_MOUSE,
      [&](int Code, intptr_t WParam, intptr_t LParam) {
        if (WParam == WM_LBUTTONDOWN) {
          Seen.push_back(*reinterpret_cast<MOUSEHOOKSTRUCT*>(LParam));
          EXPECT_EQ(Count(Target, WM_LBUTTONDOWN), 0);  // not delivered yet
        }
        return CallNextHookEx(Hook, Code, WParam, LParam);
      },
      nullptr, GetCurrentThreadId());
  Screen.Click({30, 40});
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].hwnd, Target);
  EXPECT_EQ(Seen[0].pt, Point(30, 40));
  EXPECT_EQ(Seen[0].wHitTestCode, HTCLIENT);
  EXPECT_EQ(Count(Target, WM_LBUTTONDOWN), 1);
  UnhookWindowsHookEx(Hook);
}

TEST_F(HookTest, AHookThatAnswersNonZeroConsumesTheEvent) {
  HHOOK Hook = SetWindowsHookEx(
      WH_KEYBOARD,
      [&](int, intptr_t WParam, intptr_t) -> intptr_t { return WParam == VK_ESCAPE ? 1 : 0; },
      nullptr, 0);
  Screen.Key(VK_ESCAPE);
  Screen.Key(VK_SPACE);
  EXPECT_EQ(Entries({WM_KEYDOWN}).size(), 1u);
  EXPECT_EQ(Entries({WM_KEYDOWN})[0].WParam, VK_SPACE);
  EXPECT_EQ(Entries({WM_CHAR}).size(), 0u);  // no character from the swallowed Escape
  // The physical state still follows the key.
  UnhookWindowsHookEx(Hook);
  // The comparison yields 1 for everything but a move, so the press and the release are consumed
  // while the move gets through.
  HHOOK Mouse = SetWindowsHookEx(
      WH_MOUSE, [](int, intptr_t WParam, intptr_t) -> intptr_t { return WParam != WM_MOUSEMOVE; },
      nullptr, 0);
  Log.clear();
  Screen.Click({10, 10});
  EXPECT_EQ(Messages(Target, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE}), (Msgs{WM_MOUSEMOVE}));
  UnhookWindowsHookEx(Mouse);
}

TEST_F(HookTest, TheNewestHookRunsFirstAndPassesOnThroughTheChain) {
  HHOOK First = nullptr;
  HHOOK Second = nullptr;
  First = SetWindowsHookEx(
      WH_KEYBOARD,
      [&](int Code, intptr_t W, intptr_t L) {
        Trace.push_back("first");
        return CallNextHookEx(First, Code, W, L);
      },
      nullptr, 0);
  Second = SetWindowsHookEx(
      WH_KEYBOARD,
      [&](int Code, intptr_t W, intptr_t L) {
        // Bit 31 of the key's LParam is the transition state: 0 for a press, 1 for a release. A
        // release such as 0xC0000001 shifted right by 31 gives 1.
        Trace.push_back(L < 0 || (static_cast<uint32_t>(L) >> 31) ? "second up" : "second down");
        return CallNextHookEx(Second, Code, W, L);
      },
      nullptr, 0);
  Screen.Key('A');
  EXPECT_EQ(Trace, (std::vector<std::string>{"second down", "first", "second up", "first"}));
  UnhookWindowsHookEx(First);
  UnhookWindowsHookEx(Second);
  // A handle that was already unhooked and a hook kind that is refused are both reported by an
  // exception, not by a return value.
  EXPECT_THROW(UnhookWindowsHookEx(First), EWindowError);
  EXPECT_THROW(SetWindowsHookEx(
                   3, [](int, intptr_t, intptr_t) { return intptr_t{0}; }, nullptr, 0),
               EWindowError);
}

TEST_F(HookTest, UnhookingInsideAHookIsSafe) {
  // The drag pattern: Escape cancels, the hook removes itself and the key is consumed.
  HHOOK Drag = nullptr;
  HHOOK Below = SetWindowsHookEx(
      WH_KEYBOARD,
      [&](int, intptr_t, intptr_t) {
        Trace.push_back("below");
        return intptr_t{0};
      },
      nullptr, 0);
  // Payload keeps its numbers on the heap, so destroying the procedure while it still runs would
  // leave Payload[31] dangling. Reading back 7 after the unhook checks that the captures live
  // until the call returns.
  Drag = SetWindowsHookEx(
      WH_KEYBOARD,
      [&, Payload = std::vector<int>(32, 7)](int Code, intptr_t W, intptr_t L) -> intptr_t {
        Trace.push_back("drag");
        if (W == VK_ESCAPE) {
          UnhookWindowsHookEx(Drag);  // frees this very procedure's state
          Trace.push_back(std::to_string(Payload[31]));
          return 1;
        }
        return CallNextHookEx(Drag, Code, W, L);
      },
      nullptr, 0);
  Screen.KeyDown(VK_ESCAPE);
  EXPECT_EQ(Trace, (std::vector<std::string>{"drag", "7"}));
  EXPECT_EQ(Count(Target, WM_KEYDOWN), 0);
  Trace.clear();
  Screen.KeyUp(VK_ESCAPE);
  // With Drag gone the release starts at Below, whose answer of 0 lets WM_KEYUP through to Target.
  EXPECT_EQ(Trace, (std::vector<std::string>{"below"}));
  EXPECT_EQ(Count(Target, WM_KEYUP), 1);
  UnhookWindowsHookEx(Below);
}

TEST_F(HookTest, AHookRemovingTheNextOneSkipsIt) {
  HHOOK Last = SetWindowsHookEx(
      WH_MOUSE,
      [&](int, intptr_t, intptr_t) {
        Trace.push_back("last");
        return intptr_t{0};
      },
      nullptr, 0);
  HHOOK Middle = SetWindowsHookEx(
      WH_MOUSE,
      [&](int, intptr_t, intptr_t) {
        Trace.push_back("middle");
        return intptr_t{0};
      },
      nullptr, 0);
  HHOOK Front = nullptr;
  Front = SetWindowsHookEx(
      WH_MOUSE,
      [&](int Code, intptr_t W, intptr_t L) {
        // Middle doubles as a once-only flag: without the reset to null, a later mouse event would
        // unhook a dead handle, which throws.
        if (Middle) {
          UnhookWindowsHookEx(Middle);
          Middle = nullptr;
        }
        return CallNextHookEx(Front, Code, W, L);
      },
      nullptr, 0);
  Screen.MoveTo({5, 5});
  // Middle does not call CallNextHookEx, so had it still run, the trace would read "middle" and
  // Last would not have been reached.
  EXPECT_EQ(Trace, (std::vector<std::string>{"last"}));
  UnhookWindowsHookEx(Front);
  UnhookWindowsHookEx(Last);
}

}  // namespace
}  // namespace hosttest
