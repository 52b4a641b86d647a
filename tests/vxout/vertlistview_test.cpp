// The vertical item list's geometry: its creation values, the layout pass of both views, every
// rectangle kind of an item (the caption block of the large-icon view, the icon frame, the
// frame rectangle of each selection type) and the errors of its two checked setters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/exceptions.h"
#include "host/graphics/imagelist.h"
#include "host/graphics/text.h"
#include "host/windows/window.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;

// Each test starts from an empty list in the large-icon view, on a shown form and without image
// lists. Tests add their own items, and since the layout places these by the client size, most
// expectations are either computed from the rectangles the list itself reports or rest on the
// fixed client width of 100.
class VertListViewTest : public ::testing::Test {
 protected:
  VertListViewTest() {
    InitVxOutBar();
    List = new TVXVertListView(Form);
    List->SetParent(Form);
    // A sunken client edge of 2 pixels leaves a client area of 100 x 200.
    List->SetBounds(10, 10, 104, 204);
    H.ShowForm(Form);
  }

  TListItem* Add(const std::string& Caption) {
    TListItem* Item = List->Items()->Add();
    Item->SetCaption(Caption);
    return Item;
  }

  // Measures one text line of the list's own font on a memory DC, so the caption expectations
  // follow whatever font the list has instead of a fixed pixel number.
  int LineHeight() {
    auto DC = CreateCompatibleDC(nullptr);
    DC->SetFont(List->Font()->Desc());
    return GetTextMetrics(DC.get()).tmHeight;
  }

  // The harness must stay declared before Form: members are initialised in declaration order, and
  // Form's initialiser already calls into it.
  hosttest::TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TVXVertListView* List = nullptr;
};

TEST_F(VertListViewTest, CreationValues) {
  auto Fresh = std::make_unique<TVXVertListView>(nullptr);
  EXPECT_EQ(Fresh->Width(), 100);
  EXPECT_EQ(Fresh->Height(), 200);
  EXPECT_FALSE(Fresh->IconOptions()->WrapText());
  EXPECT_FALSE(Fresh->HideSelection());
  EXPECT_EQ(Fresh->ViewStyle(), vsIcon);
  EXPECT_EQ(Fresh->WrapLineCount(), 1);
  EXPECT_EQ(Fresh->SelectionType(), stStandard);
  EXPECT_EQ(Fresh->Origin(), (TPoint{0, 0}));
  // The window style is read from the fixture's list, which has a parent and so a window, while
  // the freshly made one above has neither owner nor parent.
  auto Style = static_cast<uint32_t>(GetWindowLongPtr(List->Handle(), GWL_STYLE));
  EXPECT_EQ(Style & (LVS_NOSCROLL | LVS_ALIGNLEFT | LVS_NOLABELWRAP),
            LVS_NOSCROLL | LVS_ALIGNLEFT | LVS_NOLABELWRAP);
}

// Items put anywhere come back into one column: bounds tops from y 5, each one pitch (bounds
// height + 10) below the one before, whatever the captions' lengths.
TEST_F(VertListViewTest, LayoutPlacesItemsInOneColumn) {
  for (TViewStyle Style : {vsIcon, vsSmallIcon}) {
    SCOPED_TRACE(Style == vsIcon ? "large icons" : "small icons");
    List->Items()->Clear();
    List->SetViewStyle(Style);
    // A braced list evaluates its calls from left to right, so the captions get the indexes 0, 1
    // and 2 in the order written.
    std::vector<TListItem*> Items = {Add("Inbox"), Add("A caption long enough to wrap over lines"),
                                     Add("")};
    // The tops run against the index order, 300, 230 and 160, so a layout that sorted by position
    // instead of by index would fail below.
    for (TListItem* Item : Items) {
      Item->SetLeft(40 + Item->Index() * 3);
      Item->SetTop(300 - Item->Index() * 70);
    }
    // Toggling between 1 and 2 makes sure the value really changes in both passes, which is what
    // triggers the layout. The large icons are thus laid out with two caption lines and the small
    // ones with one.
    List->SetWrapLineCount(List->WrapLineCount() == 1 ? 2 : 1);
    // Y is the expected bounds top. With a first item 50 px high, the second is expected at 5 + 50
    // + 10 = 65.
    int Y = 5;
    for (TListItem* Item : Items) {
      TRect B = Item->DisplayRect(drBounds);
      TRect I = Item->DisplayRect(drIcon);
      EXPECT_EQ(B.Top, Y) << "item " << Item->Index();
      EXPECT_EQ(Item->Top(), B.Top);
      // Large icons are checked by their icon cell, which is what gets centred; small icons share
      // a left edge instead, because their bounds widen with the caption.
      if (Style == vsIcon)
        EXPECT_EQ(I.Left, (List->ClientWidth() - I.Width()) / 2) << "item " << Item->Index();
      else
        EXPECT_EQ(B.Left, 7) << "item " << Item->Index();
      Y += B.Height() + 10;
    }
    EXPECT_EQ(List->ItemPadding(), 0);
  }
}

// A size change lays out again: the large icons stay centred, the small ones at x 7.
TEST_F(VertListViewTest, ResizeLaysOutAgain) {
  TListItem* Item = Add("Inbox");
  for (int Width : {160, 60}) {
    // The 4 added pixels are the two client edges, so Width is the client width. An icon cell 36
    // px wide would stand at 62 in the width of 160 and at 12 in that of 60.
    List->SetWidth(Width + 4);
    TRect I = Item->DisplayRect(drIcon);
    EXPECT_EQ(I.Left, (Width - I.Width()) / 2) << Width;
  }
  List->SetViewStyle(vsSmallIcon);
  List->SetWidth(204);
  EXPECT_EQ(Item->DisplayRect(drBounds).Left, 7);
  EXPECT_EQ(Item->DisplayRect(drBounds).Top, 5);
}

// With no client width there is nothing to centre in, so a layout pass must leave the positions
// alone, even when it is asked for directly.
TEST_F(VertListViewTest, ZeroWidthLayoutMovesNothing) {
  TListItem* Item = Add("Inbox");
  List->SetWidth(4);
  ASSERT_EQ(List->ClientWidth(), 0);
  // The position is set after the shrinking, so only the explicit pass below could still move the
  // item.
  Item->SetLeft(33);
  Item->SetTop(44);
  List->ReAlignItems();
  EXPECT_EQ(Item->Left(), 33);
  EXPECT_EQ(Item->Top(), 44);
}

// The large-icon label and bounds reach down over at most WrapLineCount caption lines, between
// the side margins; the bounds start at the icon cell and the caption 2 px below it.
TEST_F(VertListViewTest, LargeIconCaptionBlock) {
  const int L = LineHeight();
  // Long enough to fill more than two lines between the margins, so that every tested line count
  // is reached and the limit, not the text, decides the height.
  TListItem* Long = Add("one two three four five six seven eight nine ten eleven twelve");
  TListItem* Short = Add("Inbox");
  // The first round of the loop sets the line count to the 1 it already has, so the layout is
  // requested here instead of being expected from the setter.
  List->ReAlignItems();
  for (int Lines : {1, 2, 3}) {
    SCOPED_TRACE(Lines);
    List->SetWrapLineCount(Lines);
    TRect I = Long->DisplayRect(drIcon);
    TRect Label = Long->DisplayRect(drLabel);
    TRect B = Long->DisplayRect(drBounds);
    EXPECT_EQ(Label.Height(), Lines * L);
    EXPECT_GE(Label.Top, I.Bottom);
    // The side margins are 10 px each, which leaves 80 of the 100 px for the text.
    EXPECT_EQ(Label.Left, 10);
    EXPECT_EQ(Label.Right, 90);
    EXPECT_EQ(B.Top, I.Top);
    EXPECT_EQ(B.Bottom, I.Bottom + 2 + Lines * L);
    EXPECT_EQ(B.Left, 10);
    EXPECT_EQ(B.Right, 90);
    // A one-line caption keeps one line and stays centred on the icon cell.
    TRect S = Short->DisplayRect(drLabel);
    EXPECT_EQ(S.Height(), L);
    EXPECT_GE(S.Left, 10);
    EXPECT_LE(S.Right, 90);
    EXPECT_LE(S.Left, Short->DisplayRect(drIcon).Left + 2);
    // Centred on x 50, left and right add up to 100. An odd width cannot be split evenly, for
    // example 33 + 68 = 101, hence the tolerance of 1.
    EXPECT_NEAR(S.Left + S.Right, 100, 1);
  }
}

// The small-icon view answers with the host's geometry: one row, the label right of the cell.
TEST_F(VertListViewTest, SmallIconRectanglesAreTheHosts) {
  List->SetViewStyle(vsSmallIcon);
  TListItem* Item = Add("A caption far wider than the list itself");
  TRect I = Item->DisplayRect(drIcon);
  TRect Label = Item->DisplayRect(drLabel);
  TRect B = Item->DisplayRect(drBounds);
  EXPECT_EQ(Label.Left, I.Right);
  EXPECT_EQ(Label.Top, I.Top);
  EXPECT_EQ(Label.Bottom, I.Bottom);
  // The 10 px side margins and the wrapping belong to the large-icon view only; here the label
  // runs on past the client edge.
  EXPECT_GT(Label.Right, List->ClientWidth());
  EXPECT_EQ(B, Rect(I.Left, I.Top, Label.Right, I.Bottom));
}

TEST_F(VertListViewTest, SelectBoundsInLargeIconsComesBackAsPassed) {
  Add("Inbox");
  // LVM_GETITEMRECT takes the wanted rectangle kind in the Left field and returns the result in
  // the same structure. The other fields hold distinct numbers so that any write to them would
  // show.
  TRect R{LVIR_SELECTBOUNDS, 11, 12, 13};
  EXPECT_EQ(List->Perform(LVM_GETITEMRECT, 0, reinterpret_cast<intptr_t>(&R)), 0);
  EXPECT_EQ(R, (TRect{LVIR_SELECTBOUNDS, 11, 12, 13}));
  // Index 5 lies beyond the single item, so the message reports failure with 0 even for a
  // rectangle kind that is otherwise answered.
  TRect Beyond{LVIR_BOUNDS, 0, 0, 0};
  EXPECT_EQ(List->Perform(LVM_GETITEMRECT, 5, reinterpret_cast<intptr_t>(&Beyond)), 0);
}

// Each side moves in by half the difference between rectangle and image, rounded down, less 1. For
// 36 against 32 that is 4 / 2 - 1 = 1; for 37 against 32 the half is still 2, so the inset stays
// 1; for an image of size 0 in 36 it is 17, which leaves 17 to 19.
TEST_F(VertListViewTest, NormalDisplayRectLeavesOnePixelAroundTheImage) {
  TImageList Large(nullptr);
  Large.SetSize(32, 24);
  TImageList Small(nullptr);
  Small.SetSize(16, 16);
  struct Case {
    TViewStyle Style;
    TCustomImageList* Images;
    TRect In, Out;
  } Cases[] = {
      {vsIcon, &Large, Rect(0, 0, 36, 28), Rect(1, 1, 35, 27)},
      // Odd differences leave two pixels on the right and at the bottom.
      {vsIcon, &Large, Rect(10, 20, 47, 49), Rect(11, 21, 46, 48)},
      {vsSmallIcon, &Small, Rect(0, 0, 20, 20), Rect(1, 1, 19, 19)},
      // Without an image list the image has no size.
      {vsIcon, nullptr, Rect(0, 0, 36, 36), Rect(17, 17, 19, 19)},
  };
  for (const Case& C : Cases) {
    // Only the image list of the view under test is set and the other one is cleared, so a size
    // taken from the wrong list would change the result.
    List->SetViewStyle(C.Style);
    List->SetLargeImages(C.Style == vsIcon ? C.Images : nullptr);
    List->SetSmallImages(C.Style == vsSmallIcon ? C.Images : nullptr);
    TRect R = C.In;
    List->NormalDisplayRect(R);
    EXPECT_EQ(R, C.Out) << C.In.Left << "," << C.In.Top;
  }
  // The image lists are locals that are destroyed before the fixture's list, so they are detached
  // first.
  List->SetLargeImages(nullptr);
  List->SetSmallImages(nullptr);
}

TEST_F(VertListViewTest, GrowItemRectInEverySelectionType) {
  TImageList Large(nullptr);
  Large.SetSize(32, 32);
  TImageList Small(nullptr);
  Small.SetSize(16, 16);
  List->SetLargeImages(&Large);
  List->SetSmallImages(&Small);
  TListItem* Item = Add("Inbox");
  struct Case {
    TViewStyle Style;
    TSelectionType Selection;
    bool Drag;
  } Cases[] = {
      {vsIcon, stStandard, false},      {vsIcon, stStandard, true},
      {vsIcon, stExpanded, false},      {vsIcon, stExpanded, true},
      {vsSmallIcon, stStandard, false}, {vsSmallIcon, stStandard, true},
      {vsSmallIcon, stExpanded, false}, {vsSmallIcon, stExpanded, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Style) + " " + std::to_string(C.Selection) + " " +
                 std::to_string(C.Drag));
    List->SetViewStyle(C.Style);
    List->SetSelectionType(C.Selection);
    List->SetDragEnabled(C.Drag);
    // Both rectangles are read again in each round, because switching the view changes the item's
    // geometry.
    TRect I = Item->DisplayRect(drIcon);
    TRect B = Item->DisplayRect(drBounds);
    TRect Expected;
    // The standard frame belongs to the icon alone: 1 px inside the large icon cell, but outside
    // the small one, by 2 px at the left and top and by 1 px at the right and bottom.
    if (C.Selection == stStandard) {
      Expected = C.Style == vsIcon ? Rect(I.Left + 1, I.Top + 1, I.Right - 1, I.Bottom - 1)
                                   : Rect(I.Left - 2, I.Top - 2, I.Right + 1, I.Bottom + 1);
    } else {
      // The expanded frame spans the whole client width, with 99 as its last pixel column.
      // Vertically it starts from the bounds in the large-icon view, so that the caption is
      // included, and from the icon row in the small one. Without dragging it grows 5 px up and 4
      // px down into the gap; with dragging the gap stays free, apart from 2 px on each side of a
      // small icon.
      TRect Start = C.Style == vsIcon ? B : I;
      if (C.Drag)
        Expected = C.Style == vsIcon ? Rect(0, Start.Top, 99, Start.Bottom)
                                     : Rect(0, Start.Top - 2, 99, Start.Bottom + 2);
      else
        Expected = Rect(0, Start.Top - 5, 99, Start.Bottom + 4);
    }
    EXPECT_EQ(List->GrowItemRect(Item), Expected);
  }
  List->SetLargeImages(nullptr);
  List->SetSmallImages(nullptr);
}

// Adjacent expanded frames with dragging off lie on adjacent pixel rows.
TEST_F(VertListViewTest, ExpandedFramesOfNeighboursMeet) {
  TListItem* First = Add("Inbox");
  TListItem* Second = Add("Outbox");
  List->ReAlignItems();
  List->SetSelectionType(stExpanded);
  List->SetDragEnabled(false);
  // The gap of 10 px is shared out completely. If the first bounds end at 56, the second start at
  // 66: the first frame ends at 56 + 4 = 60 and the second begins at 66 - 5 = 61. This is why the
  // frame grows by 5 above but only by 4 below.
  EXPECT_EQ(List->GrowItemRect(First).Bottom + 1, List->GrowItemRect(Second).Top);
}

TEST_F(VertListViewTest, ViewStyleOtherThanIconsFails) {
  Add("Inbox");
  // A view other than the initial one is chosen, so that a failed call that fell back to the
  // default would be noticed.
  List->SetViewStyle(vsSmallIcon);
  for (TViewStyle Bad : {vsList, vsReport}) {
    try {
      List->SetViewStyle(Bad);
      ADD_FAILURE() << "no error for " << Bad;
    } catch (const EPropertyError& E) {
      EXPECT_STREQ(E.what(), "Invalid view style");
    }
    EXPECT_EQ(List->ViewStyle(), vsSmallIcon);
  }
  // The refused styles must not have reached the window either, so its type bits are checked
  // besides the property.
  auto Style = static_cast<uint32_t>(GetWindowLongPtr(List->Handle(), GWL_STYLE));
  EXPECT_EQ(Style & LVS_TYPEMASK, LVS_SMALLICON);
}

TEST_F(VertListViewTest, WrapLineCountBelowOneFails) {
  // 3 differs from the creation value of 1, so a reset to the default cannot pass for an unchanged
  // value.
  List->SetWrapLineCount(3);
  for (int Bad : {0, -1}) {
    try {
      List->SetWrapLineCount(Bad);
      ADD_FAILURE() << "no error for " << Bad;
    } catch (const EPropertyError& E) {
      EXPECT_STREQ(E.what(), "Invalid property value");
    }
    EXPECT_EQ(List->WrapLineCount(), 3);
  }
}

// A new wrap line count lays out at once: the second item moves by the extra caption lines.
TEST_F(VertListViewTest, WrapLineCountChangeLaysOut) {
  TListItem* Long = Add("one two three four five six seven eight nine ten eleven twelve");
  TListItem* Next = Add("Inbox");
  List->ReAlignItems();
  int Before = Next->DisplayRect(drBounds).Top;
  List->SetWrapLineCount(3);
  // Going from one caption line to three adds two lines to the first item's bounds, and the second
  // item moves down by just that much.
  EXPECT_EQ(Next->DisplayRect(drBounds).Top, Before + 2 * LineHeight());
  EXPECT_EQ(Next->DisplayRect(drBounds).Top, Long->DisplayRect(drBounds).Bottom + 10);
}

// The cases put one item's bounds top at Top in a client area of Height, h being the bounds
// height.
TEST_F(VertListViewTest, IsVisibleEdges) {
  // The second argument of IsVisible relaxes only the lower limit. With h = 50 and the top at 20
  // the bottom is 70: a client height of 76 gives full visibility, 75 only partial, and 70
  // neither. An item exactly at the top margin of 5 counts as visible even if it does not fit,
  // since no scrolling could show it better; one above that margin never counts here, however much
  // room is below.
  TListItem* Item = Add("Inbox");
  List->ReAlignItems();
  const int h = Item->DisplayRect(drBounds).Height();
  struct Case {
    const char* What;
    int Top, Height;
    bool Full, Partial;
  } Cases[] = {
      {"too tall at the top margin", 5, h - 10, true, true},
      {"too tall one below the margin", 6, h - 10, false, false},
      {"at the margin, one gap to spare", 5, h + 10, true, true},
      {"bottom 5 above the client bottom", 20, 20 + h + 5, false, true},
      {"bottom 6 above the client bottom", 20, 20 + h + 6, true, true},
      {"bottom at the client bottom", 20, 20 + h, false, false},
      {"bottom below the client bottom", 20, 19 + h, false, false},
      {"above the top margin", 4, 200, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // The height has to be set before the top, because a size change lays the items out again and
    // would put the item back at 5.
    List->SetHeight(C.Height + 4);
    ASSERT_EQ(List->ClientHeight(), C.Height);
    Item->SetTop(C.Top);
    ASSERT_EQ(Item->DisplayRect(drBounds).Top, C.Top);
    EXPECT_EQ(List->IsVisible(Item, false), C.Full);
    EXPECT_EQ(List->IsVisible(Item, true), C.Partial);
  }
}

// Only a top strictly greater than 0 qualifies: 0 is passed over and 1 is accepted. The result is
// null for an empty list and also when no item qualifies.
TEST_F(VertListViewTest, GetTopItemIsTheFirstBelowTheClientTop) {
  EXPECT_EQ(List->GetTopItem(), nullptr);
  TListItem* First = Add("Inbox");
  TListItem* Second = Add("Outbox");
  List->ReAlignItems();
  EXPECT_EQ(List->GetTopItem(), First);
  First->SetTop(0);
  EXPECT_EQ(List->GetTopItem(), Second);
  Second->SetTop(-30);
  EXPECT_EQ(List->GetTopItem(), nullptr);
  First->SetTop(1);
  EXPECT_EQ(List->GetTopItem(), First);
}

// Points around two laid-out large-icon items, in each selection type and drag setting.
TEST_F(VertListViewTest, HitTestAtBordersAndGaps) {
  TListItem* First = Add("Inbox");
  TListItem* Second = Add("Outbox");
  List->ReAlignItems();
  TRect I = First->DisplayRect(drIcon);
  TRect L = First->DisplayRect(drLabel);
  TRect I2 = Second->DisplayRect(drIcon);
  // These 12 px are the gap of 10 between the bounds plus the 2 px by which the label ends above
  // its bounds. With a label bottom of 50 the next icon starts at 62; the expanded bands then
  // reach down to row 54 and begin again at row 57.
  ASSERT_EQ(I2.Top - L.Bottom, 12);
  struct Case {
    const char* What;
    TPoint P;
    TSelectionType Selection;
    bool Drag;
    int Expected;
  } Cases[] = {
      {"icon's top-left pixel", {I.Left, I.Top}, stStandard, false, 0},
      {"one right of the icon", {I.Right, I.Top}, stStandard, false, -1},
      {"label's last row", {L.Left, L.Bottom - 1}, stStandard, false, 0},
      {"below the label", {L.Left, L.Bottom}, stStandard, false, -1},
      {"second icon", {I2.Left + 1, I2.Top}, stStandard, false, 1},
      {"left of the icon", {0, I.Top + 1}, stStandard, false, -1},
      {"left of the icon, expanded", {0, I.Top + 1}, stExpanded, false, 0},
      {"3 below the label, expanded", {50, L.Bottom + 3}, stExpanded, false, 0},
      {"4 below the label, expanded", {50, L.Bottom + 4}, stExpanded, false, 0},
      // The label ends 2 px above the bounds bottom (the caption block of the bounds starts
      // 2 px lower), so two rows between the bands hit nothing.
      {"5 below the label, expanded", {50, L.Bottom + 5}, stExpanded, false, -1},
      {"6 below the label, expanded", {50, L.Bottom + 6}, stExpanded, false, -1},
      {"3 below the label, dragging", {50, L.Bottom + 3}, stExpanded, true, -1},
      {"5 above the icon, expanded", {50, I2.Top - 5}, stExpanded, false, 1},
      {"6 above the icon, expanded", {50, I2.Top - 6}, stExpanded, false, -1},
      {"icon, dragging", {50, I2.Top}, stExpanded, true, 1},
      {"x < 0, expanded", {-1, I.Top + 1}, stExpanded, false, -1},
      {"x at the client width, expanded", {100, I.Top + 1}, stExpanded, false, -1},
      {"y < 0, expanded", {50, -1}, stExpanded, false, -1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    List->SetSelectionType(C.Selection);
    List->SetDragEnabled(C.Drag);
    LVHITTESTINFO Info;
    Info.pt = C.P;
    // The message's return value, the iItem it fills in and GetItemAt must all agree; -1 stands
    // for no item, to which a null result is mapped below.
    EXPECT_EQ(List->Perform(LVM_HITTEST, 0, reinterpret_cast<intptr_t>(&Info)), C.Expected);
    EXPECT_EQ(Info.iItem, C.Expected);
    TListItem* At = List->GetItemAt(C.P.X, C.P.Y);
    EXPECT_EQ(At ? At->Index() : -1, C.Expected);
  }
}

TEST_F(VertListViewTest, HitTestBelowTheClientAreaHitsNothing) {
  TListItem* Item = Add("Inbox");
  List->ReAlignItems();
  TRect I = Item->DisplayRect(drIcon);
  // The client area is cut off 10 rows below the icon's top, the 4 being the two edges. With the
  // icon at 5 the client height is 15, so row 14 is the last that can hit and row 15 is already
  // outside.
  List->SetHeight(I.Top + 10 + 4);
  ASSERT_EQ(List->ClientHeight(), I.Top + 10);
  EXPECT_EQ(List->GetItemAt(I.Left + 1, I.Top + 9), Item);
  EXPECT_EQ(List->GetItemAt(I.Left + 1, I.Top + 10), nullptr);
}

}  // namespace
