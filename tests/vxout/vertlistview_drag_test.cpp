// Dragging items of the vertical item list with the headless mouse and keyboard, in the order a
// user does it: within one list and between two, moved and copied, the drop mark on the
// presented screen, the drag cursors, the ways of cancelling, the automatic scrolling near an
// edge on the virtual clock, and both lists laid out after a drop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/imagelist.h"
#include "host/stdctrls/edit.h"
#include "host/windows/cursors.h"
#include "host/windows/input.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;
using hosttest::TFormHarness;

const TColor kDragBack = RGB(40, 90, 160);
const TColor kMarkColor = clRed;

using TCaptions = std::vector<std::string>;

class VertListDragTest : public ::testing::Test {
 protected:
  VertListDragTest() {
    InitVxOutBar();
    Large->SetSize(32, 32);
    TBitmap Image(32, 32);
    Image.Canvas().Brush().SetColor(clLime);
    Image.Canvas().FillRect(Rect(0, 0, 32, 32));
    Large->Add(&Image, nullptr);
    A = NewList(10, {"A0", "A1", "A2"});
    B = NewList(150, {"B0", "B1"});
    H.ShowForm(Form);
  }

  // A list with a sunken client edge of 2 pixels around a client area of 100 x 200.
  TVXVertListView* NewList(int Left, const TCaptions& Captions) {
    auto* List = new TVXVertListView(Form);
    List->SetParent(Form);
    List->SetBounds(Left, 10, 104, 204);
    List->SetColor(kDragBack);
    List->SetLargeImages(Large);
    List->SetDragPlaceColor(kMarkColor);
    for (const std::string& Caption : Captions)
      Add(List, Caption);
    return List;
  }
  TVXVertListItem* Add(TVXVertListView* List, const std::string& Caption) {
    auto* Item = static_cast<TVXVertListItem*>(List->Items()->Add());
    Item->SetCaption(Caption);
    Item->SetImageIndex(0);
    return Item;
  }
  static TVXVertListItem* Item(TVXVertListView* List, int Index) {
    return static_cast<TVXVertListItem*>(List->Items()->Item(Index));
  }
  static TCaptions Captions(TVXVertListView* List) {
    TCaptions Result;
    for (int I = 0; I < List->Items()->Count(); ++I)
      Result.push_back(List->Items()->Item(I)->Caption());
    return Result;
  }
  static TRect Bounds(TVXVertListView* List, int Index) {
    return Item(List, Index)->DisplayRect(drBounds);
  }
  // The screen point at the middle of an item's image.
  static TPoint On(TVXVertListView* List, int Index) {
    const TRect Icon = Item(List, Index)->DisplayRect(drIcon);
    return TFormHarness::At(List, (Icon.Left + Icon.Right) / 2, (Icon.Top + Icon.Bottom) / 2);
  }
  // The client row in the middle of gap Place (0: above the first item, count: below the last).
  static int GapY(TVXVertListView* List, int Place) {
    const int Count = List->Items()->Count();
    if (Place == 0)
      return Bounds(List, 0).Top / 2;
    if (Place == Count)
      return Bounds(List, Count - 1).Bottom + 12;
    return (Bounds(List, Place - 1).Bottom + Bounds(List, Place).Top) / 2;
  }
  static TPoint Gap(TVXVertListView* List, int Place) {
    return TFormHarness::At(List, 50, GapY(List, Place));
  }
  // The client row of the drop mark of gap Place: the middle of a gap between two items.
  static int MarkY(TVXVertListView* List, int Place) {
    if (Place == 0)
      return 0;
    return Bounds(List, Place - 1).Bottom + 5 + List->ItemPadding();
  }
  TColor ScreenAt(TVXVertListView* List, int X, int Y) {
    return H.Pixel(TFormHarness::At(List, X, Y));
  }
  // Presses on an item of From and moves past the drag threshold.
  void StartDrag(TVXVertListView* From, int Index) {
    H.Press(On(From, Index));
    H.MoveTo({On(From, Index).X, On(From, Index).Y + 8});
  }
  static HCURSOR Cursor(TCursor Number) { return host::Screen().Cursors(Number); }

  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 500, 500));
  TImageList* Large = new TImageList(Form);
  TVXVertListView* A = nullptr;
  TVXVertListView* B = nullptr;
};

// ---- within one list

// The insertion place counts the items as they stood before the move, so a drop into the gap
// just above or below the dragged item leaves the order alone.
TEST_F(VertListDragTest, ADropWithinTheListMovesTheItemToTheGap) {
  const struct {
    int Dragged;
    int Place;
    TCaptions Expected;
  } Cases[] = {
      {0, 2, {"A1", "A0", "A2"}}, {0, 1, {"A0", "A1", "A2"}}, {0, 0, {"A0", "A1", "A2"}},
      {0, 3, {"A1", "A2", "A0"}}, {2, 0, {"A2", "A0", "A1"}}, {2, 1, {"A0", "A2", "A1"}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE("item " + std::to_string(C.Dragged) + " to place " + std::to_string(C.Place));
    for (int I = 0; I < 3; ++I)
      Item(A, I)->SetCaption("A" + std::to_string(I));
    int Clicks = 0;
    A->OnButtonClick = [&](TObject*, TListItem*) { ++Clicks; };
    StartDrag(A, C.Dragged);
    H.MoveTo(Gap(A, C.Place));
    EXPECT_EQ(A->DragPlace(), C.Place);
    H.Release();
    EXPECT_EQ(Captions(A), C.Expected);
    EXPECT_EQ(A->DragPlace(), -1);
    EXPECT_EQ(Clicks, 0) << "a drag clicks nothing";
    ASSERT_EQ(A->Items()->Count(), 3);
  }
}

// The mark stands in the gap under the cursor: the line across the list 2 px from each side and
// a triangle at each end pointing inwards; over an item there is none and the cursor shows
// no-drop; at the first place only the lower halves of the triangles show, at the last place
// only the upper halves; the drop removes it.
TEST_F(VertListDragTest, TheDropMarkFollowsTheGapUnderTheCursor) {
  StartDrag(A, 0);
  H.MoveTo(Gap(A, 2));
  int Y = MarkY(A, 2);
  EXPECT_EQ(ScreenAt(A, 50, Y), kMarkColor);
  EXPECT_EQ(ScreenAt(A, 2, Y), kMarkColor);
  EXPECT_EQ(ScreenAt(A, 97, Y), kMarkColor);
  EXPECT_EQ(ScreenAt(A, 99, Y), kDragBack) << "the mark ends 2 px before the right side";
  EXPECT_EQ(ScreenAt(A, 1, Y), kDragBack);
  EXPECT_EQ(ScreenAt(A, 50, Y - 1), kDragBack);
  EXPECT_EQ(ScreenAt(A, 50, Y + 1), kDragBack);
  for (int D : {-3, 3}) {
    EXPECT_EQ(ScreenAt(A, 3, Y + D), kMarkColor) << "left triangle " << D;
    EXPECT_EQ(ScreenAt(A, 96, Y + D), kMarkColor) << "right triangle " << D;
  }
  EXPECT_EQ(ScreenAt(A, 3, Y + 6), kDragBack);
  EXPECT_EQ(ScreenAt(A, 14, Y + 1), kDragBack) << "the triangle is 8 px long";
  EXPECT_EQ(GetCursor(), Cursor(100));

  // Over an item: no mark, no drop.
  H.MoveTo(On(A, 1));
  EXPECT_EQ(A->DragPlace(), -1);
  EXPECT_EQ(ScreenAt(A, 50, Y), kDragBack);
  EXPECT_EQ(ScreenAt(A, 3, Y + 3), kDragBack);
  EXPECT_EQ(GetCursor(), Cursor(crNoDrop));

  // The last place: the upper halves only.
  H.MoveTo(Gap(A, 3));
  Y = MarkY(A, 3);
  EXPECT_EQ(A->DragPlace(), 3);
  EXPECT_EQ(ScreenAt(A, 50, Y), kMarkColor);
  EXPECT_EQ(ScreenAt(A, 3, Y - 3), kMarkColor);
  EXPECT_EQ(ScreenAt(A, 3, Y + 3), kDragBack);

  // The first place: at the top row, the lower halves only.
  H.MoveTo(Gap(A, 0));
  EXPECT_EQ(A->DragPlace(), 0);
  EXPECT_EQ(ScreenAt(A, 50, 0), kMarkColor);
  EXPECT_EQ(ScreenAt(A, 3, 3), kMarkColor);
  EXPECT_EQ(ScreenAt(A, 50, MarkY(A, 3)), kDragBack) << "the old mark is gone";

  // A new colour shows at once on the running drag's mark.
  A->SetDragPlaceColor(clYellow);
  H.ProcessMessages();
  EXPECT_EQ(ScreenAt(A, 50, 0), clYellow);

  H.Release();
  H.ProcessMessages();
  EXPECT_EQ(ScreenAt(A, 50, 0), kDragBack);
  EXPECT_EQ(ScreenAt(A, 3, 3), kDragBack);
}

// Ctrl at the start copies; pressing or releasing it during the drag switches the cursor at
// once, and the state at the release decides.
TEST_F(VertListDragTest, CtrlSwitchesBetweenMoveAndCopy) {
  StartDrag(A, 0);
  H.MoveTo(Gap(A, 3));
  EXPECT_EQ(GetCursor(), Cursor(100));
  H.KeyDown(VK_CONTROL);
  EXPECT_EQ(GetCursor(), Cursor(101));
  H.KeyUp(VK_CONTROL);
  EXPECT_EQ(GetCursor(), Cursor(100));
  H.KeyDown(VK_CONTROL);
  H.Release();
  H.KeyUp(VK_CONTROL);
  EXPECT_EQ(Captions(A), (TCaptions{"A0", "A1", "A2", "A0"}));
  EXPECT_NE(GetCursor(), Cursor(101)) << "the cursor from before the drag is back";
}

// ---- between lists

// A moved item keeps its file, parameters and click handler, a copy takes them over; the
// source keeps a copied item and loses a moved one; both lists stand laid out afterwards.
TEST_F(VertListDragTest, ADropOnAnotherListMovesOrCopiesTheItem) {
  for (bool Copy : {false, true}) {
    SCOPED_TRACE(Copy ? "copy" : "move");
    while (B->Items()->Count() > 2)
      Item(B, 1)->Delete();
    std::vector<std::string> Clicked;
    TVXVertListItem* Dragged = Item(A, 0);
    Dragged->SetFileName("/home/user/report.txt");
    Dragged->SetParameters("--page 2");
    Dragged->OnClick() = [&](TObject*) { Clicked.push_back("report"); };
    const TRect FirstTop = Bounds(A, 0);
    const TCaptions Before = Captions(A);

    if (Copy)
      H.KeyDown(VK_CONTROL);
    StartDrag(A, 0);
    H.MoveTo(Gap(B, 1));
    EXPECT_EQ(B->DragPlace(), 1);
    EXPECT_EQ(A->DragPlace(), -1);
    EXPECT_EQ(ScreenAt(B, 50, MarkY(B, 1)), kMarkColor);
    EXPECT_EQ(GetCursor(), Cursor(Copy ? 101 : 100));
    H.Release();
    if (Copy)
      H.KeyUp(VK_CONTROL);
    H.ProcessMessages();

    ASSERT_EQ(B->Items()->Count(), 3);
    EXPECT_EQ(Item(B, 1)->Caption(), Before[0]);
    EXPECT_EQ(Item(B, 1)->FileName(), "/home/user/report.txt");
    EXPECT_EQ(Item(B, 1)->Parameters(), "--page 2");
    Item(B, 1)->DoClick();
    EXPECT_EQ(Clicked, TCaptions{"report"});
    EXPECT_EQ(B->DragPlace(), -1);
    EXPECT_EQ(ScreenAt(B, 50, MarkY(B, 1)), kDragBack) << "no mark after the drop";
    // The target's column: each item one equal gap below the one before.
    const int Gap01 = Bounds(B, 1).Top - Bounds(B, 0).Bottom;
    EXPECT_EQ(Bounds(B, 2).Top - Bounds(B, 1).Bottom, Gap01);
    EXPECT_GT(Gap01, 0);
    if (Copy) {
      EXPECT_EQ(Captions(A), Before);
      EXPECT_EQ(Item(A, 0)->FileName(), "/home/user/report.txt");
    } else {
      EXPECT_EQ(Captions(A), (TCaptions{Before[1], Before[2]}));
      // The source closed the hole: its new first item stands where the moved one stood.
      EXPECT_EQ(Bounds(A, 0), FirstTop);
    }
  }
}

// Moving the last item out leaves an empty list; dropping into an empty list lands at place 0.
TEST_F(VertListDragTest, TheLastItemMovesIntoAnEmptyList) {
  while (B->Items()->Count() > 0)
    Item(B, 0)->Delete();
  while (A->Items()->Count() > 1)
    Item(A, 1)->Delete();
  const int Top = Bounds(A, 0).Top;
  StartDrag(A, 0);
  H.MoveTo(TFormHarness::At(B, 50, 100));
  EXPECT_EQ(B->DragPlace(), 0);
  EXPECT_EQ(ScreenAt(B, 50, 0), kMarkColor);
  H.Release();
  EXPECT_EQ(A->Items()->Count(), 0);
  EXPECT_EQ(Captions(B), TCaptions{"A0"});
  EXPECT_EQ(Bounds(B, 0).Top, Top) << "laid out at the top";
}

// A list with DragEnabled off refuses the drop; a source with it off drags but drops nothing.
TEST_F(VertListDragTest, DragEnabledOffRefusesOrDropsNothing) {
  B->SetDragEnabled(false);
  StartDrag(A, 0);
  H.MoveTo(Gap(B, 1));
  EXPECT_EQ(GetCursor(), Cursor(crNoDrop));
  EXPECT_EQ(B->DragPlace(), -1);
  H.Release();
  EXPECT_EQ(Captions(A), (TCaptions{"A0", "A1", "A2"}));
  EXPECT_EQ(Captions(B), (TCaptions{"B0", "B1"}));

  B->SetDragEnabled(true);
  A->SetDragEnabled(false);
  StartDrag(A, 0);
  H.MoveTo(Gap(B, 1));
  H.Release();
  EXPECT_EQ(Captions(A), (TCaptions{"A0", "A1", "A2"}));
  EXPECT_EQ(Captions(B), (TCaptions{"B0", "B1"}));
}

// The target's OnDragOver can refuse any drop: the mark goes and the cursor shows no-drop. When
// it accepts again over the same gap, the mark comes back.
TEST_F(VertListDragTest, OnDragOverRefusesAndAcceptsAgain) {
  bool Allow = true;
  B->OnDragOver = [&](TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
    Accept = Allow && Source == A;
  };
  StartDrag(A, 0);
  const TPoint P = Gap(B, 1);
  H.MoveTo(P);
  EXPECT_EQ(ScreenAt(B, 50, MarkY(B, 1)), kMarkColor);
  Allow = false;
  H.MoveTo({P.X + 1, P.Y});
  EXPECT_EQ(ScreenAt(B, 50, MarkY(B, 1)), kDragBack);
  EXPECT_EQ(GetCursor(), Cursor(crNoDrop));
  Allow = true;
  H.MoveTo({P.X + 2, P.Y});
  EXPECT_EQ(B->DragPlace(), 1);
  EXPECT_EQ(ScreenAt(B, 50, MarkY(B, 1)), kMarkColor);
  EXPECT_EQ(GetCursor(), Cursor(100));
  Allow = false;
  H.MoveTo({P.X + 1, P.Y});
  H.Release();
  EXPECT_EQ(Captions(B), (TCaptions{"B0", "B1"}));
  EXPECT_EQ(Captions(A), (TCaptions{"A0", "A1", "A2"}));
}

// The list's own drag finds a group bar under the cursor and asks it like any target: resting
// on a group's button for 500 ms opens that group; the bar takes no item.
TEST_F(VertListDragTest, ADragRestingOnAGroupButtonOpensTheGroup) {
  auto* Bar = new TVXGroupBar(Form);
  Bar->SetParent(Form);
  Bar->SetBounds(270, 10, 120, 200);
  for (int I = 0; I < 3; ++I)
    Bar->NewGroup();
  Bar->SetFrequency(0);
  Bar->SetActiveGroupIndex(0);
  H.ProcessMessages();
  const TRect Button = Bar->GetButtonRect(2);
  StartDrag(A, 0);
  H.MoveTo(
      TFormHarness::At(Bar, (Button.Left + Button.Right) / 2, (Button.Top + Button.Bottom) / 2));
  H.Advance(499);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
  H.Advance(1);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  H.Release();
  EXPECT_EQ(Captions(A), (TCaptions{"A0", "A1", "A2"}));
}

// A drag of the host's drag manager from another control shows the mark only where the list's
// OnDragOver accepts it; the drop fires OnDragDrop and inserts no item.
TEST_F(VertListDragTest, TheHostsDragsShowTheMarkWhereOnDragOverAccepts) {
  auto* Source = new TEdit(Form);
  Source->SetParent(Form);
  Source->SetBounds(270, 10, 60, 20);
  H.ProcessMessages();
  int Drops = 0;
  B->OnDragDrop = [&](TObject*, TObject* From, int, int) { Drops += From == Source ? 1 : 100; };
  Source->BeginDrag(true);
  H.MoveTo(Gap(B, 1));
  EXPECT_EQ(B->DragPlace(), -1) << "no OnDragOver: refused";
  EXPECT_EQ(ScreenAt(B, 50, MarkY(B, 1)), kDragBack);
  H.Release();
  EXPECT_EQ(Drops, 0);

  B->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
  Source->BeginDrag(true);
  H.MoveTo(Gap(B, 1));
  EXPECT_EQ(B->DragPlace(), 1);
  EXPECT_EQ(ScreenAt(B, 50, MarkY(B, 1)), kMarkColor);
  H.Release();
  H.ProcessMessages();
  EXPECT_EQ(Drops, 1);
  EXPECT_EQ(Captions(B), (TCaptions{"B0", "B1"}));
  // No list's end of drag follows to take the place away: a later paint shows no mark either.
  EXPECT_EQ(B->DragPlace(), -1);
  B->Repaint();
  H.ProcessMessages();
  EXPECT_EQ(ScreenAt(B, 50, MarkY(B, 1)), kDragBack);
}

// ---- cancelling

// Every way of cancelling leaves both lists as they were: no mark, the cursor of before the drag,
// no click and no selection at the release. The Esc that cancels reaches no window; the hook
// that swallowed it is gone afterwards, so the next Esc does.
TEST_F(VertListDragTest, CancellingLeavesEverythingAsItWas) {
  const struct {
    const char* What;
    std::function<void()> Cancel;
  } Cases[] = {
      {"Esc", [this] { H.Key(VK_ESCAPE); }},
      {"right press", [this] { H.Click(GetCursorPos(), TRawButton::Right); }},
      {"cancel mode", [this] { A->Perform(WM_CANCELMODE); }},
      {"deactivation", [this] { H.SetAppActive(false); }},
      {"dragging switched off", [this] { A->SetDragEnabled(false); }},
  };
  std::vector<uint16_t> Keys;
  A->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) { Keys.push_back(Key); };
  int Clicks = 0;
  A->OnButtonClick = [&](TObject*, TListItem*) { ++Clicks; };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    A->SetDragEnabled(true);
    H.SetAppActive(true);
    H.MoveTo(TFormHarness::At(Form, 300, 300));
    const HCURSOR Shown = GetCursor();
    StartDrag(A, 0);
    H.MoveTo(Gap(B, 1));
    ASSERT_EQ(ScreenAt(B, 50, MarkY(B, 1)), kMarkColor);
    Keys.clear();
    C.Cancel();
    H.Release();
    H.ProcessMessages();
    EXPECT_EQ(Captions(A), (TCaptions{"A0", "A1", "A2"}));
    EXPECT_EQ(Captions(B), (TCaptions{"B0", "B1"}));
    EXPECT_EQ(B->DragPlace(), -1);
    EXPECT_EQ(ScreenAt(B, 50, MarkY(B, 1)), kDragBack);
    EXPECT_EQ(GetCursor(), Shown);
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(A->GetSelectedItem(), nullptr);
    EXPECT_TRUE(Keys.empty()) << "the cancelling Esc reached the list";
    H.SetAppActive(true);
    A->SetFocus();
    H.Key(VK_ESCAPE);
    EXPECT_EQ(Keys, std::vector<uint16_t>{VK_ESCAPE}) << "Esc after the drag";
  }
}

// A list freed during a drag leaves nothing behind: the source forgets a freed target, and a
// freed source takes its keyboard hook with it.
TEST_F(VertListDragTest, AListFreedDuringADragIsForgotten) {
  StartDrag(A, 0);
  H.MoveTo(Gap(B, 1));
  delete B;
  H.MoveTo(TFormHarness::At(Form, 300, 300));
  H.Release();
  EXPECT_EQ(Captions(A), (TCaptions{"A0", "A1", "A2"}));

  std::vector<uint16_t> Keys;
  Form->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) { Keys.push_back(Key); };
  StartDrag(A, 1);
  delete A;
  H.Release();
  Form->SetFocus();
  H.Key(VK_ESCAPE);
  EXPECT_EQ(Keys, std::vector<uint16_t>{VK_ESCAPE}) << "no hook left to swallow it";
}

// ---- automatic scrolling

// Resting within 10 px of the bottom edge scrolls one item every 200 ms while items lie below;
// the mark keeps to the gap under the cursor; moving away from the edge stops it.
TEST_F(VertListDragTest, RestingNearTheBottomEdgeScrollsOnTheClock) {
  for (int I = 3; I < 9; ++I)
    Add(A, "A" + std::to_string(I));
  H.ProcessMessages();
  ASSERT_TRUE(A->IsScrollDown());
  StartDrag(A, 0);
  const int Pitch = Bounds(A, 1).Top - Bounds(A, 0).Top;
  H.MoveTo(TFormHarness::At(A, 50, 195));
  EXPECT_EQ(A->Origin().Y, 0);
  H.Advance(199);
  EXPECT_EQ(A->Origin().Y, 0);
  H.Advance(1);
  EXPECT_EQ(A->Origin().Y, Pitch);
  H.Advance(200);
  EXPECT_EQ(A->Origin().Y, 2 * Pitch);
  // Back in the middle: no more steps.
  H.MoveTo(Gap(A, 4));
  const int Scrolled = A->Origin().Y;
  H.Advance(1000);
  EXPECT_EQ(A->Origin().Y, Scrolled);
  EXPECT_EQ(A->DragPlace(), 4);
  EXPECT_EQ(ScreenAt(A, 50, MarkY(A, 4)), kMarkColor);
  H.Release();
  EXPECT_EQ(Item(A, 3)->Caption(), "A0");
}

// Leaving the list sideways while in its edge zone stops the scrolling: the cursor is no longer
// over the list.
TEST_F(VertListDragTest, LeavingTheListSidewaysStopsTheScrolling) {
  for (int I = 3; I < 9; ++I)
    Add(A, "A" + std::to_string(I));
  H.ProcessMessages();
  StartDrag(A, 0);
  H.MoveTo(TFormHarness::At(A, 50, 195));
  H.Advance(200);
  const int Scrolled = A->Origin().Y;
  ASSERT_GT(Scrolled, 0);
  H.MoveTo(TFormHarness::At(A, 120, 195));
  H.Advance(1000);
  EXPECT_EQ(A->Origin().Y, Scrolled);
  H.Release();
  EXPECT_EQ(Item(A, 0)->Caption(), "A0") << "no drop outside the lists";
}

}  // namespace
