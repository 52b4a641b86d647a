// The item class of the vertical item list: every item the list makes is one, and its shortcut
// members start empty and keep what is set.
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
