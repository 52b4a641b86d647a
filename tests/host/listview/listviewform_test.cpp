// List views in form files: the items as a collection, read back in order with all their
// stored fields, through the list's insertion requests; malformed collections fail with the
// place in the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/listview/probelist.h"

namespace {

using namespace host;
using hosttest::TFormHarness;
using hosttest::TProbeList;

// Writes a form holding a list view as text, reads it into a second form and compares the fields
// and then a second writing. The other tests start from handwritten text: one follows the requests
// that reading sends to a probe list, the other checks where and why bad text is refused. The text
// names its classes, so the constructor registers them before a test reads anything. Each list is
// then looked up by name in the form that was read into.
class ListViewFormTest : public ::testing::Test {
 protected:
  ListViewFormTest() {
    RegisterListViewControls();
    RegisterClasses<TImageList, TProbeList>();
  }
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(0, 0, 300, 200));
};

TEST_F(ListViewFormTest, ItemsComeBackInOrderWithTheirFields) {
  Form->SetName("Form1");
  auto* Images = new TImageList(Form);
  Images->SetName("ImageList1");
  auto* List = new TListView(Form);
  List->SetName("ListView1");
  List->SetParent(Form);
  List->SetLargeImages(Images);
  List->SetViewStyle(vsSmallIcon);
  List->IconOptions()->SetWrapText(false);
  TListItem* Inbox = List->Items()->Add();
  Inbox->SetCaption("Inbox");
  Inbox->SetImageIndex(0);
  TListItem* Sent = List->Items()->Add();
  Sent->SetCaption("It's sent");
  Sent->SetImageIndex(1);
  // Set before the overlay index on purpose of order: the text below still has OverlayIndex ahead
  // of StateIndex, so the order of writing does not follow the order of the calls.
  Sent->SetStateIndex(2);
  Sent->SetOverlayIndex(0);
  Sent->SubItems()->Add("12");
  Sent->SubItems()->Add("unread");
  List->Items()->Add();  // all defaults
  // Eight characters with a tab in the middle; a control character has to survive the quoting of
  // the text, which the reading below checks.
  List->Items()->Add()->SetCaption(std::string("tab\there", 8));

  const std::string Text = WriteComponentText(*Form);
  // Only values that differ from the defaults are written. The index default is -1, so an index of
  // 0 appears, while the untouched third item is just item and end. The quote in the caption is
  // doubled.
  EXPECT_NE(Text.find("    Items = <\n"
                      "      item\n"
                      "        Caption = 'Inbox'\n"
                      "        ImageIndex = 0\n"
                      "      end\n"
                      "      item\n"
                      "        Caption = 'It''s sent'\n"
                      "        ImageIndex = 1\n"
                      "        OverlayIndex = 0\n"
                      "        StateIndex = 2\n"
                      "        SubItems.Strings = (\n"
                      "          '12'\n"
                      "          'unread')\n"
                      "      end\n"
                      "      item\n"
                      "      end\n"),
            std::string::npos)
      << Text;
  EXPECT_NE(Text.find("IconOptions.WrapText = False"), std::string::npos) << Text;

  // Starts with other bounds than Form, so the copy does not begin as a match of the original.
  auto* Copy = H.NewForm(Rect(0, 0, 10, 10));
  ReadComponentText(Text, Copy);
  auto* Read = dynamic_cast<TListView*>(Copy->FindComponent("ListView1"));
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->Items()->Count(), 4);
  // The reference is stored by name and must resolve to the image list of the copy, not to the one
  // in Form.
  EXPECT_EQ(Read->LargeImages(), Copy->FindComponent("ImageList1"));
  EXPECT_EQ(Read->ViewStyle(), vsSmallIcon);
  EXPECT_FALSE(Read->IconOptions()->WrapText());
  const TListItem* R1 = Read->Items()->Item(1);
  EXPECT_EQ(Read->Items()->Item(0)->Caption(), "Inbox");
  EXPECT_EQ(Read->Items()->Item(0)->ImageIndex(), 0);
  EXPECT_EQ(R1->Caption(), "It's sent");
  EXPECT_EQ(R1->ImageIndex(), 1);
  EXPECT_EQ(R1->OverlayIndex(), 0);
  EXPECT_EQ(R1->StateIndex(), 2);
  ASSERT_TRUE(R1->HasSubItems());
  EXPECT_EQ(Read->Items()->Item(1)->SubItems()->Count(), 2);
  EXPECT_EQ(Read->Items()->Item(1)->SubItems()->Strings(1), "unread");
  EXPECT_EQ(Read->Items()->Item(2)->Caption(), "");
  EXPECT_EQ(Read->Items()->Item(2)->ImageIndex(), -1);
  EXPECT_FALSE(Read->Items()->Item(2)->HasSubItems());
  EXPECT_EQ(Read->Items()->Item(3)->Caption(), std::string("tab\there", 8));
  // Gives the copy the original's name, so that the two texts can be compared whole; this also
  // covers properties not checked one by one above.
  Copy->SetName("Form1");
  EXPECT_EQ(WriteComponentText(*Copy), Text);
}

// Reading goes through the list's requests like any other insertion: a descendant sees every
// item inserted in file order, inside one switch of redraw.
TEST_F(ListViewFormTest, ReadItemsReachTheDescendantsHandlers) {
  ReadComponentText(
      "object Form1: TForm\n"
      "  object List1: TProbeList\n"
      "    Items = < item Caption = 'Inbox' ImageIndex = 0 end\n"
      "              item Caption = 'Outbox' ImageIndex = 1 end >\n"
      "  end\n"
      "end\n",
      Form);
  auto* List = dynamic_cast<TProbeList*>(Form->FindComponent("List1"));
  ASSERT_NE(List, nullptr);
  // Redraw goes off once before the first item and on once after the last, not around each item.
  // Every item is inserted at the current end, 0 and then 1, which keeps the file order.
  EXPECT_EQ(List->Log, (std::vector<std::string>{"redraw 0", "insert 0", "inserted at 0 of 1",
                                                 "insert 1", "inserted at 1 of 2", "redraw 1"}));
  EXPECT_EQ(List->Items()->Item(1)->Caption(), "Outbox");
  EXPECT_EQ(List->Items()->Item(1)->ImageIndex(), 1);
}

TEST_F(ListViewFormTest, AMalformedCollectionFailsWithItsPlace) {
  struct Case {
    const char* Name;
    const char* Items;  // the text after "    Items = " on line 3
    int Line, Column;
    const char* Detail;
  };
  const Case Cases[] = {
      {"no item keyword", "< Caption = 'x' end >", 3, 15, "'>' expected"},
      {"unknown property", "< item Colour = 1 end >", 3, 20, "Property Colour does not exist"},
      {"a string for an index", "< item ImageIndex = 'x' end >", 3, 33, "Integer expected"},
      {"an item without end", "< item Caption = 'x' >", 3, 34, "Property name expected"},
      {"no closing bracket", "< item end\n  end\nend\n", 4, 3, "'>' expected"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::string Text = std::string("object Form1: TForm\n  object List1: TListView\n") +
                             "    Items = " + C.Items + "\n  end\nend\n";
    try {
      ReadComponentText(Text, Form);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Line(), C.Line) << E.Message();
      EXPECT_EQ(E.Column(), C.Column) << E.Message();
      EXPECT_NE(E.Detail().find(C.Detail), std::string::npos) << E.Detail();
    }
    // A failed read must not leave the half-read list in the form. The cases share Form and the
    // name List1, so a leftover would also meet the next case.
    EXPECT_EQ(Form->FindComponent("List1"), nullptr);
  }
}

}  // namespace
