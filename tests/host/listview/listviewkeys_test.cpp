// The keys of the list view as the user presses them: arrows, Page Up and Down, Home and End move
// the focus and the selection over a grid of items; F2 starts a caption edit unless the list is
// read-only; OnKeyDown sees each key first and may take it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/listview/probelist.h"

namespace {

using namespace host;
using hosttest::TFormHarness;
using hosttest::TProbeList;
using Strings = std::vector<std::string>;

// Ten items in two columns 60 pixels apart, five rows 60 pixels apart, in a list 200 pixels
// high: a page reaches two rows down.
class ListViewKeysTest : public ::testing::Test {
 protected:
  ListViewKeysTest() {
    List->SetBounds(10, 10, 140, 200);
    List->SetParent(Form);
    for (int I = 0; I < 10; ++I) {
      TListItem* Item = List->Items()->Add();
      Item->SetCaption(std::to_string(I));
      Item->SetPosition({I % 2 * 60, I / 2 * 60});
    }
    H.ShowForm(Form);
    List->SetFocus();
    H.ProcessMessages();
  }
  int FocusedIndex() {
    TListItem* Item = List->ItemFocused();
    return Item ? Item->Index() : -1;
  }
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TProbeList* List = new TProbeList(Form);
};

TEST_F(ListViewKeysTest, KeysMoveFocusAndSelectionOverTheGrid) {
  struct Case {
    int From;
    int Key;
    int To;
  };
  const Case Cases[] = {
      {0, VK_DOWN, 2},  {0, VK_RIGHT, 1}, {1, VK_LEFT, 0},  {3, VK_UP, 1},    {0, VK_UP, 0},
      {0, VK_LEFT, 0},  {9, VK_DOWN, 9},  {9, VK_RIGHT, 9}, {5, VK_HOME, 0},  {0, VK_END, 9},
      {0, VK_NEXT, 4},  {4, VK_NEXT, 8},  {8, VK_NEXT, 8},  {9, VK_PRIOR, 5}, {3, VK_PRIOR, 1},
      {-1, VK_DOWN, 0}, {-1, VK_END, 9},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE("from " + std::to_string(C.From) + " key " + std::to_string(C.Key));
    if (C.From >= 0) {
      List->Items()->Item(C.From)->SetSelected(true);
      List->Items()->Item(C.From)->SetFocused(true);
    } else if (TListItem* Focus = List->ItemFocused()) {
      Focus->SetFocused(false);
      Focus->SetSelected(false);
    }
    H.Key(C.Key);
    EXPECT_EQ(FocusedIndex(), C.To);
    ASSERT_NE(List->Selected(), nullptr);
    EXPECT_EQ(List->Selected()->Index(), C.To);
  }
}

TEST_F(ListViewKeysTest, AMoveReportsTheOldItemThenTheNewOne) {
  List->Items()->Item(0)->SetSelected(true);
  List->Items()->Item(0)->SetFocused(true);
  Strings Log;
  List->OnSelectItem = [&](TObject*, TListItem* Item, bool On) {
    Log.push_back(Item->Caption() + (On ? " on" : " off"));
  };
  H.Key(VK_DOWN);
  H.Key(VK_RIGHT);
  EXPECT_EQ(Log, (Strings{"0 off", "2 on", "2 off", "3 on"}));
}

TEST_F(ListViewKeysTest, OnKeyDownMayTakeAKeyFirst) {
  List->Items()->Item(0)->SetFocused(true);
  Strings Keys;
  List->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) {
    Keys.push_back(std::to_string(Key));
    if (Key == VK_DOWN)
      Key = 0;
  };
  H.Key(VK_DOWN);
  EXPECT_EQ(FocusedIndex(), 0);
  H.Key(VK_RIGHT);
  EXPECT_EQ(FocusedIndex(), 1);
  EXPECT_EQ(Keys, (Strings{std::to_string(VK_DOWN), std::to_string(VK_RIGHT)}));
}

TEST_F(ListViewKeysTest, F2EditsTheFocusedCaptionUnlessReadOnly) {
  List->Log.clear();
  H.Key(VK_F2);  // no focused item: nothing to edit
  List->Items()->Item(3)->SetFocused(true);
  List->SetReadOnly(true);
  List->Log.clear();
  H.Key(VK_F2);
  EXPECT_TRUE(List->Log.empty());
  List->SetReadOnly(false);
  List->Log.clear();
  H.Key(VK_F2);
  EXPECT_EQ(List->Log, (Strings{"editlabel 3"}));
}

TEST(ListViewKeysEmpty, KeysInAnEmptyListDoNothing) {
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 300, 300));
  auto* List = new TListView(Form);
  List->SetParent(Form);
  H.ShowForm(Form);
  List->SetFocus();
  for (int Key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END, VK_F2})
    H.Key(Key);
  EXPECT_EQ(List->ItemFocused(), nullptr);
}

}  // namespace
