// The item list's layout pass keeps its positions while its inputs are those of the last
// completed pass: every input change lays the items out again, and a resize that changes only
// the height moves no item. Each list is compared with a list built from scratch in the state
// it should be in: item rectangles, frames, top item, hit tests, arrows and presented pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/imagelist.h"
#include "vxout/vxOutBar.h"

namespace vxtest {

using namespace host;

// The list with its arrows open to the tests, counting the item positions set on it.
class TCacheList : public vx::TVXVertListView {
  HOST_CLASS(TCacheList, vx::TVXVertListView)
 public:
  using vx::TVXVertListView::TVXVertListView;
  static void DeclareProperties(TPropertyDecl<TCacheList>&) {}
  using vx::TVXVertListView::DownButton;
  using vx::TVXVertListView::UpButton;
  int PositionsSet = 0;

 protected:
  HOST_MESSAGE(LVM_SETITEMPOSITION32, LVMSetItemPosition32)
};

HOST_IMPLEMENT_CLASS(TCacheList)

void TCacheList::LVMSetItemPosition32(TMessage& Message) {
  ++PositionsSet;
  HOST_INHERITED_MESSAGE(Message);
}

}  // namespace vxtest

namespace {

using namespace host;
using namespace vx;
using vxtest::TCacheList;

// Everything a layout pass reads, as a list is built with it.
struct TListState {
  int Width = 104;
  int Height = 204;
  int FontHeight = -11;
  TViewStyle Style = vsIcon;
  int WrapLineCount = 2;
  int LargeSize = 32;
  int SmallSize = 16;
  std::vector<std::string> Captions;
};

class VertListLayoutCacheTest : public ::testing::Test {
 protected:
  VertListLayoutCacheTest() {
    InitVxOutBar();
    H.ShowForm(Form);
    for (int I = 0; I < 12; ++I)
      Start.Captions.push_back(I % 3 == 1
                                   ? "A caption long enough to wrap over lines " + std::to_string(I)
                                   : "Item " + std::to_string(I));
  }

  TImageList* NewImages(int Size) {
    auto* Images = new TImageList(Form);
    Images->SetSize(Size, Size);
    return Images;
  }
  // A list in State at Left, its items added last so that its only passes are full ones.
  TCacheList* Build(const TListState& State, int Left) {
    auto* L = new TCacheList(Form);
    L->SetParent(Form);
    L->SetBounds(Left, 10, State.Width, State.Height);
    L->Font()->SetHeight(State.FontHeight);
    L->SetViewStyle(State.Style);
    L->SetWrapLineCount(State.WrapLineCount);
    L->SetLargeImages(NewImages(State.LargeSize));
    L->SetSmallImages(NewImages(State.SmallSize));
    L->Items()->BeginUpdate();
    for (const std::string& Caption : State.Captions)
      L->Items()->Add()->SetCaption(Caption);
    L->Items()->EndUpdate();
    return L;
  }
  // A list built from scratch in State, scrolled as far as Like.
  TCacheList* Reference(const TListState& State, TCacheList* Like) {
    TCacheList* R = Build(State, 300);
    R->Scroll(0, Like->Origin().Y);
    return R;
  }

  // Every answer of L is the one of R.
  void ExpectSameAnswers(TCacheList* L, TCacheList* R) {
    ASSERT_EQ(L->Items()->Count(), R->Items()->Count());
    ASSERT_EQ(L->ClientWidth(), R->ClientWidth());
    ASSERT_EQ(L->ClientHeight(), R->ClientHeight());
    EXPECT_EQ(L->Origin(), R->Origin());
    EXPECT_EQ(L->ItemPadding(), R->ItemPadding());
    for (int I = 0; I < L->Items()->Count(); ++I) {
      TListItem* A = L->Items()->Item(I);
      TListItem* B = R->Items()->Item(I);
      EXPECT_EQ(A->Position(), B->Position()) << "item " << I;
      for (TDisplayCode Code : {drBounds, drIcon, drLabel})
        EXPECT_EQ(A->DisplayRect(Code), B->DisplayRect(Code)) << "item " << I << " code " << Code;
      EXPECT_EQ(L->GrowItemRect(A), R->GrowItemRect(B)) << "item " << I;
      EXPECT_EQ(L->IsVisible(A, false), R->IsVisible(B, false)) << "item " << I;
    }
    auto IndexOf = [](TListItem* Item) { return Item ? Item->Index() : -1; };
    EXPECT_EQ(IndexOf(L->GetTopItem()), IndexOf(R->GetTopItem()));
    for (int Y = -1; Y <= L->ClientHeight(); ++Y) {
      for (int X : {3, L->ClientWidth() / 2, L->ClientWidth() - 12})
        ASSERT_EQ(IndexOf(L->GetItemAt(X, Y)), IndexOf(R->GetItemAt(X, Y))) << X << ", " << Y;
    }
    for (auto [A, B] :
         {std::pair{L->DownButton(), R->DownButton()}, std::pair{L->UpButton(), R->UpButton()}}) {
      EXPECT_EQ(A->Visible(), B->Visible()) << A->ButtonStyle();
      if (A->Visible() && B->Visible()) {
        EXPECT_EQ(A->BoundsRect(), B->BoundsRect()) << A->ButtonStyle();
      }
    }
    H.ProcessMessages();
    int Differing = 0;
    for (int Y = 0; Y < L->ClientHeight(); ++Y) {
      for (int X = 0; X < L->ClientWidth(); ++X)
        Differing += H.Pixel(H.At(L, X, Y)) != H.Pixel(H.At(R, X, Y));
    }
    EXPECT_EQ(Differing, 0) << "pixels differ";
  }

  hosttest::TFormHarness H;
  TForm* Form = H.NewForm(Rect(0, 0, 600, 500));
  TListState Start;
};

// Each change of an input, then a resize that changes only the height: the positions, and so
// every answer, are those of a list built with the new input.
TEST_F(VertListLayoutCacheTest, EveryInputChangeLaysOutAgain) {
  struct Case {
    const char* What;
    std::function<void(TCacheList&)> Act;
    std::function<void(TListState&)> Change;
  } Cases[] = {
      {"width", [](auto& L) { L.SetWidth(L.Width() + 37); }, [](auto& S) { S.Width += 37; }},
      {"caption",
       [](auto& L) { L.Items()->Item(3)->SetCaption("Now a caption that wraps over lines"); },
       [](auto& S) { S.Captions[3] = "Now a caption that wraps over lines"; }},
      {"caption while redraw is off",
       [](auto& L) {
         L.Items()->BeginUpdate();
         L.Items()->Item(3)->SetCaption("Now a caption that wraps over lines");
         L.Items()->EndUpdate();
       },
       [](auto& S) { S.Captions[3] = "Now a caption that wraps over lines"; }},
      {"insertion", [](auto& L) { L.Items()->Insert(2)->SetCaption("New"); },
       [](auto& S) { S.Captions.insert(S.Captions.begin() + 2, "New"); }},
      {"deletion", [](auto& L) { L.Items()->Delete(1); },
       [](auto& S) { S.Captions.erase(S.Captions.begin() + 1); }},
      {"font", [](auto& L) { L.Font()->SetHeight(-16); }, [](auto& S) { S.FontHeight = -16; }},
      {"view style", [](auto& L) { L.SetViewStyle(vsSmallIcon); },
       [](auto& S) { S.Style = vsSmallIcon; }},
      // At the top, where the view style's return to the top moves nothing, with the image
      // size of the view kept.
      {"view style at the top with images of one size",
       [](auto& L) {
         L.Scroll(0, -L.Origin().Y);
         L.SmallImages()->SetSize(32, 32);
         L.SetViewStyle(vsSmallIcon);
       },
       [](auto& S) {
         S.Style = vsSmallIcon;
         S.SmallSize = 32;
       }},
      {"wrap line count", [](auto& L) { L.SetWrapLineCount(1); },
       [](auto& S) { S.WrapLineCount = 1; }},
      {"large image list", [&](auto& L) { L.SetLargeImages(NewImages(48)); },
       [](auto& S) { S.LargeSize = 48; }},
      // An image list tells the list of its new size only by a repaint.
      {"large image size", [](auto& L) { L.LargeImages()->SetSize(48, 48); },
       [](auto& S) { S.LargeSize = 48; }},
      {"small image size in the small-icon view",
       [](auto& L) {
         L.SetViewStyle(vsSmallIcon);
         L.SmallImages()->SetSize(30, 30);
       },
       [](auto& S) {
         S.Style = vsSmallIcon;
         S.SmallSize = 30;
       }},
      {"one item moved",
       [](auto& L) {
         TListItem* Item = L.Items()->Item(4);
         Item->SetPosition(Point(Item->Left() + 9, Item->Top() + 40));
       },
       nullptr},
      // Moved like a scroll but without the origin: a pass must bring them back.
      {"every item moved alike",
       [](auto& L) {
         for (int I = 0; I < L.Items()->Count(); ++I) {
           TListItem* Item = L.Items()->Item(I);
           Item->SetPosition(Point(Item->Left(), Item->Top() + 23));
         }
       },
       nullptr},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TCacheList* L = Build(Start, 10);
    L->ScrollDown();
    ASSERT_GT(L->Origin().Y, 0);
    C.Act(*L);
    L->SetHeight(L->Height() + 30);
    TListState Final = Start;
    if (C.Change)
      C.Change(Final);
    Final.Height += 30;
    TCacheList* R = Reference(Final, L);
    ExpectSameAnswers(L, R);
    L->Free();
    R->Free();
  }
}

// A scrolled list made taller or shorter, down to no client area and back, sets no item position
// and answers as a list built at that height: only the arrows follow the height.
TEST_F(VertListLayoutCacheTest, HeightOnlyResizeKeepsThePositions) {
  for (TViewStyle Style : {vsIcon, vsSmallIcon}) {
    SCOPED_TRACE(Style == vsIcon ? "large icons" : "small icons");
    TListState State = Start;
    State.Style = Style;
    TCacheList* L = Build(State, 10);
    L->ScrollDown();
    L->ScrollDown();
    for (int Height : {404, 124, 48, 4, 204}) {
      SCOPED_TRACE("height " + std::to_string(Height));
      L->PositionsSet = 0;
      L->SetHeight(Height);
      EXPECT_EQ(L->PositionsSet, 0);
      State.Height = Height;
      TCacheList* R = Reference(State, L);
      ExpectSameAnswers(L, R);
      R->Free();
    }
    L->Free();
  }
}

}  // namespace
