// Windows: creation and destruction, placement and its messages, z-order, coordinates, window
// procedures, text, and the errors of misuse.
#include <gtest/gtest.h>

#include "host/windows/fixture.h"

namespace hosttest {
namespace {

using namespace host;
using Msgs = std::vector<uint32_t>;

class WindowTest : public TWindowsTest {};

TEST_F(WindowTest, CreationSendsItsMessagesInOrder) {
  HWND Top = MakeTop(Bounds(10, 10, 200, 100));
  // Entries below does not filter by window, so without this the first WM_SIZE found could be the
  // parent's.
  Log.clear();
  HWND Child = Make(WS_CHILD | WS_VISIBLE, Bounds(5, 6, 50, 40), Top);
  EXPECT_EQ(Messages(Child, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                             WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}),
            (Msgs{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                  WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  auto Sizes = Entries({WM_SIZE});
  ASSERT_FALSE(Sizes.empty());
  // The child has no border, so the client size packed into LParam equals the size asked for.
  EXPECT_EQ(Sizes.front().LParam, MAKELPARAM(50, 40));
  EXPECT_EQ(GetParent(Child), Top);
  EXPECT_TRUE(IsWindowVisible(Child));
}

TEST_F(WindowTest, CreationFailsWhenTheProcedureRefuses) {
  for (uint32_t Refused : {WM_NCCREATE, WM_CREATE}) {
    Handler = [&](HWND, uint32_t Msg, intptr_t, intptr_t) -> std::optional<intptr_t> {
      // The two messages refuse with different values: WM_NCCREATE with 0, WM_CREATE with -1.
      // Swapping them would let the creation go on.
      if (Msg == Refused)
        return Refused == WM_CREATE ? -1 : 0;
      return std::nullopt;
    };
    EXPECT_THROW(Make(WS_POPUP, Bounds(0, 0, 10, 10)), EWindowError) << Refused;
    // A refused creation must leave no half-made window behind, at whichever of the two stages it
    // stopped.
    EXPECT_TRUE(TopLevelWindows().empty());
  }
}

TEST_F(WindowTest, MisuseFailsWithClearErrors) {
  EXPECT_THROW(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr), EWindowError);
  WNDCLASS Class;
  Class.lpszClassName = "WindowTestClass";
  // Another test may have registered the class already. Registering it only when absent makes sure
  // that the next call is a duplicate, whatever order the tests run in.
  if (!GetClassInfo(Class.lpszClassName))
    RegisterClass(Class);
  EXPECT_THROW(RegisterClass(Class), EWindowError);
  // The class exists by now, so what is refused here is a child window without a parent.
  EXPECT_THROW(CreateWindowEx(0, "WindowTestClass", "", WS_CHILD, 0, 0, 1, 1, nullptr),
               EWindowError);
  HWND W = Make(WS_POPUP, Bounds(0, 0, 10, 10));
  DestroyWindow(W);
  EXPECT_FALSE(IsWindow(W));
  EXPECT_THROW(SendMessage(W, WM_NULL), EWindowError);
  EXPECT_THROW(SetWindowPos(W, nullptr, 0, 0, 1, 1, 0), EWindowError);
  EXPECT_THROW(GetDC(W), EWindowError);
  EXPECT_THROW(Make(WS_POPUP, Bounds(0, 0, 30000, 30000)), EWindowError);
}

TEST_F(WindowTest, DestructionGoesParentFirstThenChildrenAndFreesEverything) {
  HWND Top = MakeTop(Bounds(0, 0, 100, 100));
  HWND A = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  HWND B = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 20, 20), A);
  // The timer sits on the grandchild, which is destroyed only indirectly, to show that the cleanup
  // reaches windows DestroyWindow was not called on.
  SetTimer(B, 1, 100);
  Log.clear();
  DestroyWindow(Top);
  std::vector<std::pair<HWND, uint32_t>> Order;
  for (const auto& E : Entries({WM_DESTROY, WM_NCDESTROY}))
    Order.emplace_back(E.Window, E.Msg);
  // WM_DESTROY travels down the tree while the children still exist, and WM_NCDESTROY comes back
  // up, so a parent gets its last message after its children got theirs.
  EXPECT_EQ(Order, (std::vector<std::pair<HWND, uint32_t>>{{Top, WM_DESTROY},
                                                           {A, WM_DESTROY},
                                                           {B, WM_DESTROY},
                                                           {B, WM_NCDESTROY},
                                                           {A, WM_NCDESTROY},
                                                           {Top, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(A));
  EXPECT_FALSE(IsWindow(B));
  EXPECT_FALSE(NextTimerDue().has_value());
}

TEST_F(WindowTest, DestroyingItselfInsideItsOwnHandlerIsSafe) {
  HWND W = MakeTop(Bounds(0, 0, 40, 40));
  Handler = [&](HWND Self, uint32_t Msg, intptr_t, intptr_t) -> std::optional<intptr_t> {
    if (Msg == WM_USER) {
      DestroyWindow(Self);
      return 7;
    }
    return std::nullopt;
  };
  // The handler's result must still reach the sender although the window it was sent to is gone by
  // the time the handler returns.
  EXPECT_EQ(SendMessage(W, WM_USER), 7);
  EXPECT_FALSE(IsWindow(W));
}

// The live check remembers the windows it found last: one destroyed right after it was checked,
// by its own handler or another window's, is refused from then on, inside the handler and after.
TEST_F(WindowTest, AWindowDestroyedInsideAHandlerIsRefusedAtOnce) {
  enum TWho { kItself, kSibling, kParent };
  for (TWho Who : {kItself, kSibling, kParent}) {
    HWND Top = MakeTop(Bounds(0, 0, 100, 100));
    HWND A = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
    HWND B = Make(WS_CHILD | WS_VISIBLE, Bounds(50, 0, 50, 50), Top);
    HWND Victim = Who == kItself ? A : Who == kSibling ? B : Top;
    // Starts false, so a handler that did not run at all also fails the check after the send.
    bool RefusedInside = false;
    Handler = [&](HWND Self, uint32_t Msg, intptr_t, intptr_t) -> std::optional<intptr_t> {
      // DestroyWindow sends messages that come back into this handler; they must pass through, or
      // the destruction would start again from within itself.
      if (Self != A || Msg != WM_USER)
        return std::nullopt;
      // Both checked just before the destruction, so both are the ones remembered.
      EXPECT_TRUE(IsWindow(Victim));
      EXPECT_TRUE(IsWindow(A));
      DestroyWindow(Victim);
      // A goes with itself or with its parent Top; only when the victim is the sibling B does A
      // survive its own handler.
      const bool AGone = Who != kSibling;
      // The second half reads as "A exists exactly when it should": for kSibling AGone is false
      // and IsWindow(A) must be true, for the other two it is the reverse.
      RefusedInside = !IsWindow(Victim) && IsWindow(A) != AGone;
      EXPECT_THROW(SendMessage(Victim, WM_NULL), EWindowError);
      return 1;
    };
    EXPECT_EQ(SendMessage(A, WM_USER), 1) << Who;
    // The handler refers to variables of this loop pass, so it is removed before they go out of
    // scope and before Top's destruction sends more messages.
    Handler = nullptr;
    EXPECT_TRUE(RefusedInside) << Who;
    EXPECT_FALSE(IsWindow(Victim)) << Who;
    EXPECT_THROW(SendMessage(Victim, WM_NULL), EWindowError) << Who;
    EXPECT_THROW(GetWindowLongPtr(Victim, GWL_STYLE), EWindowError) << Who;
    // In the parent case Top was the victim, and destroying it again would be misuse.
    if (IsWindow(Top))
      DestroyWindow(Top);
  }
}

// One SetWindowPos call with its flags, the rectangle it should leave, and whether WM_MOVE and
// WM_SIZE should each be sent.
struct TPosCase {
  const char* Name;
  uint32_t Flags;
  TRect Expected;
  bool Moved;
  bool Sized;
};

TEST_F(WindowTest, SetWindowPosHonoursItsFlagsAndReportsMoveAndSize) {
  const TPosCase Cases[] = {
      {"move and size", 0, Bounds(7, 8, 30, 20), true, true},
      {"no move", SWP_NOMOVE, Bounds(1, 2, 30, 20), false, true},
      {"no size", SWP_NOSIZE, Bounds(7, 8, 10, 10), true, false},
      {"neither", SWP_NOMOVE | SWP_NOSIZE, Bounds(1, 2, 10, 10), false, false},
  };
  HWND Top = MakeTop(Bounds(0, 0, 100, 100));
  for (const TPosCase& C : Cases) {
    HWND W = Make(WS_CHILD | WS_VISIBLE, Bounds(1, 2, 10, 10), Top);
    // Creation sends WM_SIZE and WM_MOVE too, and these would spoil the counts below.
    Log.clear();
    // The request is the same for each case, so only the flags decide which half of it takes
    // effect. With SWP_NOMOVE the window stays at 1, 2 and still becomes 30 by 20.
    SetWindowPos(W, nullptr, 7, 8, 30, 20, C.Flags | SWP_NOZORDER);
    // GetWindowRect answers in screen coordinates. They equal the child's own bounds here because
    // Top lies at the origin without a border.
    TRect R = GetWindowRect(W);
    EXPECT_EQ(R, C.Expected) << C.Name;
    EXPECT_EQ(Count(W, WM_MOVE), C.Moved ? 1 : 0) << C.Name;
    EXPECT_EQ(Count(W, WM_SIZE), C.Sized ? 1 : 0) << C.Name;
    // The changing and changed pair is sent even when the flags leave both place and size alone.
    EXPECT_EQ(Messages(W, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}),
              (Msgs{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}))
        << C.Name;
    DestroyWindow(W);
  }
}

TEST_F(WindowTest, WindowPosChangingMayAlterTheRequest) {
  HWND Top = MakeTop(Bounds(0, 0, 100, 100));
  HWND W = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 10, 10), Top);
  // Installed after the window is made, since creation sends WM_WINDOWPOSCHANGING as well and
  // would have its width altered too.
  Handler = [&](HWND Self, uint32_t Msg, intptr_t, intptr_t LParam) -> std::optional<intptr_t> {
    if (Self == W && Msg == WM_WINDOWPOSCHANGING)
      reinterpret_cast<WINDOWPOS*>(LParam)->cx = 33;
    return std::nullopt;
  };
  SetWindowPos(W, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
  // The width comes from the handler and the height from the call, so the handler edits the live
  // request and not a copy of it.
  EXPECT_EQ(GetClientRect(W), Rect(0, 0, 33, 50));
}

TEST_F(WindowTest, ShowAndHideWithWindowPosFlagsAndShowWindow) {
  HWND Top = MakeTop(Bounds(0, 0, 100, 100));
  HWND W = Make(WS_CHILD, Bounds(0, 0, 10, 10), Top);
  EXPECT_FALSE(IsWindowVisible(W));
  // The zeros are not a request for an empty window: SWP_NOMOVE and SWP_NOSIZE make the call
  // ignore them.
  SetWindowPos(W, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(IsWindowVisible(W));
  SetWindowPos(W, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_FALSE(IsWindowVisible(W));
  Log.clear();
  // ShowWindow returns whether the window was visible before the call, not whether it succeeded:
  // false when showing the hidden window, true when hiding it again.
  EXPECT_FALSE(ShowWindow(W, SW_SHOWNA));
  EXPECT_TRUE(ShowWindow(W, SW_HIDE));
  auto Shows = Entries({WM_SHOWWINDOW});
  ASSERT_EQ(Shows.size(), 2u);
  EXPECT_EQ(Shows[0].WParam, 1);
  EXPECT_EQ(Shows[1].WParam, 0);
  // A visible child of a hidden parent is not visible.
  ShowWindow(W, SW_SHOW);
  ShowWindow(Top, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(W));
  // An unknown show command is refused rather than taken as some default.
  EXPECT_THROW(ShowWindow(W, 99), EWindowError);
}

TEST_F(WindowTest, ZOrderFollowsInsertAfter) {
  HWND Top = MakeTop(Bounds(0, 0, 100, 100));
  HWND A = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  HWND B = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  HWND C = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  // Lists Top's children from the topmost down, by following GW_HWNDNEXT from the first child
  // until it gives null.
  auto Order = [&] {
    std::vector<HWND> R;
    for (HWND W = GetWindow(Top, GW_CHILD); W; W = GetWindow(W, GW_HWNDNEXT))
      R.push_back(W);
    return R;
  };
  EXPECT_EQ(Order(), (std::vector<HWND>{C, B, A}));  // the newest on top
  EXPECT_EQ(WindowFromPoint({10, 10}), C);
  SetWindowPos(C, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Order(), (std::vector<HWND>{B, A, C}));
  // The window passed as the second argument ends up directly above the moved one: C leaves the
  // bottom and lands just under B.
  SetWindowPos(C, B, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Order(), (std::vector<HWND>{B, C, A}));
  SetWindowPos(A, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Order(), (std::vector<HWND>{A, B, C}));
  EXPECT_EQ(WindowFromPoint({10, 10}), A);
  HWND Stranger = MakeTop(Bounds(300, 300, 10, 10));
  // Stranger is a top-level window and no sibling of A, so it has no place in this order. The
  // failed call must leave the order as it was.
  EXPECT_THROW(SetWindowPos(A, Stranger, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE), EWindowError);
  EXPECT_EQ(Order(), (std::vector<HWND>{A, B, C}));
}

TEST_F(WindowTest, CoordinatesThroughNestedWindowsAndBorders) {
  HWND Top = MakeTop(Bounds(100, 50, 300, 200));
  HWND Panel = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, Bounds(10, 20, 100, 100), Top);
  HWND Inner = Make(WS_CHILD | WS_VISIBLE, Bounds(5, 5, 30, 30), Panel);
  // Top's client area starts at 100, 50, so the panel's place of 10, 20 within it gives 110, 70.
  EXPECT_EQ(GetWindowRect(Panel), Bounds(110, 70, 100, 100));
  // The border takes one pixel on each side, so the client area is 98 wide and starts at 111, 71
  // on the screen.
  EXPECT_EQ(GetClientRect(Panel), Rect(0, 0, 98, 98));
  EXPECT_EQ(ClientToScreen(Panel, {0, 0}), Point(111, 71));
  // Inner starts at 111 + 5, 71 + 5 = 116, 76, to which the point 2, 3 is added. Leaving out the
  // panel's border would give 117, 78.
  EXPECT_EQ(ClientToScreen(Inner, {2, 3}), Point(118, 79));
  EXPECT_EQ(ScreenToClient(Inner, {118, 79}), Point(2, 3));
  // Inner's origin at 116, 76 less Top's at 100, 50.
  EXPECT_EQ(MapWindowPoints(Inner, Top, {0, 0}), Point(16, 26));
  EXPECT_EQ(WindowFromPoint({118, 79}), Inner);
  EXPECT_EQ(WindowFromPoint({110, 70}), Panel);  // its border
  EXPECT_EQ(WindowFromPoint({5, 5}), nullptr);   // the desktop
  EnableWindow(Inner, false);
  EXPECT_EQ(WindowFromPoint({118, 79}), Panel);  // disabled windows take no input
  EXPECT_EQ(ChildWindowFromPoint(Top, {11, 21}), Panel);
  // A point on no child gives the parent itself, while a point outside the parent gives null.
  EXPECT_EQ(ChildWindowFromPoint(Top, {1, 1}), Top);
  EXPECT_EQ(ChildWindowFromPoint(Top, {-1, 1}), nullptr);
}

TEST_F(WindowTest, ReplacedProcedureCanChainToAndRestoreTheOldOne) {
  HWND W = MakeTop(Bounds(0, 0, 40, 40));
  std::vector<uint32_t> Seen;
  // Kept for the whole test: the replacement holds it by reference to chain to, and it is put back
  // at the end.
  TWndProc Old = GetWindowProc(W);
  TWndProc Replacement = [&](HWND Self, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
    Seen.push_back(Msg);
    // Answered here without chaining, so the class procedure and its log do not see this message.
    if (Msg == WM_USER + 1)
      return intptr_t{42};
    return CallWindowProc(Old, Self, Msg, WParam, LParam);
  };
  EXPECT_TRUE(static_cast<bool>(SetWindowProc(W, Replacement)));
  Log.clear();
  EXPECT_EQ(SendMessage(W, WM_USER + 1), 42);
  SendMessage(W, WM_USER + 2);
  EXPECT_EQ(Seen, (Msgs{WM_USER + 1, WM_USER + 2}));
  EXPECT_EQ(Messages(W), (Msgs{WM_USER + 2}));  // only the chained message reached the class
  SetWindowProc(W, Old);
  SendMessage(W, WM_USER + 1);
  EXPECT_EQ(Seen.size(), 2u);
  // The log was not cleared after the restore: the second entry is the message that the
  // replacement had swallowed before and that now reaches the class.
  EXPECT_EQ(Messages(W), (Msgs{WM_USER + 2, WM_USER + 1}));
}

TEST_F(WindowTest, ProcedureRestoredFromInsideItselfKeepsRunning) {
  HWND W = MakeTop(Bounds(0, 0, 40, 40));
  TWndProc Old = GetWindowProc(W);
  int Calls = 0;
  // The vector makes the procedure own heap memory, so that using its state after it was freed has
  // something to go wrong on.
  SetWindowProc(W, [&, Big = std::vector<int>(64, 1)](HWND Self, uint32_t Msg, intptr_t WParam,
                                                      intptr_t LParam) {
    if (Msg == WM_CANCELMODE) {
      SetWindowProc(Self, Old);  // frees this procedure's own state while it runs
      // Reads the captured vector after the procedure was replaced. This works only if the running
      // call keeps its procedure alive until it returns.
      Calls += Big[63];
    }
    return CallWindowProc(Old, Self, Msg, WParam, LParam);
  });
  SendMessage(W, WM_CANCELMODE);
  SendMessage(W, WM_CANCELMODE);
  EXPECT_EQ(Calls, 1);
  // The first message gets to the class through the chained call, the second directly, as the
  // replacement is gone by then.
  EXPECT_EQ(Count(W, WM_CANCELMODE), 2);
}

TEST_F(WindowTest, TextAndStyles) {
  HWND W = MakeTop(Bounds(0, 0, 40, 40));
  // The text holds a three-byte UTF-8 sequence, which must come back byte for byte.
  SetWindowText(W, "Mail \xE2\x80\x94 Inbox");
  EXPECT_EQ(GetWindowText(W), "Mail \xE2\x80\x94 Inbox");
  EXPECT_EQ(Count(W, WM_SETTEXT), 1);
  SetWindowLongPtr(W, GWL_STYLE, static_cast<intptr_t>(WS_POPUP | WS_CLIPCHILDREN));
  // Visibility is kept: it changes only through ShowWindow and SetWindowPos.
  EXPECT_EQ(static_cast<uint32_t>(GetWindowLongPtr(W, GWL_STYLE)),
            WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE);
  SetWindowLongPtr(W, GWLP_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongPtr(W, GWLP_USERDATA), 1234);
  EXPECT_THROW(GetWindowLongPtr(W, 5), EWindowError);
}

TEST_F(WindowTest, SetParentMovesAWindowBetweenParents) {
  HWND A = MakeTop(Bounds(0, 0, 100, 100));
  HWND B = MakeTop(Bounds(200, 0, 100, 100));
  HWND C = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 20, 20), A);
  EXPECT_EQ(SetParent(C, B), A);
  // The child keeps its place relative to its parent, not to the screen: 10, 10 in B, which starts
  // at 200, 0, gives 210, 10.
  EXPECT_EQ(GetWindowRect(C), Bounds(210, 10, 20, 20));
  EXPECT_EQ(GetWindow(A, GW_CHILD), nullptr);
  // C is now a child of B, so putting B inside C would close a loop in the window tree.
  EXPECT_THROW(SetParent(B, C), EWindowError);
}

}  // namespace
}  // namespace hosttest
