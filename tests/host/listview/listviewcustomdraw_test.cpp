// The list view's paint cycle as the screen shows it: NM_CUSTOMDRAW at the pre-paint stage, the
// item stages and the post-paint stage as the answers ask for them, the default drawing of the
// items the answers do not skip, and the colours an item pre-paint answer gives the caption.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/theme.h"
#include "host/listview/listview.h"

namespace {

using namespace host;
using hosttest::TFormHarness;
using Strings = std::vector<std::string>;

// A descendant that logs the stages of each pass and answers them as told.
class TDrawProbeList : public TCustomListView {
  HOST_CLASS(TDrawProbeList, TCustomListView)
 public:
  using TCustomListView::TCustomListView;
  Strings Log;
  uint32_t PrePaintAnswer = CDRF_DODEFAULT;
  std::map<int, uint32_t> ItemAnswers;
  std::map<int, TColor> ItemTextBk;

 protected:
  HOST_MESSAGE(CN_NOTIFY, CNNotify, TWMNotify)
};
HOST_IMPLEMENT_CLASS(TDrawProbeList)

void TDrawProbeList::CNNotify(TWMNotify& Message) {
  if (Message.NMHdr->code != NM_CUSTOMDRAW) {
    HOST_INHERITED_MESSAGE(Message);
    return;
  }
  auto* Draw = reinterpret_cast<NMLVCUSTOMDRAW*>(Message.NMHdr);
  int Index = static_cast<int>(Draw->nmcd.dwItemSpec);
  Message.Result = CDRF_DODEFAULT;
  switch (Draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      Log.push_back("prepaint");
      EXPECT_EQ(Draw->nmcd.rc, GetClientRect());
      Message.Result = PrePaintAnswer;
      break;
    case CDDS_ITEMPREPAINT: {
      std::string Entry = "item " + std::to_string(Index);
      if (Draw->nmcd.uItemState & CDIS_SELECTED)
        Entry += " selected";
      if (Draw->nmcd.uItemState & CDIS_FOCUS)
        Entry += " focus";
      Log.push_back(Entry);
      EXPECT_EQ(reinterpret_cast<TListItem*>(Draw->nmcd.lItemlParam), Items()->Item(Index));
      EXPECT_EQ(Draw->nmcd.rc, Items()->Item(Index)->DisplayRect(drBounds));
      if (ItemTextBk.count(Index))
        Draw->clrTextBk = ColorToRGB(ItemTextBk[Index]);
      Message.Result = ItemAnswers.count(Index) ? ItemAnswers[Index] : CDRF_DODEFAULT;
      break;
    }
    case CDDS_ITEMPOSTPAINT:
      Log.push_back("itempost " + std::to_string(Index));
      break;
    case CDDS_POSTPAINT:
      Log.push_back("postpaint");
      break;
  }
}

class ListViewCustomDrawTest : public ::testing::Test {
 protected:
  ListViewCustomDrawTest() {
    List->SetBounds(10, 10, 160, 200);
    List->SetParent(Form);
    Other->SetBounds(200, 10, 60, 60);
    Other->SetParent(Form);
    for (const char* Caption : {"Inbox", "Sent"}) {
      TListItem* Item = List->Items()->Add();
      Item->SetCaption(Caption);
      Item->SetPosition({0, Item->Index() * 70});
    }
    H.ShowForm(Form);
    H.Click(TFormHarness::At(List, 18, 18));  // selects and focuses item 0
  }
  // Repaints the list and returns the stages of the pass.
  Strings Pass() {
    List->Log.clear();
    List->Invalidate();
    H.ProcessMessages();
    return List->Log;
  }
  // The pixel inside the label of item Index, beside its text.
  TColor LabelPixel(int Index) {
    TRect Label = List->Items()->Item(Index)->DisplayRect(drLabel);
    return H.Pixel(TFormHarness::At(List, Label.Left + 1, Label.Top + 1));
  }
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TDrawProbeList* List = new TDrawProbeList(Form);
  TEdit* Other = new TEdit(Form);
};

TEST_F(ListViewCustomDrawTest, AnswersChooseTheStagesAndSkipTheDefaultDrawing) {
  const TColor Highlight = ColorToRGB(clHighlight);
  const TColor Window = ColorToRGB(clWindow);
  struct Case {
    const char* Name;
    uint32_t PrePaint;
    std::map<int, uint32_t> Items;
    Strings Stages;
    TColor Label0, Label1;
  };
  const Case Cases[] = {
      {"default: no item stages", CDRF_DODEFAULT, {}, {"prepaint"}, Highlight, Window},
      {"item stages and post-paint",
       CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT,
       {},
       {"prepaint", "item 0 selected focus", "item 1", "postpaint"},
       Highlight,
       Window},
      {"an item skipped, with its post-paint",
       CDRF_NOTIFYITEMDRAW,
       {{0, CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT}},
       {"prepaint", "item 0 selected focus", "itempost 0", "item 1"},
       Window,
       Window},
      {"the pass skipped",
       CDRF_SKIPDEFAULT | CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT,
       {},
       Strings{"prepaint"},
       Window,
       Window},
      {"post-paint only",
       CDRF_NOTIFYPOSTPAINT,
       {},
       Strings{"prepaint", "postpaint"},
       Highlight,
       Window},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    List->PrePaintAnswer = C.PrePaint;
    List->ItemAnswers = C.Items;
    EXPECT_EQ(Pass(), C.Stages);
    EXPECT_EQ(LabelPixel(0), C.Label0);
    EXPECT_EQ(LabelPixel(1), C.Label1);
  }
}

TEST_F(ListViewCustomDrawTest, AnItemPrePaintAnswerColoursTheCaption) {
  List->PrePaintAnswer = CDRF_NOTIFYITEMDRAW;
  List->ItemTextBk[1] = clRed;
  Pass();
  EXPECT_EQ(LabelPixel(0), ColorToRGB(clHighlight));
  EXPECT_EQ(LabelPixel(1), ColorToRGB(clRed));
}

// Only the items that meet the clip box are offered.
TEST_F(ListViewCustomDrawTest, OnlyItemsInTheClipBoxAreOffered) {
  List->PrePaintAnswer = CDRF_NOTIFYITEMDRAW;
  H.ProcessMessages();
  List->Log.clear();
  TRect Second = List->Items()->Item(1)->DisplayRect(drBounds);
  InvalidateRect(List->Handle(), &Second, true);
  H.ProcessMessages();
  EXPECT_EQ(List->Log, (Strings{"prepaint", "item 1"}));
}

// The selection hides while another control has the focus, unless HideSelection is off.
TEST_F(ListViewCustomDrawTest, TheSelectionShowsWithTheFocusOrAlways) {
  ASSERT_EQ(LabelPixel(0), ColorToRGB(clHighlight));
  H.Click(TFormHarness::At(Other, 5, 5));
  ASSERT_FALSE(List->Focused());
  EXPECT_EQ(LabelPixel(0), ColorToRGB(clWindow));
  List->SetHideSelection(false);
  H.ProcessMessages();
  EXPECT_EQ(LabelPixel(0), ColorToRGB(clHighlight));
}

// An image of the view's image list is drawn in the icon cell; an index beyond it draws none.
TEST_F(ListViewCustomDrawTest, TheDefaultDrawingShowsTheItemsImage) {
  auto* Images = new TImageList(Form);
  Images->SetWidth(32);
  Images->SetHeight(32);
  TBitmap Green;
  Green.SetSize(32, 32);
  Green.Canvas().Brush().SetColor(clLime);
  Green.Canvas().FillRect(Rect(0, 0, 32, 32));
  Images->Add(&Green, nullptr);
  List->SetLargeImages(Images);
  List->Items()->Item(0)->SetImageIndex(0);
  List->Items()->Item(1)->SetImageIndex(5);
  H.ProcessMessages();
  EXPECT_EQ(H.Pixel(TFormHarness::At(List, 18, 18)), ColorToRGB(clLime));
  EXPECT_EQ(H.Pixel(TFormHarness::At(List, 18, 88)), ColorToRGB(clWindow));
}

// The window erases with its background colour, which starts as Color and follows it; the text
// background colour goes behind the captions that do not show as selected.
TEST_F(ListViewCustomDrawTest, BackgroundAndTextBackgroundColours) {
  const TPoint Empty = TFormHarness::At(List, 150, 190);
  EXPECT_EQ(List->Perform(LVM_GETBKCOLOR, 0, 0), ColorToRGB(clWindow));
  EXPECT_EQ(List->Perform(LVM_GETTEXTBKCOLOR, 0, 0), clNone);
  List->SetColor(clYellow);
  EXPECT_EQ(List->Perform(LVM_GETBKCOLOR, 0, 0), ColorToRGB(clYellow));
  Pass();
  EXPECT_EQ(H.Pixel(Empty), ColorToRGB(clYellow));
  EXPECT_EQ(LabelPixel(1), ColorToRGB(clYellow));

  EXPECT_EQ(List->Perform(LVM_SETBKCOLOR, 0, ColorToRGB(clAqua)), 1);
  EXPECT_EQ(List->Perform(LVM_SETTEXTBKCOLOR, 0, ColorToRGB(clRed)), 1);
  Pass();
  EXPECT_EQ(H.Pixel(Empty), ColorToRGB(clAqua));
  EXPECT_EQ(LabelPixel(1), ColorToRGB(clRed));
  EXPECT_EQ(LabelPixel(0), ColorToRGB(clHighlight));
  EXPECT_EQ(List->Perform(LVM_GETBKCOLOR, 0, 0), ColorToRGB(clAqua));
  EXPECT_EQ(List->Perform(LVM_GETTEXTBKCOLOR, 0, 0), ColorToRGB(clRed));
}

}  // namespace
