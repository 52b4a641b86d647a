// The item class of the vertical item list: every item the list makes is one, and its shortcut
// members start empty and keep what is set.
#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;

TEST(VertListItemTest, ListMakesItsOwnItemsEvenThroughInsert) {
  TVXVertListView List(nullptr);
  TListItem* Added = List.Items()->Add();
  TListItem* Inserted = List.Items()->Insert(0);
  EXPECT_TRUE(Is<TVXVertListItem>(Added));
  EXPECT_TRUE(Is<TVXVertListItem>(Inserted));
}

TEST(VertListItemTest, ShortcutMembersStartEmptyAndKeepTheirValues) {
  TVXVertListView List(nullptr);
  auto* Item = static_cast<TVXVertListItem*>(List.Items()->Add());
  EXPECT_EQ(Item->FileName(), "");
  EXPECT_EQ(Item->Parameters(), "");
  EXPECT_FALSE(Item->HasOnClick());
  Item->SetFileName("/tmp/notes.txt");
  Item->SetParameters("--line 3");
  EXPECT_EQ(Item->FileName(), "/tmp/notes.txt");
  EXPECT_EQ(Item->Parameters(), "--line 3");
  Item->SetFileName("");
  EXPECT_EQ(Item->FileName(), "");
  EXPECT_EQ(Item->Parameters(), "--line 3");
}

TEST(VertListItemTest, DoClickFiresOnClickWithTheListAsSender) {
  TVXVertListView List(nullptr);
  auto* Item = static_cast<TVXVertListItem*>(List.Items()->Add());
  Item->DoClick();  // nothing assigned: nothing happens
  TObject* Sender = nullptr;
  int Clicks = 0;
  Item->OnClick() = [&](TObject* S) {
    Sender = S;
    ++Clicks;
  };
  Item->DoClick();
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Sender, &List);
}

// What a laid-out list takes on the heap per item whose caption fits the string's own buffer and
// whose shortcut members are unset: the item, its slot in the store, the measures kept with it
// and its place in the column of the layout pass.
TEST(VertListItemTest, TheHeapPerLaidOutItemStaysWithinTheBudget) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator does not report to mallinfo2";
#else
  constexpr int kCount = 20000;
  auto HeapInUse = [] {
    struct mallinfo2 Info = mallinfo2();
    return Info.uordblks + Info.hblkhd;
  };
  TVXVertListView List(nullptr);
  List.Items()->Add()->SetCaption("warm up");  // the first change may make lasting buffers
  List.ReAlignItems();
  size_t Before = HeapInUse();
  List.Items()->BeginUpdate();
  for (int I = 1; I < kCount; ++I)
    List.Items()->Add()->SetCaption("Folder " + std::to_string(I % 1000));
  List.Items()->EndUpdate();
  List.ReAlignItems();
  double PerItem = static_cast<double>(HeapInUse() - Before) / (kCount - 1);
  EXPECT_LE(PerItem, 180.0);
  EXPECT_GT(PerItem, static_cast<double>(sizeof(TVXVertListItem)));  // the measure sees the items
#endif
}

}  // namespace
