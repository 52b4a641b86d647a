// The vertical item list's view requests (origin, ensure-visible, arrange, scroll with its
// events) and every event that starts a layout pass, counted through the item-position requests
// a pass sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/imagelist.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;
using Strings = std::vector<std::string>;

// Counts the layout passes: each one sets the position of item 0.
class TCountingVertList : public TVXVertListView {
  HOST_CLASS(TCountingVertList, TVXVertListView)
 public:
  using TVXVertListView::TVXVertListView;
  int Passes = 0;
  void AddInternalChange(int Delta) { FInternalChangeCount += Delta; }

 protected:
  HOST_MESSAGE(LVM_SETITEMPOSITION32, LVMSetItemPosition32)
};

HOST_IMPLEMENT_CLASS(TCountingVertList)

void TCountingVertList::LVMSetItemPosition32(TMessage& Message) {
  if (Message.WParam == 0)
    ++Passes;
  HOST_INHERITED_MESSAGE(Message);
}

class VertListRequestsTest : public ::testing::Test {
 protected:
  VertListRequestsTest() {
    InitVxOutBar();
    H.ShowForm(Form);
    List = NewList();
  }

  // A list with a client area of 100 x 200 (its sunken edge takes 2 px on each side).
  TCountingVertList* NewList() {
    auto* L = new TCountingVertList(Form);
    L->SetParent(Form);
    L->SetBounds(10, 10, 104, 204);
    return L;
  }
  void AddItems(int Count) {
    for (int I = 0; I < Count; ++I)
      List->Items()->Add()->SetCaption("Item " + std::to_string(I));
  }
  void SetClientHeight(int Height) {
    List->SetHeight(Height + 4);
    ASSERT_EQ(List->ClientHeight(), Height);
  }
  TListItem* Item(int Index) { return List->Items()->Item(Index); }
  TRect Bounds(int Index) { return Item(Index)->DisplayRect(drBounds); }
  // Every item's bounds top in the column, one pitch apart from content y 5.
  void ExpectColumn() {
    int Y = 5 - List->Origin().Y;
    for (int I = 0; I < List->Items()->Count(); ++I) {
      EXPECT_EQ(Bounds(I).Top, Y) << "item " << I;
      Y += Bounds(I).Height() + 10;
    }
  }

  hosttest::TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 500));
  TCountingVertList* List = nullptr;
};

// Ensure-visible scrolls only an item that is not visible (in the sense of the partial flag):
// one above the top margin until its bounds top is at 5, one below by its overshoot (bottom + 5
// past the client bottom) rounded up to whole pitches.
TEST_F(VertListRequestsTest, EnsureVisibleScrollsByWholePitches) {
  AddItems(10);
  const int H0 = Bounds(0).Height();
  const int P = H0 + 10;
  struct Case {
    const char* What;
    int Height;    // client height
    int Scrolled;  // origin before the request
    int Index;
    bool Partial;
    int Origin;  // origin after
  } Cases[] = {
      {"3 px below the bottom", 5 + 3 * P + H0 - 3, 0, 3, false, P},
      {"3 px below the bottom, partial", 5 + 3 * P + H0 - 3, 0, 3, true, P},
      {"bottom 2 px above the client bottom", 5 + 3 * P + H0 + 2, 0, 3, false, P},
      {"bottom 2 px above the client bottom, partial", 5 + 3 * P + H0 + 2, 0, 3, true, 0},
      {"fully visible", 200, 0, 1, false, 0},
      {"far below: overshoot rounded up", 200, 0, 9, false,
       (P + (5 + 9 * P + H0 + 5 - 200) - 1) / P * P},
      {"above the top margin", 200, 2 * P + 7, 1, false, P},
      {"above the top margin, partial", 200, 2 * P + 7, 1, true, P},
      {"1 px above the top margin", 200, P + 1, 1, true, P},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    SetClientHeight(C.Height);
    List->Scroll(0, C.Scrolled - List->Origin().Y);
    ASSERT_EQ(List->Origin().Y, C.Scrolled);
    EXPECT_EQ(List->Perform(LVM_ENSUREVISIBLE, C.Index, C.Partial ? 1 : 0), 1);
    EXPECT_EQ(List->Origin(), Point(0, C.Origin));
    ExpectColumn();
    EXPECT_TRUE(List->IsVisible(Item(C.Index), C.Partial));
  }
  // Item 1 brought down from above stands at the top margin.
  List->Scroll(0, 2 * P + 7 - List->Origin().Y);
  Item(1)->MakeVisible(false);
  EXPECT_EQ(Bounds(1).Top, 5);
}

TEST_F(VertListRequestsTest, EnsureVisibleWithoutHeightOrItemDoesNothing) {
  AddItems(5);
  List->SetHeight(4);
  ASSERT_EQ(List->ClientHeight(), 0);
  EXPECT_EQ(List->Perform(LVM_ENSUREVISIBLE, 4, 0), 0);
  EXPECT_EQ(List->Origin(), Point(0, 0));
  SetClientHeight(50);
  EXPECT_EQ(List->Perform(LVM_ENSUREVISIBLE, 5, 0), 0);
  EXPECT_EQ(List->Perform(LVM_ENSUREVISIBLE, -1, 0), 0);
  EXPECT_EQ(List->Perform(LVM_ENSUREVISIBLE, intptr_t{1} << 32, 0), 0);
  EXPECT_EQ(List->Origin(), Point(0, 0));
}

// Inside BeginUpdate no insertion has laid out; ensure-visible lays out first, so it scrolls by
// the item's true place.
TEST_F(VertListRequestsTest, EnsureVisibleWhileRedrawIsOffLaysOutFirst) {
  List->Items()->BeginUpdate();
  AddItems(10);
  ASSERT_EQ(Item(9)->Top(), 0);
  Item(9)->MakeVisible(false);
  EXPECT_GT(List->Origin().Y, 0);
  EXPECT_TRUE(List->IsVisible(Item(9), false));
  ExpectColumn();
  List->Items()->EndUpdate();
  ExpectColumn();
}

TEST_F(VertListRequestsTest, OriginAnswersTheScrollOffset) {
  AddItems(3);
  TPoint P{-1, -1};
  EXPECT_EQ(List->Perform(LVM_GETORIGIN, 0, reinterpret_cast<intptr_t>(&P)), 1);
  EXPECT_EQ(P, Point(0, 0));
  List->Scroll(2, 37);
  EXPECT_EQ(List->ViewOrigin(), Point(2, 37));
  EXPECT_EQ(List->Origin(), Point(2, 37));
  EXPECT_EQ(List->Perform(LVM_GETORIGIN, 0, 0), 0);
  // A new view style scrolls back to the top.
  List->SetViewStyle(vsSmallIcon);
  EXPECT_EQ(List->ViewOrigin(), Point(0, 0));
  ExpectColumn();
}

// Arrange is a layout pass whatever the code, the codes the host refuses among them.
TEST_F(VertListRequestsTest, ArrangeLaysOutWithAnyCode) {
  AddItems(3);
  for (uint32_t Code :
       {uint32_t{LVA_DEFAULT}, uint32_t{LVA_SNAPTOGRID}, uint32_t{LVA_ALIGNRIGHT}}) {
    SCOPED_TRACE(Code);
    for (int I = 0; I < 3; ++I)
      Item(I)->SetPosition({70, 300});
    EXPECT_EQ(List->Perform(LVM_ARRANGE, Code), 1);
    ExpectColumn();
  }
}

// A scroll: OnBeforeScroll sees the items unmoved and the edit still open, OnAfterScroll sees
// them moved, the origin moved and the edit cancelled with its caption unchanged.
TEST_F(VertListRequestsTest, ScrollMovesItemsAndOriginBetweenItsEvents) {
  AddItems(4);
  Strings Log;
  auto Record = [&](const char* When) {
    Log.push_back(std::string(When) + " " + std::to_string(Item(1)->Left()) + "," +
                  std::to_string(Item(1)->Top()) + " origin " + std::to_string(List->Origin().X) +
                  "," + std::to_string(List->Origin().Y) + (List->IsEditing() ? " editing" : ""));
  };
  List->OnBeforeScroll = [&](TObject* Sender) {
    EXPECT_EQ(Sender, List);
    Record("before");
  };
  List->OnAfterScroll = [&](TObject* Sender) {
    EXPECT_EQ(Sender, List);
    Record("after");
  };
  const TPoint At = Item(1)->Position();
  const TRect Icon = Item(1)->DisplayRect(drIcon);
  ASSERT_TRUE(Item(2)->EditCaption());
  ASSERT_TRUE(List->IsEditing());
  EXPECT_EQ(List->Perform(LVM_SCROLL, 3, 25), 1);
  auto Text = [](TPoint P, TPoint O) {
    return std::to_string(P.X) + "," + std::to_string(P.Y) + " origin " + std::to_string(O.X) +
           "," + std::to_string(O.Y);
  };
  EXPECT_EQ(Log, (Strings{"before " + Text(At, {0, 0}) + " editing",
                          "after " + Text({At.X - 3, At.Y - 25}, {3, 25})}));
  EXPECT_FALSE(List->IsEditing());
  EXPECT_EQ(Item(2)->Caption(), "Item 2");
  EXPECT_EQ(Item(1)->DisplayRect(drIcon), OffsetRect(Icon, -3, -25));
  // The hit test answers at the moved place.
  TPoint Centre{(Icon.Left + Icon.Right) / 2 - 3, (Icon.Top + Icon.Bottom) / 2 - 25};
  EXPECT_EQ(List->GetItemAt(Centre.X, Centre.Y), Item(1));
  Log.clear();
  List->Scroll(-3, -25);
  EXPECT_EQ(Log, (Strings{"before " + Text({At.X - 3, At.Y - 25}, {3, 25}),
                          "after " + Text(At, {0, 0})}));
  ExpectColumn();
}

// Amounts beyond the 32-bit range hold positions and origin at its ends.
TEST_F(VertListRequestsTest, HugeScrollsStayInsideTheRange) {
  AddItems(1);
  List->Scroll(0, INT32_MAX);
  EXPECT_EQ(Item(0)->Top(), 5 - INT32_MAX);
  List->Perform(LVM_SCROLL, INTPTR_MIN, INTPTR_MAX);
  EXPECT_EQ(Item(0)->Position(), Point(INT32_MAX, INT32_MIN));
  EXPECT_EQ(List->Origin(), Point(INT32_MIN, INT32_MAX));
}

// Each event and whether it starts a layout pass, counted from the event on. Item 0 is moved off
// its place first, so that a pass has to put it back even where the event changed nothing else.
TEST_F(VertListRequestsTest, EventsThatLayOut) {
  TImageList Images(nullptr);
  Images.SetSize(40, 40);
  struct Case {
    const char* What;
    std::function<void(TCountingVertList&)> Prepare, Act;
    int Passes;
  } Cases[] = {
      // A font that follows the parent's is taken in Loaded and lays out by itself.
      {"Loaded",
       [](auto& L) {
         L.SetParentFont(false);
         L.SetLoadingState({csLoading}, true);
       },
       [](auto& L) { L.Loaded(); }, 1},
      {"size", nullptr, [](auto& L) { L.SetWidth(L.Width() + 20); }, 1},
      {"view style", nullptr, [](auto& L) { L.SetViewStyle(vsSmallIcon); }, 1},
      {"font", nullptr, [](auto& L) { L.Font()->SetHeight(-20); }, 1},
      {"font while loading", [](auto& L) { L.SetLoadingState({csLoading}, true); },
       [](auto& L) { L.Font()->SetHeight(-20); }, 0},
      {"image list", nullptr, [&](auto& L) { L.SetLargeImages(&Images); }, 1},
      {"caption", nullptr, [](auto& L) { L.Items()->Item(1)->SetCaption("Renamed"); }, 1},
      {"image index", nullptr, [](auto& L) { L.Items()->Item(1)->SetImageIndex(3); }, 1},
      {"selection", nullptr, [](auto& L) { L.Items()->Item(1)->SetSelected(true); }, 1},
      {"caption while redraw is off", [](auto& L) { L.Items()->BeginUpdate(); },
       [](auto& L) { L.Items()->Item(1)->SetCaption("Renamed"); }, 0},
      {"insertion", nullptr, [](auto& L) { L.Items()->Add(); }, 1},
      {"insertion at the front", nullptr, [](auto& L) { L.Items()->Insert(0); }, 1},
      {"insertion during an internal change", [](auto& L) { L.AddInternalChange(1); },
       [](auto& L) { L.Items()->Add(); }, 0},
      {"insertion while redraw is off", [](auto& L) { L.Items()->BeginUpdate(); },
       [](auto& L) { L.Items()->Add(); }, 0},
      {"deletion", nullptr, [](auto& L) { L.Items()->Delete(2); }, 1},
      {"wrap line count", nullptr, [](auto& L) { L.SetWrapLineCount(2); }, 1},
      {"arrange", nullptr, [](auto& L) { L.Arrange(arDefault); }, 1},
      {"ensure-visible", nullptr, [](auto& L) { L.Items()->Item(0)->MakeVisible(false); }, 0},
      {"ensure-visible while redraw is off", [](auto& L) { L.Items()->BeginUpdate(); },
       [](auto& L) { L.Items()->Item(0)->MakeVisible(false); }, 1},
      {"redraw off", nullptr, [](auto& L) { L.Perform(WM_SETREDRAW, 0); }, 0},
      {"redraw on", [](auto& L) { L.Perform(WM_SETREDRAW, 0); },
       [](auto& L) { L.Perform(WM_SETREDRAW, 1); }, 1},
      {"redraw on, still off once more",
       [](auto& L) {
         L.Perform(WM_SETREDRAW, 0);
         L.Perform(WM_SETREDRAW, 0);
       },
       [](auto& L) { L.Perform(WM_SETREDRAW, 1); }, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TCountingVertList* L = NewList();
    for (int I = 0; I < 3; ++I)
      L->Items()->Add()->SetCaption("Item " + std::to_string(I));
    if (C.Prepare)
      C.Prepare(*L);
    TListItem* First = L->Items()->Item(0);
    First->SetPosition(Point(First->Left() + 1, First->Top()));
    L->Passes = 0;
    C.Act(*L);
    EXPECT_EQ(L->Passes, C.Passes);
    L->SetLoadingState({csLoading}, false);
    L->Free();
  }
}

// A change is told to OnChange before the pass runs.
TEST_F(VertListRequestsTest, ChangeLaysOutAfterOnChange) {
  AddItems(2);
  std::vector<int> PassesSeen;
  List->OnChange = [&](TObject*, TListItem*, TItemChange) { PassesSeen.push_back(List->Passes); };
  List->Passes = 0;
  Item(0)->SetCaption("one two three four five six seven eight nine ten");
  EXPECT_EQ(PassesSeen, std::vector<int>{0});
  EXPECT_EQ(List->Passes, 1);
  ExpectColumn();
}

// A batch of insertions and caption changes inside BeginUpdate (nested too) is laid out once, at
// the outermost EndUpdate.
TEST_F(VertListRequestsTest, BeginAndEndUpdateLayOutOnceAtTheEnd) {
  AddItems(1);
  List->Passes = 0;
  TListItems* Items = List->Items();
  Items->BeginUpdate();
  Items->BeginUpdate();
  for (int I = 0; I < 5; ++I)
    Items->Add()->SetCaption("Batch " + std::to_string(I));
  Items->EndUpdate();
  EXPECT_EQ(List->Passes, 0);
  EXPECT_EQ(Item(3)->Top(), 0);
  Items->EndUpdate();
  EXPECT_EQ(List->Passes, 1);
  ExpectColumn();
}

// A stray switch on keeps no pass back: the next batch still lays out at its end, not before.
TEST_F(VertListRequestsTest, UnmatchedRedrawOnLeavesTheLockAtZero) {
  AddItems(1);
  List->Perform(WM_SETREDRAW, 1);
  List->Perform(WM_SETREDRAW, 1);
  List->Passes = 0;
  List->Items()->BeginUpdate();
  List->Items()->Add();
  EXPECT_EQ(List->Passes, 0);
  List->Items()->EndUpdate();
  EXPECT_EQ(List->Passes, 1);
  List->Items()->Add();
  EXPECT_EQ(List->Passes, 2);
}

// Deleting from the end of a list scrolled to its end scrolls back until the last item stands at
// the top margin.
TEST_F(VertListRequestsTest, DeletingNeverLeavesTheListScrolledPastItsEnd) {
  AddItems(10);
  Item(9)->MakeVisible(false);
  const int Scrolled = List->Origin().Y;
  ASSERT_GT(Scrolled, 0);
  while (List->Items()->Count() > 1 && Item(List->Items()->Count() - 1)->Top() >= 5 &&
         List->Origin().Y == Scrolled)
    List->Items()->Delete(List->Items()->Count() - 1);
  ASSERT_LT(List->Origin().Y, Scrolled);
  EXPECT_EQ(Bounds(List->Items()->Count() - 1).Top, 5);
  ExpectColumn();
  // Deleting the first items keeps the rest in the column.
  List->Items()->Delete(0);
  ExpectColumn();
}

// While the list is being destroyed, deletions do not reach the host.
TEST_F(VertListRequestsTest, DeletionsWhileDestroyingDoNotReachTheHost) {
  AddItems(3);
  int Deletions = 0;
  List->OnDeletion = [&](TObject*, TListItem*) { ++Deletions; };
  List->Items()->Delete(0);
  ASSERT_EQ(Deletions, 1);
  List->Destroying();
  List->Items()->Delete(0);
  Item(1)->Delete();
  EXPECT_EQ(List->Items()->Count(), 2);
  EXPECT_EQ(Deletions, 1);
  List->Free();
  EXPECT_EQ(Deletions, 1);
}

}  // namespace
