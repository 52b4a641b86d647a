// The item store of a list view: order and indexes, the list's index error, deletion with its
// event, batches inside BeginUpdate/EndUpdate, copying, and the memory an item costs.
#include <gtest/gtest.h>

#include <malloc.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/exceptions.h"
#include "host/listview/listview.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

// Drives a TListView's items through their public calls and compares the results with literal
// expectations. The fixture gives each test a new form and an empty list; AddItem fills it, and
// Captions turns the store into a vector, so one comparison covers content, count and order. The
// event tests attach a lambda that records its calls as strings, which pins the order of the
// events as well as their arguments. The last two tests bound the memory of an item, first from
// its size and then from the heap.
class ListItemsTest : public ::testing::Test {
 protected:
  std::vector<std::string> Captions() const {
    std::vector<std::string> Result;
    for (const auto& Item : *List->Items())
      Result.push_back(Item->Caption());
    return Result;
  }
  TListItem* AddItem(const char* Caption) {
    TListItem* Item = List->Items()->Add();
    Item->SetCaption(Caption);
    return Item;
  }
  // H has to be declared first: members are initialised in declaration order, Form is made by H,
  // and List takes Form as its owner.
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(0, 0, 300, 200));
  TListView* List = new TListView(Form);
};

TEST_F(ListItemsTest, AddAndInsertKeepIndexOrder) {
  AddItem("a");
  AddItem("b");
  // From a b the store becomes a c b, then d a c b. Inserting at Count(), here 4, is allowed and
  // appends e.
  List->Items()->Insert(1)->SetCaption("c");
  List->Items()->Insert(0)->SetCaption("d");
  List->Items()->Insert(List->Items()->Count())->SetCaption("e");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"d", "a", "c", "b", "e"}));
  for (int I = 0; I < List->Items()->Count(); ++I) {
    EXPECT_EQ(List->Items()->Item(I)->Index(), I);
    EXPECT_EQ(List->Items()->Item(I)->ListView(), List);
  }
  EXPECT_EQ(List->Perform(LVM_GETITEMCOUNT), 5);
}

TEST_F(ListItemsTest, AnIndexOutsideTheItemsFailsWithTheListIndexError) {
  AddItem("a");
  AddItem("b");
  TListItems* Items = List->Items();
  struct Case {
    const char* Name;
    std::function<void()> Call;
    const char* Message;
  };
  // With two items, Item and Delete accept 0 and 1, while Insert also accepts 2, so its upper
  // failing case is 3. The message repeats the index as given: 1 << 30 is 1073741824.
  const Case Cases[] = {
      {"item -1", [&] { Items->Item(-1); }, "List index out of bounds (-1)"},
      {"item Count", [&] { Items->Item(2); }, "List index out of bounds (2)"},
      {"insert -1", [&] { Items->Insert(-1); }, "List index out of bounds (-1)"},
      {"insert past Count", [&] { Items->Insert(3); }, "List index out of bounds (3)"},
      {"delete Count", [&] { Items->Delete(2); }, "List index out of bounds (2)"},
      {"delete a huge index", [&] { Items->Delete(1 << 30); },
       "List index out of bounds (1073741824)"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    try {
      C.Call();
      ADD_FAILURE() << "no error";
    } catch (const EListError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    // A rejected call must leave the store as it was; the cases share the list, so the next one
    // also needs exactly two items.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b"}));
  }
}

TEST_F(ListItemsTest, DeletionTellsOnDeletionFirstAndRenumbers) {
  std::vector<std::string> Deleted;
  // The handler reads the caption and index from the item itself, so the event must come while the
  // item is intact and still has its old index.
  List->OnDeletion = [&](TObject* Sender, TListItem* Item) {
    EXPECT_EQ(Sender, List);
    Deleted.push_back(Item->Caption() + "@" + std::to_string(Item->Index()));
  };
  for (const char* C : {"a", "b", "c", "d"})
    AddItem(C);
  List->Items()->Delete(1);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(List->Items()->Item(1)->Index(), 1);
  EXPECT_EQ(List->Items()->Item(2)->Index(), 2);
  List->Items()->Item(2)->Delete();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "c"}));
  List->Items()->Clear();
  EXPECT_EQ(List->Items()->Count(), 0);
  // Delete(1) takes b out of a b c d, Item(2) of a c d is d, and Clear then goes from the last
  // item to the first: c at 1, a at 0.
  EXPECT_EQ(Deleted, (std::vector<std::string>{"b@1", "d@2", "c@1", "a@0"}));
  List->Items()->Clear();  // an empty store has nothing to clear
  EXPECT_EQ(Deleted.size(), 4u);
}

TEST_F(ListItemsTest, InsertionTellsOnInsertWithTheStoredItem) {
  std::vector<std::string> Inserted;
  // Index and Count are read inside the event, so the item must already be stored when it comes:
  // the second insertion reports index 0 with a count of 2.
  List->OnInsert = [&](TObject*, TListItem* Item) {
    Inserted.push_back(std::to_string(Item->Index()) + " of " +
                       std::to_string(List->Items()->Count()));
  };
  AddItem("a");
  List->Items()->Insert(0);
  EXPECT_EQ(Inserted, (std::vector<std::string>{"0 of 1", "0 of 2"}));
}

TEST_F(ListItemsTest, ItemFieldsAndChangeEvents) {
  std::vector<std::string> Changes;
  List->OnChange = [&](TObject*, TListItem* Item, TItemChange Change) {
    Changes.push_back(std::to_string(Item->Index()) + " " + std::to_string(Change));
  };
  TListItem* Item = List->Items()->Add();
  EXPECT_EQ(Item->ImageIndex(), -1);
  EXPECT_EQ(Item->OverlayIndex(), -1);
  EXPECT_EQ(Item->StateIndex(), -1);
  EXPECT_FALSE(Item->HasSubItems());
  int Payload = 0;
  Item->SetData(&Payload);
  Item->SetCaption("Inbox");
  Item->SetCaption("Inbox");  // unchanged: no event
  Item->SetImageIndex(3);
  Item->SetOverlayIndex(1);
  Item->SetStateIndex(2);
  Item->SubItems()->Add("12 unread");
  EXPECT_EQ(Item->Data(), &Payload);
  EXPECT_TRUE(Item->HasSubItems());
  // Adding the item gives no change event. The caption gives one entry with 0, and the image,
  // overlay and state indexes give one each with 1; SetData and the added sub-item give none. The
  // comparison stands before the second item, so nothing that Assign raises can enter it.
  EXPECT_EQ(Changes, (std::vector<std::string>{"0 0", "0 1", "0 1", "0 1"}));

  TListItem* Copy = List->Items()->Add();
  Copy->Assign(Item);
  EXPECT_EQ(Copy->Caption(), "Inbox");
  EXPECT_EQ(Copy->Data(), &Payload);
  EXPECT_EQ(Copy->ImageIndex(), 3);
  EXPECT_EQ(Copy->OverlayIndex(), 1);
  EXPECT_EQ(Copy->StateIndex(), 2);
  ASSERT_EQ(Copy->SubItems()->Count(), 1);
  EXPECT_EQ(Copy->SubItems()->Strings(0), "12 unread");
}

TEST_F(ListItemsTest, SelectionAndFocusBelongToOneItemAtATime) {
  TListItem* A = AddItem("a");
  TListItem* B = AddItem("b");
  std::vector<std::string> Changes;
  List->OnChange = [&](TObject*, TListItem* Item, TItemChange Change) {
    Changes.push_back(Item->Caption() + " " + std::to_string(Change));
  };
  EXPECT_EQ(List->Selected(), nullptr);
  A->SetSelected(true);
  A->SetFocused(true);
  EXPECT_EQ(List->Selected(), A);
  EXPECT_EQ(List->ItemFocused(), A);
  B->SetSelected(true);
  EXPECT_FALSE(A->Selected());
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(List->Selected(), B);
  B->SetFocused(true);
  EXPECT_EQ(List->ItemFocused(), B);
  B->SetSelected(false);
  EXPECT_EQ(List->Selected(), nullptr);
  B->SetSelected(false);  // unchanged: no event
  // Selecting and focusing a give two entries. Selecting b first tells of a losing the selection,
  // then of b gaining it; moving the focus tells the same pair again, and deselecting b adds the
  // last entry. The handler was attached after both captions were set, so those changes are not
  // listed.
  EXPECT_EQ(Changes, (std::vector<std::string>{"a 2", "a 2", "a 2", "b 2", "a 2", "b 2", "b 2"}));
}

TEST_F(ListItemsTest, AssignCopiesEveryItemInOrder) {
  AddItem("x");
  auto* Other = new TListView(Form);
  for (const char* C : {"a", "b", "c"})
    Other->Items()->Add()->SetCaption(C);
  Other->Items()->Item(1)->SetImageIndex(4);
  // The old item x is replaced, not kept in front. The copies belong to List and not to Other,
  // which the ListView check below confirms.
  List->SetItems(Other->Items());
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(List->Items()->Item(1)->ImageIndex(), 4);
  EXPECT_EQ(List->Items()->Item(1)->ListView(), List);
  List->SetItems(List->Items());  // itself: unchanged
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "c"}));
}

// An item whose rarely used members are unset must leave room, within 180 bytes, for the
// members of a derived item class kept out of line (one pointer) and for its caption's
// characters beyond the string's own buffer.
TEST_F(ListItemsTest, AnItemWithoutSubItemsStaysSmall) {
  constexpr size_t kBudget = 180;
  constexpr size_t kAllocatorOverhead = 16;  // glibc's chunk header and rounding
  constexpr size_t kDerivedOutOfLine = sizeof(void*);
  // The sum is the object, its pointer in the store, the allocator's share and the derived class's
  // pointer. With 8-byte pointers, 8 + 16 + 8 leaves 148 of the 180 bytes for TListItem, which
  // limits any member added to it.
  EXPECT_LE(sizeof(TListItem) + sizeof(void*) + kAllocatorOverhead + kDerivedOutOfLine, kBudget)
      << "sizeof(TListItem) = " << sizeof(TListItem);
}

// The heap the store takes for many items, measured: items with short captions and no
// sub-items, the store's own slots included.
TEST_F(ListItemsTest, TheHeapPerItemStaysWithinTheBudget) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator does not report to mallinfo2";
#else
  constexpr int kCount = 20000;
  List->Items()->BeginUpdate();
  AddItem("warm up");  // the first change may make lasting buffers
  // Read after the first item, so the loop starts at 1 and the difference covers 19999 items, the
  // same number it is divided by.
  size_t Before = mallinfo2().uordblks;
  for (int I = 1; I < kCount; ++I)
    AddItem("Folder 123");
  size_t After = mallinfo2().uordblks;
  List->Items()->EndUpdate();
  double PerItem = static_cast<double>(After - Before) / (kCount - 1);
  // The pointer reserved for a derived class is taken off the budget because these plain items do
  // not have it: 172 bytes with 8-byte pointers.
  EXPECT_LE(PerItem, 180.0 - sizeof(void*));
  EXPECT_GT(PerItem, static_cast<double>(sizeof(TListItem)));  // the measure sees the items
#endif
}

}  // namespace
