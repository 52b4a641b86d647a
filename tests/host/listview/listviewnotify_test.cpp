// The list view's notifications: clicks and state changes travel to the parent as WM_NOTIFY
// with the old and the new state, come back to the list as CN_NOTIFY and raise its events there,
// in the order the user causes them; the parent or OnChanging may refuse a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/listview/listview.h"

namespace {

using namespace host;
using hosttest::TFormHarness;
using Strings = std::vector<std::string>;

std::string CodeName(uint32_t Code) {
  switch (Code) {
    case LVN_ITEMCHANGING:
      return "changing";
    case LVN_ITEMCHANGED:
      return "changed";
    case LVN_INSERTITEM:
      return "insert";
    case LVN_DELETEITEM:
      return "delete";
    default:
      return std::to_string(static_cast<int32_t>(Code));
  }
}

// A form that logs the item notifications of its children and may refuse state changes itself.
class TNotifyForm : public TForm {
  HOST_CLASS(TNotifyForm, TForm)
 public:
  using TForm::TForm;
  Strings* Log = nullptr;
  int RefuseIndex = -1;

 protected:
  HOST_MESSAGE(WM_NOTIFY, WMNotify, TWMNotify)
};
HOST_IMPLEMENT_CLASS(TNotifyForm)

void TNotifyForm::WMNotify(TWMNotify& Message) {
  const auto* Info = reinterpret_cast<const NMLISTVIEW*>(Message.NMHdr);
  // The paint cycle's stages come whenever the list repaints; they are not what these tests see.
  if (Log && Info->hdr.code != NM_CUSTOMDRAW) {
    std::string Entry = "parent " + CodeName(Info->hdr.code) + " " + std::to_string(Info->iItem);
    if (Info->uChanged == LVIF_STATE)
      Entry += " " + std::to_string(Info->uOldState) + "->" + std::to_string(Info->uNewState);
    Log->push_back(Entry);
  }
  if (Info->hdr.code == LVN_ITEMCHANGING && Info->iItem == RefuseIndex) {
    Message.Result = 1;
    return;
  }
  HOST_INHERITED_MESSAGE(Message);
}

class ListViewNotifyTest : public ::testing::Test {
 protected:
  ListViewNotifyTest() {
    Form->Log = &Log;
    List->SetBounds(10, 10, 120, 200);
    List->SetParent(Form);
    for (int I = 0; I < 3; ++I) {
      TListItem* Item = List->Items()->Add();
      Item->SetCaption(std::string(1, static_cast<char>('a' + I)));
      Item->SetPosition({0, I * 60});
    }
    List->OnChange = [this](TObject*, TListItem* Item, TItemChange Change) {
      Log.push_back("OnChange " + Item->Caption() + " " + std::to_string(Change));
    };
    List->OnSelectItem = [this](TObject*, TListItem* Item, bool Selected) {
      Log.push_back("OnSelectItem " + Item->Caption() + (Selected ? " on" : " off"));
    };
    H.ShowForm(Form);
  }
  // The middle of the icon of item Index.
  TPoint IconOf(int Index) { return TFormHarness::At(List, 18, Index * 60 + 18); }

  TFormHarness H;
  TNotifyForm* Form = H.NewForm<TNotifyForm>(Rect(100, 100, 400, 400));
  TListView* List = new TListView(Form);
  Strings Log;
};

TEST_F(ListViewNotifyTest, ClicksMoveFocusAndSelectionWithOldAndNewStates) {
  H.Click(IconOf(0));
  EXPECT_EQ(Log, (Strings{"parent changing 0 0->3", "parent changed 0 0->3", "OnChange a 2",
                          "OnSelectItem a on"}));
  EXPECT_TRUE(List->Focused());
  Log.clear();
  H.Click(IconOf(2));
  EXPECT_EQ(Log, (Strings{"parent changing 0 3->0", "parent changed 0 3->0", "OnChange a 2",
                          "OnSelectItem a off", "parent changing 2 0->3", "parent changed 2 0->3",
                          "OnChange c 2", "OnSelectItem c on"}));
  Log.clear();
  // Beside the items: the selection goes, the focus stays.
  H.Click(TFormHarness::At(List, 100, 190));
  EXPECT_EQ(Log, (Strings{"parent changing 2 3->1", "parent changed 2 3->1", "OnChange c 2",
                          "OnSelectItem c off"}));
  EXPECT_EQ(List->Selected(), nullptr);
  EXPECT_EQ(List->ItemFocused(), List->Items()->Item(2));
  Log.clear();
  // A click on the item that has it all changes nothing.
  H.Click(IconOf(1));
  Log.clear();
  H.Click(IconOf(1));
  EXPECT_TRUE(Log.empty());
}

// Whoever refuses (OnChanging or the parent), the item keeps its state and only the change
// that was allowed is reported; an item that keeps the selection keeps it from the new one.
TEST_F(ListViewNotifyTest, ARefusedChangeLeavesTheStateAndTellsNoChange) {
  struct Case {
    const char* Name;
    bool ByParent;
    int Refuser;
    Strings Expected;
    int Selected;
  };
  const Case Cases[] = {
      {"OnChanging refuses the new item",
       false,
       1,
       {"parent changing 0 3->0", "OnChanging a", "parent changed 0 3->0", "OnChange a 2",
        "OnSelectItem a off", "parent changing 1 0->3", "OnChanging b"},
       -1},
      {"the parent refuses the new item", true, 1,
       Strings{"parent changing 0 3->0", "parent changed 0 3->0", "OnChange a 2",
               "OnSelectItem a off", "parent changing 1 0->3"},
       -1},
      {"OnChanging keeps the old selection", false, 0,
       Strings{"parent changing 0 3->0", "OnChanging a"}, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Form->RefuseIndex = -1;
    List->OnChanging = nullptr;
    H.Click(IconOf(0));
    ASSERT_EQ(List->Selected(), List->Items()->Item(0));
    Log.clear();
    if (C.ByParent) {
      Form->RefuseIndex = C.Refuser;
    } else {
      List->OnChanging = [&](TObject*, TListItem* Item, TItemChange Change, bool& Allow) {
        EXPECT_EQ(Change, ctState);
        Log.push_back("OnChanging " + Item->Caption());
        Allow = Item->Index() != C.Refuser;
      };
    }
    H.Click(IconOf(1));
    EXPECT_EQ(Log, C.Expected);
    TListItem* Selected = List->Selected();
    EXPECT_EQ(Selected ? Selected->Index() : -1, C.Selected);
    EXPECT_FALSE(List->Items()->Item(1)->Selected());
  }
}

TEST_F(ListViewNotifyTest, InsertionsDeletionsAndCaptionsReachTheParentFirst) {
  List->OnInsert = [this](TObject*, TListItem* Item) {
    Log.push_back("OnInsert " + std::to_string(Item->Index()));
  };
  List->OnDeletion = [this](TObject*, TListItem* Item) {
    Log.push_back("OnDeletion " + Item->Caption());
  };
  List->Items()->Insert(1);
  List->Items()->Item(0)->SetCaption("x");
  List->Items()->Delete(2);
  EXPECT_EQ(Log, (Strings{"parent insert 1", "OnInsert 1", "parent changed 0", "OnChange x 0",
                          "parent delete 2", "OnDeletion b"}));
}

// A list without a parent window still raises its events: the notification comes straight back.
TEST(ListViewNotifyAlone, EventsWithoutAParent) {
  TFormHarness H;
  TListView List(nullptr);
  Strings Log;
  List.OnInsert = [&](TObject*, TListItem*) { Log.push_back("insert"); };
  List.OnSelectItem = [&](TObject*, TListItem*, bool On) { Log.push_back(On ? "on" : "off"); };
  List.Items()->Add()->SetSelected(true);
  EXPECT_EQ(Log, (Strings{"insert", "on"}));
}

// A notification the list does not know, or one without a header, goes past it.
TEST(ListViewNotifyAlone, ForeignNotificationsAreIgnored) {
  TFormHarness H;
  TListView List(nullptr);
  NMHDR Header{nullptr, 0, 12345};
  EXPECT_EQ(List.Perform(CN_NOTIFY, 0, reinterpret_cast<intptr_t>(&Header)), 0);
  EXPECT_EQ(List.Perform(CN_NOTIFY, 0, 0), 0);
}

}  // namespace
