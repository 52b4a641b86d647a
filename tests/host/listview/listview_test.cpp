// The list view's request protocol seen from a descendant: insertions, positions, deletions,
// image lists, redraw switching and style changes reach the descendant's handlers, which can
// answer them; and what the user sees of a redraw that is switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/exceptions.h"
#include "host/graphics/theme.h"
#include "host/listview/probelist.h"

namespace {

using namespace host;
using hosttest::TFormHarness;
using hosttest::TProbeItem;
using hosttest::TProbeList;
using Strings = std::vector<std::string>;

class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() {
    List->SetBounds(10, 10, 120, 80);
    List->SetParent(Form);
    H.ShowForm(Form);
  }
  uint32_t WindowStyle() {
    return static_cast<uint32_t>(GetWindowLongPtr(List->Handle(), GWL_STYLE));
  }
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 300));
  TProbeList* List = new TProbeList(Form);
};

TEST_F(ListViewTest, InsertionsReachTheDescendantAndMakeItsItems) {
  TListItem* First = List->Items()->Add();
  TListItem* Front = List->Items()->Insert(0);
  EXPECT_EQ(List->Log,
            (Strings{"insert 0", "inserted at 0 of 1", "insert 0", "inserted at 0 of 2"}));
  EXPECT_TRUE(Is<TProbeItem>(First));
  EXPECT_TRUE(Is<TProbeItem>(Front));
  EXPECT_EQ(Front->Index(), 0);
  EXPECT_EQ(First->Index(), 1);
}

TEST_F(ListViewTest, AnInsertionTheDescendantRefusesFailsAndLeavesNoItem) {
  List->Items()->Add();
  int Live = TProbeItem::Live;
  List->RefuseInsert = true;
  EXPECT_THROW(List->Items()->Insert(1), EListError);
  EXPECT_EQ(List->Items()->Count(), 1);
  EXPECT_EQ(TProbeItem::Live, Live);
}

// An item already in the store, a foreign item or no item at all is not stored again.
TEST_F(ListViewTest, TheListStoresOnlyNewItemsOfItsOwnStore) {
  TListItem* Stored = List->Items()->Add();
  auto* Other = new TListView(Form);
  TListItem* Foreign = Other->Items()->Add();
  for (TListItem* Item : {Stored, Foreign, static_cast<TListItem*>(nullptr)}) {
    LVITEM Request;
    Request.lParam = reinterpret_cast<intptr_t>(Item);
    EXPECT_EQ(List->Perform(LVM_INSERTITEM, 0, reinterpret_cast<intptr_t>(&Request)), -1);
  }
  EXPECT_EQ(List->Items()->Count(), 1);
  EXPECT_EQ(Other->Items()->Count(), 1);
}

TEST_F(ListViewTest, PositionsGoThroughTheDescendantWhichMayAnswerThem) {
  List->Items()->Add();
  TListItem* Item = List->Items()->Add();
  List->Log.clear();
  Item->SetLeft(23);
  Item->SetTop(47);
  EXPECT_EQ(List->Log, (Strings{"position 1 23,0", "position 1 23,47"}));
  EXPECT_EQ(Item->Position(), Point(23, 47));
  List->SnapToGrid = true;
  Item->SetPosition({38, 59});
  EXPECT_EQ(Item->Left(), 30);
  EXPECT_EQ(Item->Top(), 50);
  TPoint Read;
  EXPECT_EQ(List->Perform(LVM_GETITEMPOSITION, 1, reinterpret_cast<intptr_t>(&Read)), 1);
  EXPECT_EQ(Read, Point(30, 50));
  TPoint Any{1, 1};
  EXPECT_EQ(List->Perform(LVM_SETITEMPOSITION32, 2, reinterpret_cast<intptr_t>(&Any)), 0);
  EXPECT_EQ(List->Perform(LVM_GETITEMPOSITION, -1, reinterpret_cast<intptr_t>(&Read)), 0);
}

TEST_F(ListViewTest, DeletionsReachTheDescendant) {
  for (int I = 0; I < 3; ++I)
    List->Items()->Add();
  List->Log.clear();
  List->Items()->Delete(1);
  List->Items()->Item(0)->Delete();
  EXPECT_EQ(List->Log, (Strings{"delete 1", "delete 0"}));
  EXPECT_EQ(List->Items()->Count(), 1);
  EXPECT_EQ(List->Perform(LVM_DELETEITEM, 5), 0);
}

// The descendant drops deletion requests while it is destroyed (they never reach the list's
// handling, so OnDeletion is not told); the items still go with the list.
TEST_F(ListViewTest, DeletionsDroppedWhileTheListIsDestroyedLeaveNoItem) {
  int Live = TProbeItem::Live;
  for (int I = 0; I < 3; ++I)
    List->Items()->Add();
  int Deletions = 0;
  List->OnDeletion = [&](TObject*, TListItem*) { ++Deletions; };
  EXPECT_EQ(TProbeItem::Live, Live + 3);
  List->Free();
  EXPECT_EQ(Deletions, 0);
  EXPECT_EQ(TProbeItem::Live, Live);
}

TEST_F(ListViewTest, BeginAndEndUpdateSwitchRedrawOffAndOnOnce) {
  TListItems* Items = List->Items();
  Items->BeginUpdate();
  Items->BeginUpdate();
  Items->Add();
  Items->EndUpdate();
  EXPECT_EQ(List->Log, (Strings{"redraw 0", "insert 0", "inserted at 0 of 1"}));
  Items->EndUpdate();
  Items->EndUpdate();  // unmatched: nothing
  EXPECT_EQ(List->Log, (Strings{"redraw 0", "insert 0", "inserted at 0 of 1", "redraw 1"}));
  EXPECT_EQ(Items->UpdateCount(), 0);
}

// While redraw is off nothing of the list reaches the screen; switching it on shows the list as
// it is then.
TEST_F(ListViewTest, NothingIsPaintedWhileRedrawIsOff) {
  TPoint Inside = TFormHarness::At(List, 60, 40);
  ASSERT_EQ(H.Pixel(Inside), ColorToRGB(clWindow));
  List->Items()->BeginUpdate();
  List->SetColor(clYellow);
  List->Items()->Add();
  H.ProcessMessages();
  EXPECT_EQ(H.Pixel(Inside), ColorToRGB(clWindow));
  List->Items()->EndUpdate();
  H.ProcessMessages();
  EXPECT_EQ(H.Pixel(Inside), ColorToRGB(clYellow));
}

// A window made again while redraw is off draws again, changes of the items included, though
// the update that switched redraw off has not ended.
TEST_F(ListViewTest, AWindowMadeAgainWhileRedrawIsOffShowsItsChanges) {
  List->SetHideSelection(false);
  List->Items()->BeginUpdate();
  List->RecreateWnd();
  H.ProcessMessages();
  TListItem* Item = List->Items()->Add();
  Item->SetCaption("Inbox");
  Item->SetSelected(true);
  H.ProcessMessages();
  TRect Label = Item->DisplayRect(drLabel);
  TPoint Inside = TFormHarness::At(List, Label.Left + 1, Label.Top + 1);
  EXPECT_EQ(H.Pixel(Inside), ColorToRGB(clHighlight));
  List->Items()->EndUpdate();
}

TEST_F(ListViewTest, ImageListsAreSentAndDroppedOnRemoval) {
  auto* Large = new TImageList(Form);
  auto* Small = new TImageList(Form);
  List->SetLargeImages(Large);
  List->SetSmallImages(Small);
  List->SetSmallImages(Small);  // unchanged: no request
  EXPECT_EQ(List->Log, (Strings{"imagelist 0 set", "imagelist 1 set"}));
  List->Log.clear();
  Large->Free();
  EXPECT_EQ(List->LargeImages(), nullptr);
  EXPECT_EQ(List->SmallImages(), Small);
  EXPECT_EQ(List->Log, (Strings{"imagelist 0 nil"}));
  // One image list in both places: its removal drops both references.
  List->SetLargeImages(Small);
  List->Log.clear();
  Small->Free();
  EXPECT_EQ(List->LargeImages(), nullptr);
  EXPECT_EQ(List->SmallImages(), nullptr);
  EXPECT_EQ(List->Log, (Strings{"imagelist 0 nil", "imagelist 1 nil"}));
}

// Replacing an image list lets go of the old one: its later removal is no concern of the list.
TEST_F(ListViewTest, AReplacedImageListNoLongerReachesTheList) {
  auto* Old = new TImageList(Form);
  auto* Other = new TImageList(nullptr);
  List->SetLargeImages(Old);
  List->SetLargeImages(Other);
  List->Log.clear();
  Old->Free();
  EXPECT_EQ(List->LargeImages(), Other);
  EXPECT_TRUE(List->Log.empty());
  Other->Free();
  EXPECT_EQ(List->LargeImages(), nullptr);
}

TEST_F(ListViewTest, PropertiesGiveTheWindowItsStyles) {
  struct Case {
    const char* Name;
    std::function<void(bool)> Set;  // true: the non-default value
    uint32_t Bit;
    bool BitWhenSet;
  };
  const Case Cases[] = {
      {"ReadOnly", [&](bool V) { List->SetReadOnly(V); }, LVS_EDITLABELS, false},
      {"HideSelection off", [&](bool V) { List->SetHideSelection(!V); }, LVS_SHOWSELALWAYS, true},
      {"WrapText off", [&](bool V) { List->IconOptions()->SetWrapText(!V); }, LVS_NOLABELWRAP,
       true},
      {"AutoArrange", [&](bool V) { List->IconOptions()->SetAutoArrange(V); }, LVS_AUTOARRANGE,
       true},
      {"Arrangement iaLeft",
       [&](bool V) { List->IconOptions()->SetArrangement(V ? iaLeft : iaTop); }, LVS_ALIGNLEFT,
       true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ((WindowStyle() & C.Bit) != 0, !C.BitWhenSet);
    C.Set(true);
    EXPECT_EQ((WindowStyle() & C.Bit) != 0, C.BitWhenSet);
    C.Set(false);
    EXPECT_EQ((WindowStyle() & C.Bit) != 0, !C.BitWhenSet);
  }
  EXPECT_NE(GetClassStyle(List->Handle()) & CS_DBLCLKS, 0u);
  EXPECT_NE(WindowStyle() & LVS_SINGLESEL, 0u);
}

TEST_F(ListViewTest, AViewStyleChangeRestylesTheWindow) {
  EXPECT_EQ(WindowStyle() & LVS_TYPEMASK, LVS_ICON);
  List->SetViewStyle(vsSmallIcon);
  List->SetViewStyle(vsSmallIcon);
  EXPECT_EQ(WindowStyle() & LVS_TYPEMASK, LVS_SMALLICON);
  List->SetViewStyle(vsReport);
  EXPECT_EQ(List->ViewStyle(), vsReport);
  EXPECT_EQ(WindowStyle() & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_EQ(List->Log, (Strings{"style 0 -> 2", "style 2 -> 1"}));
}

// The background colour the list holds is an RGB value; a system Color is given again when the
// scheme changes, so the list does not keep the old colour.
TEST_F(ListViewTest, ASystemColourBackgroundFollowsASchemeChange) {
  auto* Plain = new TListView(Form);
  Plain->SetBounds(150, 10, 100, 80);
  Plain->SetColor(clBtnFace);
  Plain->SetParent(Form);
  H.ProcessMessages();
  const TPoint Inside = H.At(Plain, 50, 40);
  EXPECT_EQ(H.Pixel(Inside), RGB(192, 192, 192));
  SetColorScheme(TColorScheme::Modern);
  H.ProcessMessages();
  EXPECT_EQ(Plain->Perform(LVM_GETBKCOLOR), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(H.Pixel(Inside), GetSysColor(COLOR_BTNFACE));
  SetColorScheme(TColorScheme::Classic);
  H.ProcessMessages();
  EXPECT_EQ(H.Pixel(Inside), RGB(192, 192, 192));
}

}  // namespace
