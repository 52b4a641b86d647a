// Input: mouse messages and their coordinates, capture, focus and activation order, double
// clicks, presses on the drawn frame, WM_SETCURSOR, mouse leave, keys and key states.
#include <gtest/gtest.h>

#include "host/graphics/theme.h"
#include "host/windows/fixture.h"

namespace hosttest {
namespace {

using namespace host;
using Msgs = std::vector<uint32_t>;

// Injects mouse and keyboard input into small window trees and checks which window gets which
// message, in what order and with what parameters. Harness helpers handle pending messages before
// they return, so their results can be read from the log at once; after a direct InputKey or a
// posted message a test calls ProcessMessages itself. The log is cleared after setup so that the
// step under test stands alone. Tests that must act or look in the middle of a delivery install
// Handler, where returning nullopt leaves the message to its usual handling.
class InputTest : public TWindowsTest {
 protected:
  static intptr_t H(HWND W) { return reinterpret_cast<intptr_t>(W); }
};

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndKeyFlags) {
  HWND Top = MakeTop(Bounds(100, 100, 200, 200));
  HWND Child = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 20, 50, 50), Top);
  Log.clear();
  Screen.Press({115, 125});
  Screen.MoveTo({117, 126});
  Screen.Release();
  auto Mouse = Entries({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP});
  ASSERT_EQ(Mouse.size(), 4u);  // the move to the press point, the press, a move, the release
  EXPECT_EQ(Mouse[1].Window, Child);
  EXPECT_EQ(Mouse[1].Msg, WM_LBUTTONDOWN);
  // The child's client origin is at screen (110, 120), from 100 + 10 and 100 + 20, so the press at
  // (115, 125) arrives as (5, 5) and the move to (117, 126) as (7, 6).
  EXPECT_EQ(Mouse[1].LParam, MAKELPARAM(5, 5));
  EXPECT_EQ(static_cast<uint32_t>(Mouse[1].WParam), MK_LBUTTON);
  EXPECT_EQ(Mouse[2].LParam, MAKELPARAM(7, 6));
  EXPECT_EQ(static_cast<uint32_t>(Mouse[2].WParam), MK_LBUTTON);
  // The flags describe the buttons after the event: the press already carries MK_LBUTTON, and the
  // release no longer does.
  EXPECT_EQ(Mouse[3].WParam, 0);
  EXPECT_EQ(GetCursorPos(), Point(117, 126));
}

TEST_F(InputTest, CaptureTakesAllMouseInputAndReportsItsLoss) {
  HWND Top = MakeTop(Bounds(0, 0, 300, 300));
  HWND A = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 100, 100), Top);
  HWND B = Make(WS_CHILD | WS_VISIBLE, Bounds(150, 150, 100, 100), Top);
  EXPECT_EQ(SetCapture(A), nullptr);
  Log.clear();
  Screen.MoveTo({200, 200});  // over B, captured by A
  auto Moves = Entries({WM_MOUSEMOVE});
  ASSERT_EQ(Moves.size(), 1u);
  EXPECT_EQ(Moves[0].Window, A);
  // The coordinates stay relative to the capture owner even outside it: A is 100 pixels wide and
  // high at the screen origin, yet receives (200, 200).
  EXPECT_EQ(Moves[0].LParam, MAKELPARAM(200, 200));
  EXPECT_EQ(Count(B, WM_SETCURSOR), 0);  // the capture owner decides the cursor
  // Moving capture: the loser hears who took it.
  EXPECT_EQ(SetCapture(B), A);
  // No messages are processed before this check, because the loser is told inside the SetCapture
  // call.
  auto Changed = Entries({WM_CAPTURECHANGED});
  ASSERT_EQ(Changed.size(), 1u);
  EXPECT_EQ(Changed[0].Window, A);
  EXPECT_EQ(Changed[0].LParam, H(B));
  // Releasing names nobody.
  ReleaseCapture();
  Changed = Entries({WM_CAPTURECHANGED});
  // The log still holds the change from A to B, so the new entry is at index 1.
  ASSERT_EQ(Changed.size(), 2u);
  EXPECT_EQ(Changed[1].Window, B);
  EXPECT_EQ(Changed[1].LParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // Destroying the owner releases it too.
  SetCapture(A);
  Log.clear();
  DestroyWindow(A);
  EXPECT_EQ(GetCapture(), nullptr);
  // The loss is reported before WM_DESTROY, so an owner can end a drag while it is still intact.
  EXPECT_EQ(Messages(nullptr, {WM_CAPTURECHANGED, WM_DESTROY}),
            (Msgs{WM_CAPTURECHANGED, WM_DESTROY}));
}

TEST_F(InputTest, CancelModeAndDisablingEndCapture) {
  HWND Top = MakeTop(Bounds(0, 0, 100, 100));
  HWND A = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  SetCapture(A);
  SendMessage(A, WM_CANCELMODE);  // the default handling releases it
  EXPECT_EQ(GetCapture(), nullptr);
  SetCapture(A);
  Log.clear();
  EnableWindow(A, false);
  // The order follows from the steps: WM_CANCELMODE comes first, its default handling releases the
  // capture and so causes WM_CAPTURECHANGED, and WM_ENABLE ends the sequence.
  EXPECT_EQ(Messages(A, {WM_CANCELMODE, WM_CAPTURECHANGED, WM_ENABLE}),
            (Msgs{WM_CANCELMODE, WM_CAPTURECHANGED, WM_ENABLE}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, FocusMovesKillFocusFirstThenSetFocusWithEachOther) {
  HWND Top = MakeTop(Bounds(0, 0, 100, 100));
  HWND A = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  HWND B = Make(WS_CHILD | WS_VISIBLE, Bounds(50, 0, 50, 50), Top);
  SetFocus(A);
  EXPECT_EQ(GetFocus(), A);
  std::vector<HWND> FocusDuringKill;
  // The focus has to be sampled during the delivery, since SetFocus has finished the whole
  // exchange when it returns. The expected value is A: the old window still counts as focused
  // while it hears of the loss.
  Handler = [&](HWND, uint32_t Msg, intptr_t, intptr_t) -> std::optional<intptr_t> {
    if (Msg == WM_KILLFOCUS)
      FocusDuringKill.push_back(GetFocus());
    return std::nullopt;
  };
  Log.clear();
  EXPECT_EQ(SetFocus(B), A);
  auto Focus = Entries({WM_KILLFOCUS, WM_SETFOCUS});
  ASSERT_EQ(Focus.size(), 2u);
  EXPECT_EQ(Focus[0].Window, A);
  EXPECT_EQ(Focus[0].Msg, WM_KILLFOCUS);
  // Each message names the other window: the loser learns who gains the focus, the gainer who had
  // it.
  EXPECT_EQ(Focus[0].WParam, H(B));
  EXPECT_EQ(Focus[1].Window, B);
  EXPECT_EQ(Focus[1].Msg, WM_SETFOCUS);
  EXPECT_EQ(Focus[1].WParam, H(A));
  EXPECT_EQ(FocusDuringKill, (std::vector<HWND>{A}));
  // Keys go to the focus.
  Log.clear();
  Screen.Key('K');
  EXPECT_EQ(Messages(B, {WM_KEYDOWN, WM_KEYUP}), (Msgs{WM_KEYDOWN, WM_KEYUP}));
  EXPECT_EQ(Messages(A, {WM_KEYDOWN, WM_KEYUP}), Msgs{});
}

TEST_F(InputTest, ActivationMessagesAndApplicationActivation) {
  HWND A = MakeTop(Bounds(0, 0, 100, 100));
  HWND B = MakeTop(Bounds(200, 0, 100, 100));
  EXPECT_EQ(GetActiveWindow(), B);
  Log.clear();
  Screen.Click({50, 50});  // a click activates the window under it
  EXPECT_EQ(GetActiveWindow(), A);
  auto Activate = Entries({WM_ACTIVATE});
  ASSERT_EQ(Activate.size(), 2u);
  EXPECT_EQ(Activate[0].Window, B);
  EXPECT_EQ(LOWORD(Activate[0].WParam), WA_INACTIVE);
  EXPECT_EQ(Activate[1].Window, A);
  // The low word of WParam tells how the window was activated; a mouse click gives WA_CLICKACTIVE,
  // and LParam names the window that lost activation.
  EXPECT_EQ(LOWORD(Activate[1].WParam), WA_CLICKACTIVE);
  EXPECT_EQ(Activate[1].LParam, H(B));
  EXPECT_EQ(GetWindow(A, GW_HWNDFIRST), A);  // brought to the top
  Log.clear();
  Screen.SetAppActive(false);
  EXPECT_FALSE(IsApplicationActive());
  EXPECT_EQ(GetFocus(), nullptr);
  auto App = Entries({WM_ACTIVATEAPP});
  // Both top-level windows are told that the application changed state, hence two entries for one
  // switch.
  ASSERT_EQ(App.size(), 2u);
  EXPECT_EQ(App[0].WParam, 0);
  Log.clear();
  Screen.SetAppActive(true);
  EXPECT_EQ(GetActiveWindow(), A);
  App = Entries({WM_ACTIVATEAPP});
  ASSERT_EQ(App.size(), 2u);
  EXPECT_EQ(App[0].WParam, 1);
}

TEST_F(InputTest, AWindowDestroyedWhileItIsActivatedDoesNotStayActive) {
  HWND B = MakeTop(Bounds(200, 0, 100, 100));
  // A is created last so that it is the active window and B the one about to gain activation.
  HWND A = MakeTop(Bounds(0, 0, 100, 100));
  ASSERT_EQ(GetActiveWindow(), A);
  // The window losing activation destroys the one gaining it.
  Handler = [&](HWND W, uint32_t Msg, intptr_t WParam, intptr_t) -> std::optional<intptr_t> {
    // A is deactivated before B is activated, so B vanishes halfway through the switch. The
    // IsWindow test keeps a repeated deactivation of A from destroying B twice.
    if (W == A && Msg == WM_ACTIVATE && LOWORD(WParam) == WA_INACTIVE && IsWindow(B))
      DestroyWindow(B);
    return std::nullopt;
  };
  SetActiveWindow(B);
  EXPECT_FALSE(IsWindow(B));
  // A has already given up activation and B is gone, so neither may be reported; a leftover handle
  // to B would be dangling.
  EXPECT_EQ(GetActiveWindow(), nullptr);
  // Activation goes on normally afterwards.
  Handler = nullptr;
  SetActiveWindow(A);
  EXPECT_EQ(GetActiveWindow(), A);
}

TEST_F(InputTest, DestroyingAWindowForgetsTheInputStateOfItsSubtree) {
  // Other is what activation can fall back on once Top is destroyed.
  HWND Other = MakeTop(Bounds(300, 0, 100, 100));
  HWND Top = MakeTop(Bounds(0, 0, 200, 200));
  HWND Child = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), Top);
  Screen.MoveTo({20, 20});
  TRACKMOUSEEVENT Track{TME_LEAVE, Child, 0};
  ASSERT_TRUE(TrackMouseEvent(Track));
  SetFocus(Child);
  SetCapture(Child);
  // Deactivated with Top active: Top is the one to come back, unless it goes meanwhile.
  Screen.SetAppActive(false);
  // Top is destroyed, while focus, capture and tracking were set on Child, so the cleanup has to
  // cover descendants and not just the window named in the call.
  DestroyWindow(Top);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  TRACKMOUSEEVENT Query{TME_QUERY};
  TrackMouseEvent(Query);
  EXPECT_EQ(Query.hwndTrack, nullptr);
  Screen.SetAppActive(true);
  EXPECT_EQ(GetActiveWindow(), Other);
  // A dead handle is refused by an exception, and the failed call leaves the capture empty.
  EXPECT_THROW(SetCapture(Child), EWindowError);
  EXPECT_EQ(GetCapture(), nullptr);
}

// One pair of clicks: the virtual milliseconds and the horizontal pixels between them, and the
// message expected for the second press.
struct TClickCase {
  const char* Name;
  uint32_t ClassStyle;
  uint64_t Pause;
  int32_t DX;
  uint32_t Second;
};

TEST_F(InputTest, DoubleClicksOnlyForDblClksClassesWithinTimeAndDistance) {
  // SM_CXDOUBLECLK is the full width of an area centred on the first click, so half of it is the
  // reach to one side. Both limits are inclusive: Half pixels or 500 ms still make a double click,
  // Half + 1 or 501 do not.
  const int32_t Half = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
  const TClickCase Cases[] = {
      {"CS_DBLCLKS, quick", CS_DBLCLKS, 0, 0, WM_LBUTTONDBLCLK},
      {"CS_DBLCLKS, at the time limit", CS_DBLCLKS, 500, 0, WM_LBUTTONDBLCLK},
      {"CS_DBLCLKS, too slow", CS_DBLCLKS, 501, 0, WM_LBUTTONDOWN},
      {"CS_DBLCLKS, at the distance limit", CS_DBLCLKS, 0, Half, WM_LBUTTONDBLCLK},
      {"CS_DBLCLKS, too far", CS_DBLCLKS, 0, Half + 1, WM_LBUTTONDOWN},
      {"no CS_DBLCLKS", 0, 0, 0, WM_LBUTTONDOWN},
  };
  for (const TClickCase& C : Cases) {
    HWND W = MakeTop(Bounds(0, 0, 100, 100), std::nullopt, C.ClassStyle);
    Screen.Click({50, 50});
    Screen.Advance(C.Pause);
    Log.clear();
    Screen.Click({50 + C.DX, 50});
    EXPECT_EQ(Messages(W, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (Msgs{C.Second})) << C.Name;
    // A third press starts over.
    Log.clear();
    // What this press becomes depends on the second. A double click used up its pair, so a plain
    // press follows; a second press that came too late or too far away began a new pair, which
    // this one completes at the same point with no time passing.
    Screen.Click({50 + C.DX, 50});
    EXPECT_EQ(Messages(W, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (Msgs{C.Second == WM_LBUTTONDBLCLK || C.ClassStyle == 0 ? WM_LBUTTONDOWN
                                                                      : WM_LBUTTONDBLCLK}))
        << C.Name;
    // The next case may click the same point at the same virtual time as the third press here. It
    // does so on a new window, and must start a new pair there.
    DestroyWindow(W);
  }
}

TEST_F(InputTest, EachButtonHasItsOwnMessagesAndDoubleClicks) {
  struct TCase {
    TRawButton Button;
    uint32_t Down, Up, Double;
  };
  const TCase Cases[] = {
      {TRawButton::Left, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
      {TRawButton::Right, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
      {TRawButton::Middle, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
  };
  HWND W = MakeTop(Bounds(0, 0, 100, 100), std::nullopt, CS_DBLCLKS);
  for (const TCase& C : Cases) {
    // A pause well beyond the 500 ms limit separates the clicks of one button from those of the
    // previous one.
    Screen.Advance(1000);
    Log.clear();
    Screen.DoubleClick({10, 10}, C.Button);
    // The double-click message replaces the second down message instead of following it, and each
    // press keeps its own release.
    EXPECT_EQ(Messages(W, {C.Down, C.Up, C.Double}), (Msgs{C.Down, C.Up, C.Double, C.Up}));
  }
}

TEST_F(InputTest, PressesOnTheTitleBarArriveAsNonClientMessages) {
  HWND W = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 200, 150), nullptr);
  Screen.ProcessMessages();
  for (auto [Button, Down] : {std::pair{TRawButton::Left, uint32_t{WM_NCLBUTTONDOWN}},
                              std::pair{TRawButton::Right, uint32_t{WM_NCRBUTTONDOWN}}}) {
    Screen.Advance(1000);
    Log.clear();
    // The window's top edge is at y = 100, so y = 108 lies in the title bar; x = 200 is midway
    // across, clear of the buttons at its end.
    Screen.Click({200, 108}, Button);
    // The client-area messages are in the filter too, so that a press delivered both ways would
    // make the count 2.
    auto Presses = Entries({Down, WM_LBUTTONDOWN, WM_RBUTTONDOWN});
    ASSERT_EQ(Presses.size(), 1u);
    EXPECT_EQ(Presses[0].Window, W);
    EXPECT_EQ(Presses[0].Msg, Down);
    EXPECT_EQ(Presses[0].WParam, HTCAPTION);
    EXPECT_EQ(Presses[0].LParam, MAKELPARAM(200, 108));  // screen coordinates
  }
}

TEST_F(InputTest, SetCursorAsksParentsFirstAndFallsBackToTheClassCursor) {
  HWND Top = MakeTop(Bounds(0, 0, 200, 200));
  HWND Child = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), Top);
  SetCursor(nullptr);
  Log.clear();
  Screen.MoveTo({20, 20});
  auto Asks = Entries({WM_SETCURSOR});
  ASSERT_EQ(Asks.size(), 2u);
  EXPECT_EQ(Asks[0].Window, Child);
  EXPECT_EQ(Asks[0].WParam, H(Child));
  // The low word is the hit-test code and the high word the mouse message that caused the
  // question.
  EXPECT_EQ(Asks[0].LParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(Asks[1].Window, Top);  // passed up by the default handling
  // A parent that answers decides for the child.
  HCURSOR Hand = LoadCursor(IDC_HAND);
  Handler = [&](HWND W, uint32_t Msg, intptr_t, intptr_t) -> std::optional<intptr_t> {
    if (W == Top && Msg == WM_SETCURSOR) {
      SetCursor(Hand);
      // A nonzero answer ends the search, so the class cursor of the child does not replace the
      // hand.
      return 1;
    }
    return std::nullopt;
  };
  Screen.MoveTo({21, 21});
  EXPECT_EQ(GetCursor(), Hand);
  EXPECT_EQ(Screen.Backend().Cursor(), Hand);
  // A window class with a cursor of its own shows it.
  WNDCLASS Class;
  Class.lpszClassName = "InputTestIBeam";
  Class.hCursor = LoadCursor(IDC_IBEAM);
  // A class stays registered after its windows are gone, so a repeated run in the same process
  // finds it already there.
  if (!GetClassInfo(Class.lpszClassName))
    RegisterClass(Class);
  // The popup lies outside Top and has no parent, so the handler that answers for Top has no say
  // here.
  CreateWindowEx(0, "InputTestIBeam", "", WS_POPUP | WS_VISIBLE, 300, 300, 50, 50, nullptr);
  Screen.MoveTo({310, 310});
  EXPECT_EQ(GetCursor(), LoadCursor(IDC_IBEAM));
  EXPECT_THROW(LoadCursor(1), EWindowError);
}

TEST_F(InputTest, MouseLeaveIsPostedOnceWhenTheCursorLeavesATrackedWindow) {
  HWND Top = MakeTop(Bounds(0, 0, 200, 200));
  HWND Child = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), Top);
  Screen.MoveTo({20, 20});
  TRACKMOUSEEVENT Track{TME_LEAVE, Child, 0};
  ASSERT_TRUE(TrackMouseEvent(Track));
  TRACKMOUSEEVENT Query{TME_QUERY};
  TrackMouseEvent(Query);
  EXPECT_EQ(Query.hwndTrack, Child);
  Log.clear();
  Screen.MoveTo({30, 30});
  EXPECT_EQ(Count(Child, WM_MOUSELEAVE), 0);
  Screen.MoveTo({100, 100});
  Screen.MoveTo({300, 300});
  // Two moves ended outside the child, but the first leave uses up the request; a further report
  // needs a new TrackMouseEvent call.
  EXPECT_EQ(Count(Child, WM_MOUSELEAVE), 1);
  // The leave comes before the first move elsewhere.
  auto Order = Entries({WM_MOUSELEAVE, WM_MOUSEMOVE});
  ASSERT_GE(Order.size(), 3u);
  // Entry 0 is the move to (30, 30), still inside the child. The leave follows, and then the move
  // to (100, 100), which goes to Top.
  EXPECT_EQ(Order[1].Msg, WM_MOUSELEAVE);
  EXPECT_EQ(Order[2].Window, Top);
  // Tracking a window the cursor is not over reports at once; a cancelled request reports never.
  Log.clear();
  // The cursor is still at (300, 300). The leave is posted, not sent, so it shows up after the
  // queue has been processed.
  TrackMouseEvent(Track);
  Screen.ProcessMessages();
  EXPECT_EQ(Count(Child, WM_MOUSELEAVE), 1);
  Screen.MoveTo({20, 20});
  TrackMouseEvent(Track);
  TRACKMOUSEEVENT Cancel{TME_LEAVE | TME_CANCEL, Child, 0};
  TrackMouseEvent(Cancel);
  Screen.MoveTo({300, 300});
  // The count is still the 1 from the immediate report above, because the log was not cleared in
  // between.
  EXPECT_EQ(Count(Child, WM_MOUSELEAVE), 1);
  TRACKMOUSEEVENT Hover{TME_HOVER, Child, 0};
  EXPECT_THROW(TrackMouseEvent(Hover), EWindowError);
}

TEST_F(InputTest, KeysWithAltAreSystemKeysAndKeyStatesFollowRetrieval) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  SetFocus(W);
  Log.clear();
  Screen.KeyDown(VK_MENU);
  Screen.Key('F');
  Screen.KeyUp(VK_MENU);
  // Alt is itself a system key, and F counts as one for both its press and its release because Alt
  // is held throughout.
  EXPECT_EQ(Messages(W, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}),
            (Msgs{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP}));
  // Injected but not yet retrieved: the asynchronous state knows, the message state not yet.
  InputKey(VK_CONTROL, true);
  // The states are signed 16-bit values whose top bit means down, so a negative result is a
  // pressed key.
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  Screen.ProcessMessages();
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  Screen.KeyUp(VK_CONTROL);
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
  // Bit 0 flips with each press and stays after the release, unlike the down bit tested above.
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 1, 1);  // toggled by one press
  // Enter also produces its character through TranslateMessage; text arrives as characters.
  Log.clear();
  Screen.Key(VK_RETURN);
  Screen.Type("a\xC3\xA9");
  std::vector<intptr_t> Chars;
  for (const auto& E : Entries({WM_CHAR}))
    Chars.push_back(E.WParam);
  // Enter gives 13. The bytes C3 A9 are one UTF-8 character: the low bits 3 and 0x29 combine as 3
  // * 64 + 0x29 = 0xE9, so the two bytes make a single WM_CHAR.
  EXPECT_EQ(Chars, (std::vector<intptr_t>{13, 'a', 0xE9}));
  EXPECT_THROW(InputKey(0, true), EWindowError);
}

TEST_F(InputTest, WheelGoesToTheFocusAndUpToParents) {
  HWND Top = MakeTop(Bounds(0, 0, 100, 100));
  HWND Child = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  SetFocus(Child);
  Log.clear();
  Screen.Wheel(-1, {10, 10});
  auto Wheel = Entries({WM_MOUSEWHEEL});
  ASSERT_EQ(Wheel.size(), 2u);
  EXPECT_EQ(Wheel[0].Window, Child);
  // The high word of WParam is a signed distance; one notch towards the user is -WHEEL_DELTA.
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Wheel[0].WParam), -WHEEL_DELTA);
  // The child leaves the wheel unhandled, so the default handling passes it on to the parent.
  EXPECT_EQ(Wheel[1].Window, Top);
}

TEST_F(InputTest, DisabledTopLevelWindowsGetNoMouseInput) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  EnableWindow(W, false);
  Log.clear();
  Screen.Click({10, 10});
  // The click begins with a move, and that is withheld as well, not just the buttons.
  EXPECT_EQ(Messages(W, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE}), Msgs{});
}

}  // namespace
}  // namespace hosttest
