// The list view's item geometry in both icon views: the rectangles at an item's position from
// the image size and the font, the hit test at their borders, and a descendant answering the
// rectangle request itself.
#include <gtest/gtest.h>

#include <string>

#include "host/controls/formharness.h"
#include "host/graphics/text.h"
#include "host/listview/probelist.h"

namespace {

using namespace host;
using hosttest::TFormHarness;
using hosttest::TProbeList;

// Checks the rectangles a list reports for its items, and the hit test over them, against sizes
// worked out independently in the test. The fixture shows a 200 by 300 list with 48x40 and 16x16
// image lists, and measures text on a separate memory device context, so the expected numbers
// follow whatever font the list has. Each test adds items at known positions, asks for their
// rectangles and compares.
class ListViewGeometryTest : public ::testing::Test {
 protected:
  ListViewGeometryTest() {
    List->SetBounds(0, 0, 200, 300);
    List->SetParent(Form);
    Large->SetSize(48, 40);
    Small->SetSize(16, 16);
    List->SetLargeImages(Large);
    List->SetSmallImages(Small);
    H.ShowForm(Form);
    // The measuring context needs the list's own font, or TextWidth and LineHeight would disagree
    // with the labels.
    Measure->SetFont(List->Font()->Desc());
  }
  TListItem* AddItem(const std::string& Caption, TPoint At) {
    TListItem* Item = List->Items()->Add();
    Item->SetCaption(Caption);
    Item->SetPosition(At);
    return Item;
  }
  int32_t TextWidth(const std::string& S) { return GetTextExtentPoint32(Measure.get(), S).cx; }
  int32_t LineHeight() { return GetTextMetrics(Measure.get()).tmHeight; }

  // Members initialise in declaration order: the harness must precede the form it creates, and the
  // form the controls constructed with it.
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(0, 0, 400, 400));
  TProbeList* List = new TProbeList(Form);
  TImageList* Large = new TImageList(Form);
  TImageList* Small = new TImageList(Form);
  std::unique_ptr<TDeviceContext> Measure = CreateCompatibleDC(nullptr);
};

TEST_F(ListViewGeometryTest, LargeIconsStandAboveTheirCentredLabel) {
  TListItem* Item = AddItem("Inbox", {10, 20});
  // The icon cell is the image plus 4 each way, here 52 by 44, so it spans 10 to 62 across and 20
  // to 64 down.
  const TRect Icon = Rect(10, 20, 10 + 48 + 4, 20 + 40 + 4);
  EXPECT_EQ(Item->DisplayRect(drIcon), Icon);
  const int32_t Width = TextWidth("Inbox") + 4;
  // The label is centred on the 52 wide cell: a width of 40 would start at 10 + 12 / 2 = 16.
  const TRect Label = Bounds(10 + (52 - Width) / 2, Icon.Bottom, Width, LineHeight() + 2);
  EXPECT_EQ(Item->DisplayRect(drLabel), Label);
  EXPECT_EQ(Item->DisplayRect(drBounds), UnionRect(Icon, Label));
  EXPECT_EQ(Item->DisplayRect(drSelectBounds), UnionRect(Icon, Label));
}

TEST_F(ListViewGeometryTest, SmallIconsStandInARowBesideTheirLabel) {
  List->SetViewStyle(vsSmallIcon);
  TListItem* Item = AddItem("Sent items", {7, 30});
  // The taller of image and text sets the row: a line height of 13 gives 18, one of 20 gives 22.
  const int32_t Row = std::max(16, LineHeight()) + 2;
  const TRect Icon = Rect(7, 30, 7 + 16 + 4, 30 + Row);
  EXPECT_EQ(Item->DisplayRect(drIcon), Icon);
  const TRect Label = Rect(Icon.Right, 30, Icon.Right + TextWidth("Sent items") + 4, 30 + Row);
  EXPECT_EQ(Item->DisplayRect(drLabel), Label);
  EXPECT_EQ(Item->DisplayRect(drBounds), Rect(7, 30, Label.Right, 30 + Row));
}

TEST_F(ListViewGeometryTest, WithoutAnImageListTheViewsUseTheSystemIconSizes) {
  List->SetLargeImages(nullptr);
  List->SetSmallImages(nullptr);
  TListItem* Item = AddItem("x", {0, 0});
  // A 32 pixel icon plus the same margin of 4 gives 36.
  EXPECT_EQ(Item->DisplayRect(drIcon), Rect(0, 0, 36, 36));
  List->SetViewStyle(vsSmallIcon);
  // Only the width is compared, 16 + 4, because the row height depends on the font.
  EXPECT_EQ(Item->DisplayRect(drIcon).Width(), 20);
}

// What the item list builds on: moving an item moves every rectangle by the same amount, and
// in the large-icon view the label lies under the icon cell, within the bounds.
TEST_F(ListViewGeometryTest, RectanglesKeepTheirOffsetFromThePosition) {
  for (TViewStyle View : {vsIcon, vsSmallIcon}) {
    List->SetViewStyle(View);
    TListItem* Item = AddItem("Deleted items", {0, 0});
    for (TDisplayCode Code : {drBounds, drIcon, drLabel, drSelectBounds}) {
      SCOPED_TRACE(std::to_string(View) + " " + std::to_string(Code));
      TRect At0 = Item->DisplayRect(Code);
      Item->SetPosition({13, -40});
      EXPECT_EQ(Item->DisplayRect(Code), OffsetRect(At0, 13, -40));
      // Back to the origin, so that the next code's baseline is not taken at the moved position.
      Item->SetPosition({0, 0});
    }
    if (View == vsIcon) {
      EXPECT_EQ(Item->DisplayRect(drLabel).Top, Item->DisplayRect(drIcon).Bottom);
    }
    Item->Delete();
  }
}

TEST_F(ListViewGeometryTest, LongCaptionsWrapUnlessLabelWrappingIsOff) {
  const std::string Caption = "Personal folders of the whole team";
  TListItem* Item = AddItem(Caption, {0, 0});
  TRect Wrapped = Item->DisplayRect(drLabel);
  EXPECT_LE(Wrapped.Width(), 72);
  EXPECT_GE(Wrapped.Height(), 3 * LineHeight() + 2);
  List->IconOptions()->SetWrapText(false);
  TRect OneLine = Item->DisplayRect(drLabel);
  EXPECT_EQ(OneLine.Width(), TextWidth(Caption) + 4);
  EXPECT_EQ(OneLine.Height(), LineHeight() + 2);
  // With a text width of 196 the label is 200 wide and starts at (52 - 200) / 2 = -74, left of the
  // item's position.
  EXPECT_EQ(OneLine.Left, (52 - OneLine.Width()) / 2);  // centred even when wider than the cell
}

// Captions that are empty, made of one unbreakable word or full of control characters still
// give labels of at least one line, within the wrap width.
TEST_F(ListViewGeometryTest, OddCaptionsLayOut) {
  const std::string Cases[] = {"", std::string(300, 'W'), "a\tb\r\nc\x01\x7f", "&&&", "   "};
  for (const std::string& Caption : Cases) {
    SCOPED_TRACE(Caption);
    TListItem* Item = AddItem(Caption, {0, 0});
    TRect Label = Item->DisplayRect(drLabel);
    EXPECT_GE(Label.Height(), LineHeight() + 2);
    // An empty caption has no text width, which leaves just the margin of 4.
    EXPECT_GE(Label.Width(), 4);
    EXPECT_LE(Label.Width(), 72);
    Item->Delete();
  }
}

TEST_F(ListViewGeometryTest, TheHitTestFindsIconsAndLabelsUpToTheirBorders) {
  AddItem("Inbox", {10, 10});
  TListItem* Second = AddItem("Outbox", {10, 100});
  const TRect Icon = Second->DisplayRect(drIcon);
  const TRect Label = Second->DisplayRect(drLabel);
  struct Case {
    const char* Name;
    TPoint P;
    int Item;
    uint32_t Flags;
  };
  // Left and top borders belong to a rectangle, right and bottom ones do not. The second item's
  // cell spans 10 to 62 and 100 to 144, so (61, 143) hits it and (62, 100) misses.
  const Case Cases[] = {
      {"icon top-left", Icon.TopLeft(), 1, LVHT_ONITEMICON},
      {"icon bottom-right", {Icon.Right - 1, Icon.Bottom - 1}, 1, LVHT_ONITEMICON},
      {"right of the icon", {Icon.Right, Icon.Top}, -1, LVHT_NOWHERE},
      {"above the icon", {Icon.Left, Icon.Top - 1}, -1, LVHT_NOWHERE},
      {"label", {Label.Left, Label.Bottom - 1}, 1, LVHT_ONITEMLABEL},
      {"under the label", {Label.Left, Label.Bottom}, -1, LVHT_NOWHERE},
      {"the first item", {12, 12}, 0, LVHT_ONITEMICON},
      {"far outside", {-500, 5000}, -1, LVHT_NOWHERE},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    LVHITTESTINFO Info;
    Info.pt = C.P;
    // The item index comes back both as the result and in iItem, with -1 for a miss.
    EXPECT_EQ(List->Perform(LVM_HITTEST, 0, reinterpret_cast<intptr_t>(&Info)), C.Item);
    EXPECT_EQ(Info.iItem, C.Item);
    EXPECT_EQ(Info.flags, C.Flags);
    TListItem* At = List->GetItemAt(C.P.X, C.P.Y);
    EXPECT_EQ(At ? At->Index() : -1, C.Item);
  }
}

TEST_F(ListViewGeometryTest, ADescendantAnswersTheRectangleRequest) {
  TListItem* Item = AddItem("Inbox", {0, 0});
  TRect Own = Item->DisplayRect(drBounds);
  List->TallerBounds = true;
  TRect Answered = Item->DisplayRect(drBounds);
  EXPECT_EQ(Answered.Bottom, Own.Bottom + 10);
  // The taller bounds leave the icon cell at its usual 52 by 44.
  EXPECT_EQ(Item->DisplayRect(drIcon), Rect(0, 0, 52, 44));
  TRect Bad;
  // The request reads the wanted rectangle kind from Left, so the structure carries input as well
  // as output.
  Bad.Left = 7;  // no such rectangle kind
  EXPECT_EQ(List->Perform(LVM_GETITEMRECT, 0, reinterpret_cast<intptr_t>(&Bad)), 0);
  // The kind is valid now, but index 1 is past the only item, so the request still answers 0.
  Bad.Left = LVIR_ICON;
  EXPECT_EQ(List->Perform(LVM_GETITEMRECT, 1, reinterpret_cast<intptr_t>(&Bad)), 0);
}

}  // namespace
