// Painting: lazy WM_PAINT from update regions, paint order, visible regions of children and
// siblings, contexts from GetDC and GetDCEx, redraw suppression, the drawn frame, and presenting
// at once with GdiFlush.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/graphics/blit.h"
#include "host/graphics/theme.h"
#include "host/windows/fixture.h"

namespace hosttest {
namespace {

using namespace host;
using Msgs = std::vector<uint32_t>;

class PaintTest : public TWindowsTest {
 protected:
  // Records the paint rectangle of every WM_PAINT that the recording class handles.
  void RecordPaintRects() {
    Handler = [this](HWND W, uint32_t Msg, intptr_t, intptr_t) -> std::optional<intptr_t> {
      if (Msg != WM_PAINT)
        return std::nullopt;
      PAINTSTRUCT Paint;
      HDC DC = BeginPaint(W, Paint);
      PaintRects.push_back({W, Paint.rcPaint});
      if (Colors.contains(W))
        DC->FillRect(GetClientRect(W), Colors[W]);
      EndPaint(W, Paint);
      return 0;
    };
  }
  // Fills the whole client area through a context and gives it back.
  static void FillThrough(HDC DC, HWND W, TColor Color) {
    DC->FillRect(GetClientRect(W), Color);
    ReleaseDC(W, DC);
  }
  std::vector<std::pair<HWND, TRect>> PaintRects;
};

TEST_F(PaintTest, PaintComesOnlyWhenTheQueueIsEmptyAndCoversTheUnionOfInvalidations) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100), clRed);
  Screen.ProcessMessages();
  RecordPaintRects();
  Log.clear();
  TRect A = Rect(10, 10, 20, 20);
  TRect B = Rect(50, 50, 60, 70);
  InvalidateRect(W, &A, false);
  InvalidateRect(W, &B, false);
  PostMessage(W, WM_USER);
  EXPECT_EQ(Count(W, WM_PAINT), 0);
  Screen.ProcessMessages();
  EXPECT_EQ(Messages(W, {WM_USER, WM_PAINT}), (Msgs{WM_USER, WM_PAINT}));
  ASSERT_EQ(PaintRects.size(), 1u);
  EXPECT_EQ(PaintRects[0].second, Rect(10, 10, 60, 70));
}

TEST_F(PaintTest, PaintingIsClippedToTheUpdateRegion) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100), clRed);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(55, 55), clRed);
  Colors[W] = clBlue;
  TRect A = Rect(10, 10, 20, 20);
  TRect B = Rect(50, 50, 60, 70);
  InvalidateRect(W, &A, false);
  InvalidateRect(W, &B, false);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(10, 10), clBlue);
  EXPECT_EQ(Screen.Pixel(55, 69), clBlue);
  EXPECT_EQ(Screen.Pixel(30, 30), clRed);  // inside the bounds, outside the region
  EXPECT_EQ(Screen.Pixel(20, 20), clRed);  // right and bottom edges are outside
}

TEST_F(PaintTest, ValidateRectAndUpdateWindow) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100), clRed);
  Screen.ProcessMessages();
  Log.clear();
  InvalidateRect(W, nullptr, false);
  TRect Update;
  EXPECT_TRUE(GetUpdateRect(W, &Update, false));
  EXPECT_EQ(Update, Rect(0, 0, 100, 100));
  ValidateRect(W, nullptr);
  EXPECT_FALSE(GetUpdateRect(W, &Update, false));
  Screen.ProcessMessages();
  EXPECT_EQ(Count(W, WM_PAINT), 0);
  TRect Part = Rect(0, 0, 10, 10);
  InvalidateRect(W, &Part, false);
  UpdateWindow(W);  // at once, without the queue
  EXPECT_EQ(Count(W, WM_PAINT), 1);
  UpdateWindow(W);  // nothing left to paint
  EXPECT_EQ(Count(W, WM_PAINT), 1);
}

TEST_F(PaintTest, ParentsPaintBeforeChildrenAndLowerSiblingsBeforeUpperOnes) {
  HWND Top = MakeTop(Bounds(0, 0, 100, 100), clRed);
  HWND Lower = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top, 0, clGreen);
  HWND Upper = Make(WS_CHILD | WS_VISIBLE, Bounds(25, 25, 50, 50), Top, 0, clBlue);
  Log.clear();
  InvalidateRect(Top, nullptr, true);
  Screen.ProcessMessages();
  std::vector<HWND> Order;
  for (const auto& E : Entries({WM_PAINT}))
    Order.push_back(E.Window);
  EXPECT_EQ(Order, (std::vector<HWND>{Top, Lower, Upper}));
  EXPECT_EQ(Screen.Pixel(30, 30), clBlue);
  EXPECT_EQ(Screen.Pixel(10, 10), clGreen);
  EXPECT_EQ(Screen.Pixel(90, 10), clRed);
}

struct TClipCase {
  const char* Name;
  uint32_t ParentStyle;
  bool ChildRepaints;  // an invalidation of the parent reaches the child
  TColor AtChild;      // after the parent fills its whole client area through GetDC
};

TEST_F(PaintTest, ChildrenAreExcludedOnlyUnderClipChildren) {
  const TClipCase Cases[] = {
      {"without WS_CLIPCHILDREN", 0, true, clYellow},
      {"with WS_CLIPCHILDREN", WS_CLIPCHILDREN, false, clGreen},
  };
  for (const TClipCase& C : Cases) {
    HWND Top =
        Make(WS_POPUP | WS_VISIBLE | C.ParentStyle, Bounds(0, 0, 100, 100), nullptr, 0, clRed);
    HWND Child = Make(WS_CHILD | WS_VISIBLE, Bounds(20, 20, 20, 20), Top, 0, clGreen);
    Screen.ProcessMessages();
    EXPECT_EQ(Screen.Pixel(30, 30), clGreen) << C.Name;
    Log.clear();
    InvalidateRect(Top, nullptr, false);
    Screen.ProcessMessages();
    EXPECT_EQ(Count(Child, WM_PAINT), C.ChildRepaints ? 1 : 0) << C.Name;
    EXPECT_EQ(Screen.Pixel(30, 30), clGreen) << C.Name;
    FillThrough(GetDC(Top), Top, clYellow);
    Screen.ProcessMessages();
    EXPECT_EQ(Screen.Pixel(30, 30), C.AtChild) << C.Name;
    EXPECT_EQ(Screen.Pixel(5, 5), clYellow) << C.Name;
    DestroyWindow(Top);
  }
}

TEST_F(PaintTest, SiblingsAboveAreExcludedOnlyUnderClipSiblings) {
  for (uint32_t Style : {0u, uint32_t{WS_CLIPSIBLINGS}}) {
    HWND Top =
        Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Bounds(0, 0, 100, 100), nullptr, 0, clRed);
    HWND Lower = Make(WS_CHILD | WS_VISIBLE | Style, Bounds(0, 0, 60, 60), Top, 0, clGreen);
    Make(WS_CHILD | WS_VISIBLE, Bounds(40, 40, 40, 40), Top, 0, clBlue);
    Screen.ProcessMessages();
    EXPECT_EQ(Screen.Pixel(50, 50), clBlue);
    FillThrough(GetDC(Lower), Lower, clYellow);
    Screen.ProcessMessages();
    EXPECT_EQ(Screen.Pixel(10, 10), clYellow);
    EXPECT_EQ(Screen.Pixel(50, 50), Style ? clBlue : clYellow) << Style;
    EXPECT_EQ(Screen.Pixel(70, 70), clBlue);  // outside Lower: never reached
    DestroyWindow(Top);
  }
}

TEST_F(PaintTest, GetDCExDrawsOverChildrenAndThroughALock) {
  HWND Panel =
      Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Bounds(0, 0, 100, 100), nullptr, 0, clRed);
  Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, Bounds(0, 0, 50, 100), Panel, 0, clGreen);
  Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, Bounds(55, 0, 45, 100), Panel, 0, clBlue);
  Screen.ProcessMessages();
  ASSERT_TRUE(LockWindowUpdate(Panel));
  // Locked: an ordinary context draws nothing at all.
  FillThrough(GetDC(Panel), Panel, clYellow);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(52, 50), clRed);
  // The splitter's context: not clipped by the panes, drawing despite the lock.
  HDC Line = GetDCEx(Panel, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
  PatBlt(Line, 40, 10, 25, 5, DSTINVERT);
  Screen.ProcessMessages();  // drawing of a context still out reaches the screen too
  EXPECT_EQ(Screen.Pixel(45, 12), ColorToRGB(clGreen) ^ 0xFFFFFF);
  EXPECT_EQ(Screen.Pixel(52, 12), ColorToRGB(clRed) ^ 0xFFFFFF);
  EXPECT_EQ(Screen.Pixel(60, 12), ColorToRGB(clBlue) ^ 0xFFFFFF);
  PatBlt(Line, 40, 10, 25, 5, DSTINVERT);  // the same line again erases it
  ReleaseDC(Panel, Line);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(45, 12), clGreen);
  EXPECT_EQ(Screen.Pixel(52, 12), clRed);
  // Lifting the lock repaints what it held.
  Log.clear();
  EXPECT_TRUE(LockWindowUpdate(nullptr));
  Screen.ProcessMessages();
  EXPECT_EQ(Count(Panel, WM_PAINT), 1);
  HWND Other = MakeTop(Bounds(200, 0, 10, 10));
  EXPECT_TRUE(LockWindowUpdate(Other));
  EXPECT_FALSE(LockWindowUpdate(Panel));
  LockWindowUpdate(nullptr);
}

TEST_F(PaintTest, ALockHoldsBackDescendantsAndGoesWithItsWindow) {
  HWND Panel = Make(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100), nullptr, 0, clRed);
  HWND Pane = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 80, 80), Panel, 0, clGreen);
  HWND Leaf = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 20, 20), Pane, 0, clBlue);
  HWND Other = MakeTop(Bounds(200, 0, 10, 10), clRed);
  Screen.ProcessMessages();
  ASSERT_TRUE(LockWindowUpdate(Panel));
  FillThrough(GetDC(Leaf), Leaf, clYellow);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(25, 25), clBlue);
  DestroyWindow(Panel);
  // The lock went with its window: another one can take it, and drawing elsewhere is free.
  FillThrough(GetDC(Other), Other, clYellow);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(205, 5), clYellow);
  EXPECT_TRUE(LockWindowUpdate(Other));
  LockWindowUpdate(nullptr);
}

TEST_F(PaintTest, EraseOnlyWhenAskedAndFEraseWhenNotDone) {
  HWND W = MakeTop(Bounds(0, 0, 50, 50), clRed);
  Screen.ProcessMessages();
  bool Erased = false;
  Handler = [&](HWND Self, uint32_t Msg, intptr_t, intptr_t) -> std::optional<intptr_t> {
    if (Msg == WM_ERASEBKGND)
      return 0;  // not erased: BeginPaint must say so
    if (Msg == WM_PAINT) {
      PAINTSTRUCT Paint;
      BeginPaint(Self, Paint);
      Erased = Paint.fErase;
      EndPaint(Self, Paint);
      return 0;
    }
    return std::nullopt;
  };
  for (bool Erase : {false, true}) {
    Log.clear();
    InvalidateRect(W, nullptr, Erase);
    Screen.ProcessMessages();
    EXPECT_EQ(Count(W, WM_ERASEBKGND), Erase ? 1 : 0);
    EXPECT_EQ(Erased, Erase);
  }
}

TEST_F(PaintTest, RedrawSwitchedOffSuppressesPainting) {
  HWND W = MakeTop(Bounds(0, 0, 50, 50), clRed);
  Screen.ProcessMessages();
  Log.clear();
  SendMessage(W, WM_SETREDRAW, 0);
  InvalidateRect(W, nullptr, true);
  Screen.ProcessMessages();
  EXPECT_EQ(Count(W, WM_PAINT), 0);
  SendMessage(W, WM_SETREDRAW, 1);
  InvalidateRect(W, nullptr, true);
  Screen.ProcessMessages();
  EXPECT_EQ(Count(W, WM_PAINT), 1);
}

TEST_F(PaintTest, MovingAChildRepaintsWhatItUncovers) {
  HWND Top =
      Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Bounds(0, 0, 100, 100), nullptr, 0, clRed);
  HWND Child = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 20, 20), Top, 0, clGreen);
  Screen.ProcessMessages();
  RecordPaintRects();
  SetWindowPos(Child, nullptr, 50, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(15, 15), clRed);
  EXPECT_EQ(Screen.Pixel(55, 15), clGreen);
  ASSERT_FALSE(PaintRects.empty());
  EXPECT_EQ(PaintRects[0], std::make_pair(Top, Rect(10, 10, 30, 30)));
  // Without redrawing nothing is invalidated.
  PaintRects.clear();
  SetWindowPos(Child, nullptr, 10, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
  Screen.ProcessMessages();
  EXPECT_TRUE(PaintRects.empty());
}

TEST_F(PaintTest, GrowingRepaintsOnlyTheNewStripsUnlessTheClassOrAFrameChangeRedrawsWhole) {
  struct TCase {
    uint32_t ClassStyle;
    int Width;
    uint32_t Flags;
    TRect Expected;
  };
  const TCase Cases[] = {{0, 30, 0, Rect(20, 0, 30, 20)},
                         {CS_HREDRAW | CS_VREDRAW, 30, 0, Rect(0, 0, 30, 20)},
                         // the same rectangle, but the frame changed: all of it is repainted
                         {0, 20, SWP_FRAMECHANGED, Rect(0, 0, 20, 20)}};
  for (const TCase& C : Cases) {
    HWND Top =
        Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Bounds(0, 0, 100, 100), nullptr, 0, clRed);
    HWND Child = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 20, 20), Top, C.ClassStyle, clGreen);
    Screen.ProcessMessages();
    RecordPaintRects();
    PaintRects.clear();
    SetWindowPos(Child, nullptr, 0, 0, C.Width, 20, SWP_NOMOVE | SWP_NOZORDER | C.Flags);
    TRect Update;
    EXPECT_TRUE(GetUpdateRect(Child, &Update, false)) << C.ClassStyle;
    Screen.ProcessMessages();
    ASSERT_EQ(PaintRects.size(), 1u) << C.ClassStyle;
    EXPECT_EQ(PaintRects[0], std::make_pair(Child, C.Expected)) << C.ClassStyle;
    Handler = nullptr;
    DestroyWindow(Top);
  }
}

TEST_F(PaintTest, AProcedureThatSwallowsPaintDoesNotGetItForever) {
  HWND W = MakeTop(Bounds(0, 0, 50, 50));
  Handler = [](HWND, uint32_t Msg, intptr_t, intptr_t) -> std::optional<intptr_t> {
    return Msg == WM_PAINT ? std::optional<intptr_t>(0) : std::nullopt;
  };
  Log.clear();
  InvalidateRect(W, nullptr, false);
  EXPECT_LT(Screen.ProcessMessages(), 5);
  EXPECT_EQ(Count(W, WM_PAINT), 1);
}

TEST_F(PaintTest, ContextsAreCheckedWhenGivenBack) {
  HWND W = MakeTop(Bounds(0, 0, 50, 50));
  HDC DC = GetDC(W);
  EXPECT_EQ(ReleaseDC(W, DC), 1);
  EXPECT_THROW(ReleaseDC(W, DC), EWindowError);
  // A context outliving its window draws nowhere and can still be given back.
  HDC Orphan = GetDC(W);
  DestroyWindow(W);
  Orphan->FillRect(Rect(0, 0, 10, 10), clBlue);
  EXPECT_EQ(ReleaseDC(nullptr, Orphan), 1);
}

TEST_F(PaintTest, CaptionedTopLevelWindowsGetADrawnFrameThatFollowsActivation) {
  HWND A = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 200, 150), nullptr, 0, clWhite);
  SetWindowText(A, "Mail");
  Screen.ProcessMessages();
  const int32_t F = GetSystemMetrics(SM_CXDLGFRAME);
  const int32_t Caption = GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(ClientToScreen(A, {0, 0}), Point(100 + F, 100 + F + Caption));
  EXPECT_EQ(GetClientRect(A), Rect(0, 0, 200 - 2 * F, 150 - 2 * F - Caption));
  EXPECT_EQ(Screen.Pixel(290, 105), ColorToRGB(clActiveCaption));
  EXPECT_EQ(Screen.Pixel(150, 200), clWhite);
  EXPECT_EQ(Screen.Pixel(50, 50), ColorToRGB(clBackground));  // the desktop
  HWND B = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(400, 100, 100, 100), nullptr, 0, clWhite);
  Screen.ProcessMessages();
  EXPECT_EQ(GetActiveWindow(), B);
  EXPECT_EQ(Screen.Pixel(290, 105), ColorToRGB(clInactiveCaption));
  EXPECT_EQ(Screen.Pixel(490, 105), ColorToRGB(clActiveCaption));
}

// Drawing outside WM_PAINT reaches the screen only at idle, unless it is flushed: then at once,
// each flush one present, and a context still out counts as having drawn.
TEST_F(PaintTest, GdiFlushPresentsWhatWasDrawnAtOnce) {
  HWND W = MakeTop(Bounds(10, 10, 50, 50), clRed);
  Screen.ProcessMessages();
  THeadlessBackend& Backend = Screen.Backend();
  std::vector<TColor> Presented;
  Backend.SetPresentHandler(
      [&](HWND, const TRegion&) { Presented.push_back(Screen.Pixel(20, 20)); });
  const uint64_t Start = Screen.Now();
  const uint64_t Before = Backend.PresentCount();

  HDC Frame = GetDC(W);
  for (TColor C : {clYellow, clBlue, clGreen}) {
    Frame->FillRect(GetClientRect(W), C);
    EXPECT_NE(Screen.Pixel(20, 20), C);  // not before the flush
    GdiFlush();
    EXPECT_EQ(Screen.Pixel(20, 20), C);
  }
  EXPECT_EQ(Presented, (std::vector<TColor>{clYellow, clBlue, clGreen}));
  // A context given back may have drawn since the last flush; once that is presented, another
  // flush has nothing to show.
  ReleaseDC(W, Frame);
  GdiFlush();
  GdiFlush();
  EXPECT_EQ(Presented.size(), 4u);
  EXPECT_EQ(Backend.PresentCount() - Before, 4u);
  // Without a flush the next drawing waits for the idle queue.
  FillThrough(GetDC(W), W, clWhite);
  EXPECT_EQ(Screen.Pixel(20, 20), clGreen);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(20, 20), clWhite);
  // Sleep shows what was drawn before it waits.
  FillThrough(GetDC(W), W, clNavy);
  Sleep(40);
  EXPECT_EQ(Presented.back(), clNavy);
  // Waiting for the display takes no virtual time: only the Sleep moved the clock.
  EXPECT_EQ(Screen.Now(), Start + 40);
  Backend.SetPresentHandler(nullptr);
}

// A screen that logs each wait for the display and each present.
class TPacedScreen : public THeadlessBackend {
 public:
  std::vector<std::string> Calls;
  void WaitForRefresh() override { Calls.push_back("wait"); }
  void Present(HWND TopLevel, const TRegion& Area) override {
    Calls.push_back("present");
    THeadlessBackend::Present(TopLevel, Area);
  }
};

TEST_F(PaintTest, FlushedPicturesWaitForTheDisplayAndOnlyThey) {
  TPacedScreen Paced;
  InstallBackend(&Paced);
  HWND W = MakeTop(Bounds(0, 0, 30, 30), clRed);
  Screen.ProcessMessages();
  Paced.Calls.clear();
  FillThrough(GetDC(W), W, clBlue);
  GdiFlush();
  GdiFlush();  // nothing new: no wait
  FillThrough(GetDC(W), W, clLime);
  GdiFlush();
  EXPECT_EQ(Paced.Calls, (std::vector<std::string>{"wait", "present", "wait", "present"}));
  EXPECT_EQ(PixelToColor(Paced.Screen().Pixel(5, 5)), clLime);
  // The idle queue presents without waiting, except for the picture right after a flush: the
  // last frame stays for one refresh too.
  Paced.Calls.clear();
  FillThrough(GetDC(W), W, clRed);
  Screen.ProcessMessages();
  FillThrough(GetDC(W), W, clBlue);
  Screen.ProcessMessages();
  EXPECT_EQ(Paced.Calls, (std::vector<std::string>{"wait", "present", "present"}));
}

// A change of the system colours reaches every window, hidden ones included, each parent before
// its children, and then every shown window paints again, frame and children included.
TEST_F(PaintTest, ASystemColourChangeReachesEveryWindowParentsFirstAndRepaintsThem) {
  HWND Top = MakeTop(Bounds(0, 0, 100, 100), clRed);
  HWND Child = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 40, 40), Top, 0, clBlue);
  HWND Grandchild = Make(WS_CHILD | WS_VISIBLE, Bounds(5, 5, 10, 10), Child, 0, clLime);
  HWND Hidden = Make(0, Bounds(200, 0, 50, 50));
  Screen.ProcessMessages();
  Log.clear();
  SetColorScheme(TColorScheme::Modern);
  std::vector<HWND> Heard;
  for (const TLogEntry& E : Entries({WM_SYSCOLORCHANGE}))
    Heard.push_back(E.Window);
  auto Place = [&](HWND W) { return std::find(Heard.begin(), Heard.end(), W) - Heard.begin(); };
  ASSERT_EQ(Heard.size(), 4u);
  EXPECT_LT(Place(Top), Place(Child));
  EXPECT_LT(Place(Child), Place(Grandchild));
  EXPECT_LT(Place(Hidden), 4);
  EXPECT_EQ(Count(Top, WM_PAINT), 0);  // painting waits for the queue to run empty
  Screen.ProcessMessages();
  for (HWND W : {Top, Child, Grandchild})
    EXPECT_EQ(Count(W, WM_PAINT), 1);
  EXPECT_EQ(Count(Hidden, WM_PAINT), 0);
  SetColorScheme(TColorScheme::Classic);
}

}  // namespace
}  // namespace hosttest
