// The list's selected and focused item (Selected, ItemFocused), which the store keeps as its
// items change rather than looking for them: the answers must be those of a look through every
// item, the first in index order where several items hold the state, after every change and
// inside every event the changes raise.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/listview/listview.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

// Its new items come with the state NewState, as items made by a descendant's CreateListItem may:
// the only way into a state held by several items at once.
class TStatedItemsList : public TListView {
  HOST_CLASS(TStatedItemsList, TListView)
 public:
  using TListView::TListView;
  uint32_t NewState = 0;

 protected:
  std::unique_ptr<TListItem> CreateListItem() override {
    std::unique_ptr<TListItem> Item = TListView::CreateListItem();
    Item->SetSelected((NewState & LVIS_SELECTED) != 0);
    Item->SetFocused((NewState & LVIS_FOCUSED) != 0);
    return Item;
  }
};
HOST_IMPLEMENT_CLASS(TStatedItemsList)

class ListViewSelectionTest : public ::testing::Test {
 protected:
  ListViewSelectionTest() {
    List->SetParent(Form);
    // Every event is a moment an application may ask.
    List->OnChange = [this](TObject*, TListItem*, TItemChange) {
      ExpectAnswersOfAScan("OnChange");
    };
    List->OnChanging = [this](TObject*, TListItem* Item, TItemChange, bool& Allow) {
      ExpectAnswersOfAScan("OnChanging");
      Allow = Item != Refusing;
    };
    List->OnInsert = [this](TObject*, TListItem*) { ExpectAnswersOfAScan("OnInsert"); };
    List->OnDeletion = [this](TObject*, TListItem* Item) {
      ExpectAnswersOfAScan("OnDeletion");
      if (Item == Refusing)
        Refusing = nullptr;
    };
    H.ShowForm(Form);
  }

  TListItem* FirstHolding(uint32_t Bit) const {
    for (const auto& Item : *List->Items()) {
      if (Item->State() & Bit)
        return Item.get();
    }
    return nullptr;
  }
  void ExpectAnswersOfAScan(const std::string& Where) {
    EXPECT_EQ(List->Selected(), FirstHolding(LVIS_SELECTED)) << Where;
    EXPECT_EQ(List->ItemFocused(), FirstHolding(LVIS_FOCUSED)) << Where;
  }
  TListItem* Insert(int Index, uint32_t State, const std::string& Caption) {
    List->NewState = State;
    TListItem* Item = List->Items()->Insert(Index);
    List->NewState = 0;
    Item->SetCaption(Caption);
    return Item;
  }
  // Sets both bits in one request, as a click and the keys do.
  void SelectAndFocus(TListItem* Item) {
    LVITEM State;
    State.mask = LVIF_STATE;
    State.iItem = Item->Index();
    State.state = LVIS_SELECTED | LVIS_FOCUSED;
    State.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    List->Perform(LVM_SETITEMSTATE, Item->Index(), reinterpret_cast<intptr_t>(&State));
  }

  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TStatedItemsList* List = new TStatedItemsList(Form);
  // OnChanging refuses every change of this item.
  TListItem* Refusing = nullptr;
};

TEST_F(ListViewSelectionTest, SeveralSelectedItemsAnswerTheFirstInIndexOrder) {
  for (int I = 0; I < 10; ++I)
    Insert(I, 0, std::to_string(I));
  TListItems* Items = List->Items();
  TListItem* Five = Items->Item(5);
  TListItem* Eight = Items->Item(8);
  Eight->SetSelected(true);
  // Items that come in selected do not take the selection from the others.
  TListItem* NewFive = Insert(5, LVIS_SELECTED | LVIS_FOCUSED, "new 5");
  TListItem* NewTwo = Insert(2, LVIS_SELECTED, "new 2");
  EXPECT_TRUE(Eight->Selected());
  TListItem* None = nullptr;
  TListItem* NewFirst = nullptr;
  TListItem* Zero = nullptr;
  struct Step {
    const char* Name;
    std::function<void()> Change;
    TListItem* const* Selected;
    TListItem* const* Focused;
  };
  const Step Steps[] = {
      {"as inserted", [] {}, &NewTwo, &NewFive},
      {"the first loses the selection", [&] { NewTwo->SetSelected(false); }, &NewFive, &NewFive},
      {"one comes in before all",
       [&] { NewFirst = Insert(0, LVIS_SELECTED | LVIS_FOCUSED, "first"); }, &NewFirst, &NewFirst},
      {"a later one is deleted", [&] { Five->Delete(); }, &NewFirst, &NewFirst},
      {"the first is deleted", [&] { NewFirst->Delete(); }, &NewFive, &NewFive},
      {"the first loses the focus", [&] { NewFive->SetFocused(false); }, &NewFive, &None},
      {"the first loses the selection again", [&] { NewFive->SetSelected(false); }, &Eight, &None},
      {"one comes in after all", [&] { Insert(Items->Count(), LVIS_SELECTED, "last"); }, &Eight,
       &None},
      {"one request takes them from the others",
       [&] {
         Zero = Items->Item(0);
         SelectAndFocus(Zero);
       },
       &Zero, &Zero},
      {"emptied", [&] { Items->Clear(); }, &None, &None},
  };
  for (const Step& S : Steps) {
    SCOPED_TRACE(S.Name);
    S.Change();
    ExpectAnswersOfAScan(S.Name);
    EXPECT_EQ(List->Selected(), *S.Selected);
    EXPECT_EQ(List->ItemFocused(), *S.Focused);
  }
}

// A table of every kind of change, run in random order over a list that stays small enough for
// states to meet: inserting with and without states, deleting, moving an item as a drag does,
// selecting and focusing through each way, changes that OnChanging refuses, and emptying.
TEST_F(ListViewSelectionTest, TheAnswersFollowEveryChangeAsAScanWouldGiveThem) {
  std::mt19937 Random(20261222);
  auto Pick = [&](int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(Random); };
  TListItems* Items = List->Items();
  auto AnyItem = [&] { return Items->Item(Pick(Items->Count())); };
  const uint32_t States[] = {0, LVIS_SELECTED, LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED};
  int Made = 0;
  struct Operation {
    const char* Name;
    // How many items it needs.
    int Needs;
    std::function<void()> Apply;
  };
  const Operation Operations[] = {
      {"insert", 0,
       [&] { Insert(Pick(Items->Count() + 1), States[Pick(4)], std::to_string(Made++)); }},
      {"insert plain", 0, [&] { Insert(Pick(Items->Count() + 1), 0, std::to_string(Made++)); }},
      {"delete", 1, [&] { AnyItem()->Delete(); }},
      {"move", 1,
       [&] {
         TListItem* From = AnyItem();
         TListItem* Copy = Insert(Pick(Items->Count() + 1), From->State(), From->Caption());
         Copy->Assign(From);
         From->Delete();
       }},
      {"select", 1, [&] { AnyItem()->SetSelected(true); }},
      {"deselect", 1, [&] { AnyItem()->SetSelected(false); }},
      {"focus", 1, [&] { AnyItem()->SetFocused(true); }},
      {"unfocus", 1, [&] { AnyItem()->SetFocused(false); }},
      {"select and focus", 1, [&] { SelectAndFocus(AnyItem()); }},
      {"refuse an item's changes", 1, [&] { Refusing = AnyItem(); }},
      {"allow every change", 0, [&] { Refusing = nullptr; }},
  };
  constexpr int kOperations = 5000;
  for (int I = 0; I < kOperations; ++I) {
    // Now and then the list empties, so that it also starts again from nothing.
    if (Pick(200) == 0) {
      Items->Clear();
      ExpectAnswersOfAScan("clear");
      continue;
    }
    const Operation& Op = Operations[Pick(static_cast<int>(std::size(Operations)))];
    if (Items->Count() < Op.Needs || (Items->Count() > 30 && Op.Needs == 0))
      continue;
    Op.Apply();
    ExpectAnswersOfAScan(Op.Name);
    if (HasFailure()) {
      ADD_FAILURE() << "after operation " << I << " (" << Op.Name << ")";
      return;
    }
  }
}

}  // namespace
