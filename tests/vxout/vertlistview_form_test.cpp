// The vertical item list in form files: its properties and items written and read back by
// class name, with the pictures of an image list stored in the same form, laid out and shown
// after reading.
#include <gtest/gtest.h>

#include <string>

#include "host/controls/formharness.h"
#include "host/core/filer.h"
#include "host/graphics/imagelist.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;

class VertListFormTest : public ::testing::Test {
 protected:
  VertListFormTest() {
    InitVxOutBar();
    RegisterClasses<TImageList>();
  }

  // An image list of two 32 x 32 pictures, one colour each.
  static TImageList* TwoColours(TComponent* Owner) {
    auto* Images = new TImageList(Owner);
    Images->SetName("Icons");
    Images->SetSize(32, 32);
    for (TColor C : {clRed, clLime}) {
      TBitmap Picture(32, 32);
      Picture.Canvas().Brush().SetColor(C);
      Picture.Canvas().FillRect(Rect(0, 0, 32, 32));
      Images->Add(&Picture, nullptr);
    }
    return Images;
  }

  hosttest::TFormHarness H;
};

TEST_F(VertListFormTest, ListWithItemsAndStoredImagesComesBackAndShows) {
  auto* Form = H.NewForm(Rect(50, 50, 350, 350));
  Form->SetName("Form1");
  TImageList* Images = TwoColours(Form);
  auto* List = new TVXVertListView(Form);
  List->SetName("Folders");
  List->SetParent(Form);
  List->SetBounds(0, 0, 140, 260);
  List->SetLargeImages(Images);
  List->SetWrapLineCount(2);
  List->SetSelectionType(stExpanded);
  List->SetDragEnabled(false);
  for (const char* Caption : {"Inbox", "Outbox"}) {
    TListItem* Item = List->Items()->Add();
    Item->SetCaption(Caption);
    Item->SetImageIndex(List->Items()->Count() - 1);
  }
  const std::string Text = WriteComponentText(*Form);
  for (const char* Line : {"object Folders: TVXVertListView\n", "DragEnabled = False\n",
                           "SelectionType = stExpanded\n", "WrapLineCount = 2\n",
                           "LargeImages = Icons\n", "Caption = 'Outbox'\n", "Bitmap = {"}) {
    EXPECT_NE(Text.find(Line), std::string::npos) << Line << " missing in\n" << Text;
  }
  // Defaults are not written; the version never is.
  for (const char* Absent : {"ViewStyle", "BackgroundMode", "Version", "\n    Color = "})
    EXPECT_EQ(Text.find(Absent), std::string::npos) << Absent << " in\n" << Text;

  auto* Copy = H.NewForm(Rect(400, 50, 700, 350));
  ReadComponentText(Text, Copy);
  auto* Read = dynamic_cast<TVXVertListView*>(Copy->FindComponent("Folders"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->WrapLineCount(), 2);
  EXPECT_EQ(Read->SelectionType(), stExpanded);
  EXPECT_FALSE(Read->DragEnabled());
  ASSERT_EQ(Read->Items()->Count(), 2);
  EXPECT_TRUE(Is<TVXVertListItem>(Read->Items()->Item(1)));
  EXPECT_EQ(Read->Items()->Item(1)->Caption(), "Outbox");
  ASSERT_NE(Read->LargeImages(), nullptr);
  EXPECT_EQ(Read->LargeImages()->Count(), 2);
  Copy->SetName("Form1");
  EXPECT_EQ(WriteComponentText(*Copy), Text);

  // Shown, the items stand in their column and each shows its stored picture.
  H.ShowForm(Copy);
  TRect First = Read->Items()->Item(0)->DisplayRect(drBounds);
  TRect Second = Read->Items()->Item(1)->DisplayRect(drBounds);
  EXPECT_EQ(First.Top, 5);
  EXPECT_EQ(Second.Top, First.Bottom + 2 * Read->ItemPadding() + 10);
  for (int I = 0; I < 2; ++I) {
    TRect Icon = Read->Items()->Item(I)->DisplayRect(drIcon);
    TPoint Centre{(Icon.Left + Icon.Right) / 2, (Icon.Top + Icon.Bottom) / 2};
    EXPECT_EQ(H.Pixel(H.At(Read, Centre.X, Centre.Y)), I == 0 ? clRed : clLime) << I;
  }
}

}  // namespace
