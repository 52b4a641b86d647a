// The vertical item list's shortcuts for large lists give the answers of the slow way: the hit
// test, the top item and the items a paint pass looks at agree with a scan of every item's
// rectangles whatever happened since the last layout pass, and the kept caption measures agree
// with a list that never measured before.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/graphic.h"
#include "host/graphics/imagelist.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;

// Lets the test ask which items a paint pass looks at.
class TProbeList : public TVXVertListView {
 public:
  using TVXVertListView::FInternalChangeCount;
  using TVXVertListView::ItemsMeeting;
  using TVXVertListView::TVXVertListView;
};

class VertListColumnTest : public ::testing::Test {
 protected:
  VertListColumnTest() {
    InitVxOutBar();
    List = new TProbeList(Form);
    List->SetParent(Form);
    List->SetBounds(10, 10, 104, 204);
    H.ShowForm(Form);
  }

  TListItem* Add(const std::string& Caption) {
    TListItem* Item = List->Items()->Add();
    Item->SetCaption(Caption);
    return Item;
  }

  // The hit test as the list's rule states it, over every item in index order.
  int ScanHitTest(TPoint P) {
    bool Expanded = List->SelectionType() == stExpanded;
    if ((Expanded && P.X < 0) || P.X >= List->ClientWidth() || P.Y < 0 ||
        P.Y >= List->ClientHeight())
      return -1;
    for (int I = 0; I < List->Items()->Count(); ++I) {
      TListItem* Item = List->Items()->Item(I);
      TRect Icon = Item->DisplayRect(drIcon);
      TRect Label = Item->DisplayRect(drLabel);
      if (Expanded && !List->DragEnabled()) {
        Icon.Top -= 5;
        Label.Bottom += 2 * List->ItemPadding() + 5;
      }
      bool Hit = Expanded ? Icon.Top <= P.Y && P.Y < Label.Bottom : PtInRect(Icon, P);
      if (Hit || PtInRect(Label, P))
        return I;
    }
    return -1;
  }

  TListItem* ScanTopItem() {
    for (int I = 0; I < List->Items()->Count(); ++I) {
      if (List->Items()->Item(I)->DisplayRect(drBounds).Top > 0)
        return List->Items()->Item(I);
    }
    return nullptr;
  }

  // Every answer over a grid of points and bands of rows agrees with the scan.
  void ExpectAgreement() {
    const int W = List->ClientWidth();
    const int Hgt = List->ClientHeight();
    for (int Y = -2; Y <= Hgt + 1; ++Y) {
      for (int X : {-1, 0, 3, 10, W / 2 - 20, W / 2, W / 2 + 20, W - 11, W - 1, W}) {
        TListItem* Scan = nullptr;
        int Index = ScanHitTest({X, Y});
        if (Index >= 0)
          Scan = List->Items()->Item(Index);
        ASSERT_EQ(List->GetItemAt(X, Y), Scan) << "at " << X << ", " << Y;
      }
    }
    EXPECT_EQ(List->GetTopItem(), ScanTopItem());
    for (int Top = -40; Top < Hgt + 40; Top += 7) {
      for (int Height : {1, 13, 60, 400}) {
        TRect R = Rect(-10, Top, W + 10, Top + Height);
        auto [First, Last] = List->ItemsMeeting(R);
        for (int I = 0; I < List->Items()->Count(); ++I) {
          TRect B = List->Items()->Item(I)->DisplayRect(drBounds);
          if (!IsRectEmpty(IntersectRect(B, R))) {
            ASSERT_TRUE(First <= I && I < Last)
                << "item " << I << " meets rows " << Top << " to " << Top + Height;
          }
        }
      }
    }
  }

  // Moves every item from First on by Dy upwards, as the scroll request moves all of them.
  void MoveItems(int Dy, int First = 0) {
    for (int I = First; I < List->Items()->Count(); ++I) {
      TListItem* Item = List->Items()->Item(I);
      Item->SetPosition({Item->Left(), Item->Top() - Dy});
    }
  }

  hosttest::TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TProbeList* List = nullptr;
};

TEST_F(VertListColumnTest, AnswersAgreeWithTheScanAfterEachKindOfChange) {
  const std::vector<std::string> Captions = {"Inbox",
                                             "",
                                             "A caption long enough to wrap over several lines",
                                             "Sent",
                                             "Deleted Items",
                                             "x",
                                             "Outbox",
                                             "Calendar and tasks of the week",
                                             "Notes",
                                             "Journal"};
  for (int Round = 0; Round < 3; ++Round) {
    for (const std::string& C : Captions)
      Add(C + std::to_string(Round));
  }
  List->SetWrapLineCount(2);
  ExpectAgreement();
  struct Step {
    const char* Name;
    std::function<void()> Do;
  };
  Step Steps[] = {
      {"scroll down", [&] { MoveItems(70); }},
      {"scroll further", [&] { MoveItems(333); }},
      {"scroll back", [&] { MoveItems(-403); }},
      {"view scrolled", [&] { List->Scroll(0, 90); }},
      {"view scrolled back", [&] { List->Scroll(0, -90); }},
      {"half moved", [&] { MoveItems(20, 12); }},
      {"view scrolled while half moved", [&] { List->Scroll(0, -50); }},
      {"the first twelve moved",
       [&] {
         for (int I = 0; I < 12; ++I)
           List->Items()->Item(I)->SetTop(List->Items()->Item(I)->Top() - 20);
       }},
      {"layout", [&] { List->ReAlignItems(); }},
      {"half scrolled", [&] { MoveItems(55, 12); }},
      {"rest scrolled", [&] { MoveItems(55, 0); }},
      {"layout", [&] { List->ReAlignItems(); }},
      {"one item moved",
       [&] { List->Items()->Item(4)->SetTop(List->Items()->Item(4)->Top() + 3); }},
      {"layout", [&] { List->ReAlignItems(); }},
      {"first item moved twice",
       [&] {
         for (int Twice = 0; Twice < 2; ++Twice)
           List->Items()->Item(0)->SetTop(List->Items()->Item(0)->Top() + 3);
       }},
      {"the others moved once", [&] { MoveItems(-3, 1); }},
      {"layout", [&] { List->ReAlignItems(); }},
      {"insert", [&] { List->Items()->Insert(3)->SetCaption("New and rather long caption"); }},
      {"delete", [&] { List->Items()->Delete(0); }},
      {"layout", [&] { List->ReAlignItems(); }},
      {"caption", [&] { List->Items()->Item(2)->SetCaption("Now a caption over two lines"); }},
      {"layout", [&] { List->ReAlignItems(); }},
      {"expanded", [&] { List->SetSelectionType(stExpanded); }},
      {"dragging", [&] { List->SetDragEnabled(true); }},
      {"not dragging", [&] { List->SetDragEnabled(false); }},
      {"font", [&] { List->Font()->SetHeight(-16); }},
      {"layout", [&] { List->ReAlignItems(); }},
      {"wrap lines", [&] { List->SetWrapLineCount(1); }},
      {"scroll down", [&] { MoveItems(120); }},
      {"small icons", [&] { List->SetViewStyle(vsSmallIcon); }},
      {"scroll down", [&] { MoveItems(40); }},
      {"large icons", [&] { List->SetViewStyle(vsIcon); }},
      {"narrower", [&] { List->SetWidth(64); }},
      {"small font", [&] { List->Font()->SetHeight(-11); }},
      {"wider", [&] { List->SetWidth(204); }},
      {"three lines", [&] { List->SetWrapLineCount(3); }},
      {"no width, no layout", [&] { List->SetWidth(4); }},
      {"width again", [&] { List->SetWidth(104); }},
      {"standard", [&] { List->SetSelectionType(stStandard); }},
      {"cleared", [&] { List->Items()->Clear(); }},
  };
  for (const Step& S : Steps) {
    SCOPED_TRACE(S.Name);
    S.Do();
    ExpectAgreement();
  }
}

// The kept measures of the caption blocks give the rectangles of a list that measures afresh,
// after changes of the font, the width, the captions and the number of lines.
TEST_F(VertListColumnTest, KeptCaptionMeasuresAgreeWithFreshOnes) {
  const std::vector<std::string> Captions = {
      "Inbox", "", "one two three four five six seven eight nine ten", "Sent Items and more"};
  for (const std::string& C : Captions)
    Add(C);
  auto ExpectFresh = [&](const char* What) {
    SCOPED_TRACE(What);
    List->ReAlignItems();
    auto* Fresh = new TVXVertListView(Form);
    Fresh->SetParent(Form);
    Fresh->SetBounds(List->Left(), List->Top(), List->Width(), List->Height());
    Fresh->Font()->Assign(List->Font());
    Fresh->SetWrapLineCount(List->WrapLineCount());
    for (const auto& Item : *List->Items()) {
      TListItem* Copy = Fresh->Items()->Add();
      Copy->SetCaption(Item->Caption());
      Copy->SetPosition(Item->Position());
    }
    for (int I = 0; I < List->Items()->Count(); ++I) {
      for (TDisplayCode Code : {drBounds, drLabel}) {
        EXPECT_EQ(List->Items()->Item(I)->DisplayRect(Code),
                  Fresh->Items()->Item(I)->DisplayRect(Code))
            << "item " << I << " code " << Code;
      }
    }
    delete Fresh;
  };
  ExpectFresh("first measure");
  List->Font()->SetHeight(-17);
  ExpectFresh("larger font");
  List->Font()->SetStyle(TFontStyles{fsBold});
  ExpectFresh("bold font");
  List->Font()->SetHeight(-11);
  List->Font()->SetStyle(TFontStyles{});
  ExpectFresh("first font again");
  List->SetWidth(60);
  ExpectFresh("narrower");
  List->Items()->Item(0)->SetCaption("A caption that now wraps over lines");
  List->Items()->Item(2)->SetCaption("Short");
  ExpectFresh("new captions");
  List->SetWrapLineCount(3);
  ExpectFresh("three lines");
}

// A paint pass looks only at the items that meet the clip box, and shows the same picture as
// one that looks at all of them.
TEST_F(VertListColumnTest, PaintShowsTheSamePictureWithAndWithoutTheColumn) {
  TImageList Images(nullptr);
  Images.SetSize(32, 32);
  TBitmap Picture;
  Picture.SetSize(32, 32);
  Picture.Canvas().Brush().SetColor(clTeal);
  Picture.Canvas().FillRect({0, 0, 32, 32});
  Images.Add(&Picture, nullptr);
  List->SetLargeImages(&Images);
  for (int I = 0; I < 40; ++I) {
    TListItem* Item = Add("Item " + std::to_string(I));
    Item->SetImageIndex(0);
  }
  List->ReAlignItems();
  MoveItems(List->Items()->Item(17)->DisplayRect(drBounds).Top - 5);
  auto Picture32 = [&] {
    List->Invalidate();
    H.ProcessMessages();
    std::vector<TColor> Pixels;
    for (int Y = 0; Y < List->ClientHeight(); ++Y) {
      for (int X = 0; X < List->ClientWidth(); ++X)
        Pixels.push_back(H.Pixel(hosttest::TFormHarness::At(List, X, Y)));
    }
    return Pixels;
  };
  auto [First, Last] = List->ItemsMeeting(List->GetClientRect());
  EXPECT_LE(Last - First, 5);
  EXPECT_EQ(List->GetItemAt(50, 20), List->Items()->Item(17));
  std::vector<TColor> WithColumn = Picture32();
  EXPECT_EQ(H.Pixel(hosttest::TFormHarness::At(List, 50, 20)), clTeal);
  // An item inserted by the list itself (as a drop does) is not laid out, so no layout pass
  // stands behind the positions any more: the pass looks at every item. Placed far below, the
  // new item leaves the picture as it was.
  ++List->FInternalChangeCount;
  List->Items()->Add()->SetTop(100000);
  --List->FInternalChangeCount;
  EXPECT_EQ(List->ItemsMeeting(List->GetClientRect()),
            (std::pair<int, int>{0, List->Items()->Count()}));
  EXPECT_EQ(Picture32(), WithColumn);
  List->SetLargeImages(nullptr);
}

// A layout pass that moves the items repaints once at its end, and the screen shows them where
// they went.
TEST_F(VertListColumnTest, ALayoutPassShowsTheItemsWhereItPutThem) {
  TImageList Images(nullptr);
  Images.SetSize(32, 32);
  TBitmap Picture;
  Picture.SetSize(32, 32);
  Picture.Canvas().Brush().SetColor(clTeal);
  Picture.Canvas().FillRect({0, 0, 32, 32});
  Images.Add(&Picture, nullptr);
  List->SetLargeImages(&Images);
  for (int I = 0; I < 3; ++I)
    Add("Item " + std::to_string(I))->SetImageIndex(0);
  H.ProcessMessages();
  List->ReAlignItems();
  H.ProcessMessages();
  for (const auto& Item : *List->Items()) {
    TRect Icon = Item->DisplayRect(drIcon);
    TPoint Centre{(Icon.Left + Icon.Right) / 2, (Icon.Top + Icon.Bottom) / 2};
    EXPECT_EQ(H.Pixel(hosttest::TFormHarness::At(List, Centre.X, Centre.Y)), clTeal)
        << "item " << Item->Index();
  }
  List->SetLargeImages(nullptr);
}

// Random changes between layout passes: after each one the answers agree with the scan.
TEST_F(VertListColumnTest, RandomChangesKeepTheAnswersOfTheScan) {
  std::mt19937 Random(20261222);
  auto Pick = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
  const char* Words[] = {"Inbox", "mail", "of", "the", "week", "", "Calendar", "x"};
  auto Caption = [&] {
    std::string C;
    for (int W = Pick(6); W > 0; --W)
      C += std::string(Words[Pick(8)]) + " ";
    return C;
  };
  for (int I = 0; I < 12; ++I)
    Add(Caption());
  List->ReAlignItems();
  for (int Step = 0; Step < 60; ++Step) {
    int Count = List->Items()->Count();
    int Kind = Pick(9);
    SCOPED_TRACE("step " + std::to_string(Step) + " kind " + std::to_string(Kind));
    switch (Kind) {
      case 0:
        List->Items()->Insert(Pick(Count + 1))->SetCaption(Caption());
        break;
      case 1:
        if (Count > 0)
          List->Items()->Delete(Pick(Count));
        break;
      case 2:
        if (Count > 0)
          List->Items()->Item(Pick(Count))->SetCaption(Caption());
        break;
      case 3:
        MoveItems(Pick(120) - 60);
        break;
      case 4:
        List->SetWidth(40 + Pick(120));
        break;
      case 5:
        List->SetWrapLineCount(1 + Pick(3));
        break;
      case 6:
        List->SetSelectionType(Pick(2) ? stExpanded : stStandard);
        List->SetDragEnabled(Pick(2) != 0);
        break;
      case 7:
        List->SetViewStyle(Pick(2) ? vsIcon : vsSmallIcon);
        break;
      default:
        List->ReAlignItems();
    }
    ExpectAgreement();
  }
}

}  // namespace
