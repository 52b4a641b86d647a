// The list view's view requests: origin, scrolling, ensure-visible and arranging reach a
// descendant's handlers, and the list's own answers move the items as its grid and its client
// area say.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/text.h"
#include "host/listview/probelist.h"

namespace {

using namespace host;
using hosttest::TFormHarness;
using hosttest::TProbeList;
using Strings = std::vector<std::string>;

class ListViewScrollTest : public ::testing::Test {
 protected:
  ListViewScrollTest() {
    List->SetBounds(0, 0, 200, 300);
    List->SetParent(Form);
    Large->SetSize(48, 40);
    Small->SetSize(16, 16);
    List->SetLargeImages(Large);
    List->SetSmallImages(Small);
    H.ShowForm(Form);
    List->Log.clear();
  }
  TListItem* AddItem(const std::string& Caption, TPoint At) {
    TListItem* Item = List->Items()->Add();
    Item->SetCaption(Caption);
    Item->SetPosition(At);
    return Item;
  }
  int LineHeight() {
    auto DC = CreateCompatibleDC(nullptr);
    DC->SetFont(List->Font()->Desc());
    return GetTextMetrics(DC.get()).tmHeight;
  }
  // The scroll requests the list sent.
  Strings Scrolls() const {
    Strings Out;
    for (const std::string& Line : List->Log) {
      if (Line.starts_with("scroll"))
        Out.push_back(Line);
    }
    return Out;
  }

  TFormHarness H;
  TForm* Form = H.NewForm(Rect(0, 0, 400, 400));
  TProbeList* List = new TProbeList(Form);
  TImageList* Large = new TImageList(Form);
  TImageList* Small = new TImageList(Form);
};

TEST_F(ListViewScrollTest, RequestsReachTheDescendant) {
  AddItem("Inbox", {0, 0});
  TListItem* Item = AddItem("Outbox", {0, 60});
  List->Log.clear();
  Item->MakeVisible(true);
  Item->MakeVisible(false);
  List->Scroll(3, -4);
  EXPECT_EQ(List->ViewOrigin(), Point(3, -4));
  EXPECT_EQ(List->Log,
            (Strings{"ensurevisible 1 1", "ensurevisible 1 0", "scroll 3 -4", "origin"}));
  List->OwnOrigin = true;
  EXPECT_EQ(List->ViewOrigin(), Point(7, 9));
  struct Case {
    TListArrangement Code;
    uint32_t Sent;
  } Cases[] = {{arAlignBottom, LVA_ALIGNBOTTOM}, {arAlignLeft, LVA_ALIGNLEFT},
               {arAlignRight, LVA_ALIGNRIGHT},   {arAlignTop, LVA_ALIGNTOP},
               {arDefault, LVA_DEFAULT},         {arSnapToGrid, LVA_SNAPTOGRID}};
  for (const Case& C : Cases) {
    List->Log.clear();
    List->Arrange(C.Code);
    ASSERT_FALSE(List->Log.empty());
    EXPECT_EQ(List->Log.front(), "arrange " + std::to_string(C.Sent));
  }
}

// Scrolling moves every item the other way and the origin with the scroll; scrolling back
// restores both, and a caption edit under way ends without storing its text.
TEST_F(ListViewScrollTest, ScrollMovesItemsAndOrigin) {
  EXPECT_EQ(List->ViewOrigin(), Point(0, 0));
  TListItem* First = AddItem("Inbox", {10, 20});
  TListItem* Second = AddItem("Outbox", {-5, 200});
  ASSERT_TRUE(First->EditCaption());
  List->Scroll(5, 20);
  EXPECT_FALSE(List->IsEditing());
  EXPECT_EQ(First->Caption(), "Inbox");
  EXPECT_EQ(First->Position(), Point(5, 0));
  EXPECT_EQ(Second->Position(), Point(-10, 180));
  EXPECT_EQ(First->DisplayRect(drIcon).TopLeft(), Point(5, 0));
  EXPECT_EQ(List->ViewOrigin(), Point(5, 20));
  EXPECT_EQ(List->Perform(LVM_SCROLL, -5, -20), 1);
  EXPECT_EQ(First->Position(), Point(10, 20));
  EXPECT_EQ(Second->Position(), Point(-5, 200));
  EXPECT_EQ(List->ViewOrigin(), Point(0, 0));
  EXPECT_EQ(List->Perform(LVM_GETORIGIN, 0, 0), 0);
}

// Amounts beyond the 32-bit range hold positions and origin at its ends.
TEST_F(ListViewScrollTest, HugeScrollsStayInsideTheRange) {
  TListItem* Item = AddItem("Inbox", {10, 20});
  List->Scroll(INT32_MAX, INT32_MIN);
  EXPECT_EQ(Item->Position(), Point(10 - INT32_MAX, INT32_MAX));
  List->Perform(LVM_SCROLL, INTPTR_MAX, INTPTR_MIN);
  EXPECT_EQ(Item->Position(), Point(INT32_MIN, INT32_MAX));
  EXPECT_EQ(List->ViewOrigin(), Point(INT32_MAX, INT32_MIN));
}

// Positions set between scrolls read back as set, and every later scroll moves each item by the
// amount, held at the range's ends item by item, also once an item stands at an end.
TEST_F(ListViewScrollTest, PositionsSetBetweenScrollsMoveWithTheView) {
  TListItem* A = AddItem("Inbox", {0, 0});
  TListItem* B = AddItem("Outbox", {0, 0});
  List->Scroll(0, INT32_MAX);
  EXPECT_EQ(A->Position(), Point(0, INT32_MIN + 1));
  B->SetPosition({3, INT32_MAX});
  TPoint Asked;
  List->Perform(LVM_GETITEMPOSITION, 1, reinterpret_cast<intptr_t>(&Asked));
  EXPECT_EQ(Asked, Point(3, INT32_MAX));
  struct Case {
    int DY;
    int AY, BY;
  } const Cases[] = {
      {-10, INT32_MIN + 11, INT32_MAX},
      {5, INT32_MIN + 6, INT32_MAX - 5},
      {20, INT32_MIN, INT32_MAX - 25},
      {-1, INT32_MIN + 1, INT32_MAX - 24},
  };
  for (const Case& C : Cases) {
    List->Scroll(0, C.DY);
    EXPECT_EQ(A->Position(), Point(0, C.AY)) << C.DY;
    EXPECT_EQ(B->Position(), Point(3, C.BY)) << C.DY;
  }
  B->SetTop(40);
  List->Scroll(0, 30);
  EXPECT_EQ(B->Position(), Point(3, 10));
  EXPECT_EQ(List->GetItemAt(B->DisplayRect(drLabel).Left + 1, B->DisplayRect(drLabel).Top + 1), B);
}

// Ensure-visible scrolls by the least amounts that show the item, through the scroll request.
TEST_F(ListViewScrollTest, EnsureVisibleScrollsTheLeastAmount) {
  TListItem* Item = AddItem("Inbox", {0, 0});
  const TRect B0 = Item->DisplayRect(drBounds);
  const int W = List->ClientWidth();
  const int Ht = List->ClientHeight();
  const int Bh = B0.Height();
  const int Bw = B0.Width();
  ASSERT_LT(Bh + 20, Ht);
  struct Case {
    const char* What;
    TPoint At;  // the bounds' top-left corner
    bool Partial;
    int DX, DY;
  } Cases[] = {
      {"inside", {10, 10}, false, 0, 0},
      {"7 below the bottom", {10, Ht - Bh + 7}, false, 0, 7},
      {"7 below the bottom, partial", {10, Ht - Bh + 7}, true, 0, 0},
      {"just under the bottom, partial", {10, Ht}, true, 0, Bh},
      {"10 above the top", {10, -10}, false, 0, -10},
      {"10 above the top, partial", {10, -10}, true, 0, 0},
      {"far above the top, partial", {10, -Bh - 50}, true, 0, -Bh - 50},
      {"3 beyond the right edge", {W - Bw + 3, 10}, false, 3, 0},
      {"beyond the left and the bottom", {-4, Ht + 30}, false, -4, 30 + Bh},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    List->Scroll(-List->ViewOrigin().X, -List->ViewOrigin().Y);
    Item->SetPosition({C.At.X - (B0.Left), C.At.Y - (B0.Top)});
    List->Log.clear();
    Item->MakeVisible(C.Partial);
    Strings Expected;
    if (C.DX != 0 || C.DY != 0)
      Expected.push_back("scroll " + std::to_string(C.DX) + " " + std::to_string(C.DY));
    EXPECT_EQ(Scrolls(), Expected);
    EXPECT_EQ(Item->DisplayRect(drBounds).TopLeft(), Point(C.At.X - C.DX, C.At.Y - C.DY));
  }
  EXPECT_EQ(List->Perform(LVM_ENSUREVISIBLE, 1, 0), 0);
  EXPECT_EQ(List->Perform(LVM_ENSUREVISIBLE, -1, 0), 0);
  EXPECT_EQ(List->Perform(LVM_ENSUREVISIBLE, intptr_t{1} << 32, 0), 0);
}

// An item taller than the client area shows its top.
TEST_F(ListViewScrollTest, EnsureVisibleOfATallItemShowsItsTop) {
  TListItem* Item = AddItem("Inbox", {0, 100});
  List->SetHeight(Item->DisplayRect(drBounds).Height() / 2 +
                  (List->Height() - List->ClientHeight()));
  Item->MakeVisible(false);
  EXPECT_EQ(Item->DisplayRect(drBounds).Top, 0);
  EXPECT_EQ(List->ViewOrigin(), Point(0, 100));
}

// Large icons: columns max(widest bounds, 72) + 4 wide, rows the tallest bounds + 4 high, each
// icon cell centred in its column and each bounds top 2 below its row's top.
TEST_F(ListViewScrollTest, ArrangeFillsRowsOrColumnsOfTheGrid) {
  const int L = LineHeight();
  std::vector<TListItem*> Items;
  for (int I = 0; I < 5; ++I)
    Items.push_back(AddItem(std::string(1, static_cast<char>('A' + I)), {300, 300 + I}));
  const int Column = 72 + 4;
  const int Row = 44 + L + 2 + 4;
  const int PerRow = List->ClientWidth() / Column;
  const int PerColumn = List->ClientHeight() / Row;
  ASSERT_GE(PerRow, 2);
  ASSERT_GE(PerColumn, 2);
  ASSERT_LT(PerColumn, 5);
  struct Case {
    const char* What;
    TListArrangement Code;
    TIconArrangement Style;
    bool Rows;
  } Cases[] = {
      {"align top", arAlignTop, iaLeft, true},
      {"align left", arAlignLeft, iaTop, false},
      {"default, iaTop", arDefault, iaTop, true},
      {"default, iaLeft", arDefault, iaLeft, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    List->IconOptions()->SetArrangement(C.Style);
    for (TListItem* Item : Items)
      Item->SetPosition({300, 300});
    EXPECT_EQ(List->Perform(LVM_ARRANGE, C.Code == arDefault    ? LVA_DEFAULT
                                         : C.Code == arAlignTop ? LVA_ALIGNTOP
                                                                : LVA_ALIGNLEFT),
              1);
    for (TListItem* Item : Items) {
      int I = Item->Index();
      int Col = C.Rows ? I % PerRow : I / PerColumn;
      int R = C.Rows ? I / PerRow : I % PerColumn;
      EXPECT_EQ(Item->DisplayRect(drIcon).Left, Col * Column + (Column - 52) / 2) << I;
      EXPECT_EQ(Item->DisplayRect(drBounds).Top, R * Row + 2) << I;
    }
  }
}

// Small icons: the bounds' left edge 2 right of the column's left, the grid taken from the
// content's corner, so a scrolled list arranges its items out of view too.
TEST_F(ListViewScrollTest, ArrangeSmallIconsInAScrolledList) {
  List->SetViewStyle(vsSmallIcon);
  TListItem* Wide = AddItem("A rather wide caption", {0, 0});
  TListItem* Next = AddItem("B", {0, 0});
  const TRect B = Wide->DisplayRect(drBounds);
  List->Scroll(0, 30);
  List->Arrange(arAlignLeft);
  const int Row = B.Height() + 4;
  EXPECT_EQ(Wide->DisplayRect(drBounds).TopLeft(), Point(2, 2 - 30));
  EXPECT_EQ(Next->DisplayRect(drBounds).TopLeft(), Point(2, Row + 2 - 30));
  List->Arrange(arAlignTop);
  EXPECT_EQ(Next->DisplayRect(drBounds).TopLeft(), List->ClientWidth() >= 2 * (B.Width() + 4)
                                                       ? Point(B.Width() + 4 + 2, 2 - 30)
                                                       : Point(2, Row + 2 - 30));
}

// Snapping moves each item into the cell that holds its bounds' centre, and a second snap
// changes nothing.
TEST_F(ListViewScrollTest, SnapToGridTakesTheCellOfTheCentre) {
  const int L = LineHeight();
  const int Column = 76;
  const int Row = 44 + L + 2 + 4;
  TListItem* Item = AddItem("A", {0, 0});
  const TRect B = Item->DisplayRect(drBounds);
  struct Case {
    TPoint Centre;
    int Col, R;
  } Cases[] = {
      {{Column + 5, Row * 2 - 1}, 1, 1},
      {{Column - 1, Row}, 0, 1},
      {{-40, -40}, 0, 0},
  };
  for (const Case& C : Cases) {
    Item->SetPosition({C.Centre.X - B.Width() / 2 - (B.Left), C.Centre.Y - B.Height() / 2});
    ASSERT_EQ((Item->DisplayRect(drBounds).Top + Item->DisplayRect(drBounds).Bottom) / 2,
              C.Centre.Y);
    List->Arrange(arSnapToGrid);
    TRect Icon = Item->DisplayRect(drIcon);
    EXPECT_EQ(Icon.Left, C.Col * Column + (Column - 52) / 2) << C.Centre.X;
    EXPECT_EQ(Item->DisplayRect(drBounds).Top, C.R * Row + 2) << C.Centre.Y;
    List->Arrange(arSnapToGrid);
    EXPECT_EQ(Item->DisplayRect(drIcon), Icon);
  }
}

// The codes the list does not arrange by, and the views it does not arrange, move nothing.
TEST_F(ListViewScrollTest, ArrangeRefusesOtherCodesAndViews) {
  TListItem* Item = AddItem("Inbox", {33, 44});
  for (uint32_t Code : {uint32_t{LVA_ALIGNRIGHT}, uint32_t{LVA_ALIGNBOTTOM}, uint32_t{9}})
    EXPECT_EQ(List->Perform(LVM_ARRANGE, Code), 0) << Code;
  List->SetViewStyle(vsReport);
  EXPECT_EQ(List->Perform(LVM_ARRANGE, LVA_ALIGNTOP), 0);
  EXPECT_EQ(Item->Position(), Point(33, 44));
}

}  // namespace
