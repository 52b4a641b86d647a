// The vertical item list's scrolling: the arrows appearing and vanishing at the exact item
// positions, one-item steps that never go above the start, holding an arrow on the virtual
// clock, the hot item after a scroll, the automatic scrolling of a drag and its replayed mouse
// moves, and no arrows in a short list or in the designer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/imagelist.h"
#include "host/stdctrls/panel.h"
#include "vxout/vxOutBar.h"

namespace vxtest {

using namespace host;

// The list with its arrows and its hot item open to the tests.
class TScrollList : public vx::TVXVertListView {
  HOST_CLASS(TScrollList, vx::TVXVertListView)
 public:
  using vx::TVXVertListView::TVXVertListView;
  static void DeclareProperties(TPropertyDecl<TScrollList>&) {}
  using vx::TVXVertListView::DownButton;
  using vx::TVXVertListView::HotItem;
  using vx::TVXVertListView::UpButton;
};

HOST_IMPLEMENT_CLASS(TScrollList)

}  // namespace vxtest

namespace {

using namespace host;
using namespace vx;
using hosttest::TFormHarness;
using vxtest::TScrollList;

class VertListScrollTest : public ::testing::Test {
 protected:
  VertListScrollTest() {
    InitVxOutBar();
    Large->SetSize(32, 32);
    TBitmap Image(32, 32);
    Image.Canvas().Brush().SetColor(clLime);
    Image.Canvas().FillRect(Rect(0, 0, 32, 32));
    Large->Add(&Image, nullptr);
    List = new TScrollList(Form);
    List->SetParent(Form);
    // A sunken client edge of 2 pixels leaves a client area of 100 x 200.
    List->SetBounds(10, 10, 104, 204);
    List->SetLargeImages(Large);
    List->Items()->BeginUpdate();
    for (int I = 0; I < 10; ++I) {
      TListItem* Item = List->Items()->Add();
      Item->SetCaption("Item " + std::to_string(I));
      Item->SetImageIndex(0);
    }
    List->Items()->EndUpdate();
    List->OnBeforeScroll = [this](TObject*) { Events.push_back("before"); };
    List->OnAfterScroll = [this](TObject*) { Events.push_back("after"); };
    H.ShowForm(Form);
    Pitch = Item(1)->DisplayRect(drBounds).Top - Item(0)->DisplayRect(drBounds).Top;
  }

  TListItem* Item(int Index) { return List->Items()->Item(Index); }
  int Steps() const { return static_cast<int>(Events.size()) / 2; }
  TPoint Centre(TControl* C) { return TFormHarness::At(C, C->Width() / 2, C->Height() / 2); }

  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TImageList* Large = new TImageList(Form);
  TScrollList* List = nullptr;
  std::vector<std::string> Events;
  int Pitch = 0;
};

// The down arrow stands 5 px inside the bottom right corner while the last item is not fully
// visible, the up arrow 5 px inside the top right corner while the first one is not; the screen
// shows them there and nothing of them elsewhere.
TEST_F(VertListScrollTest, ArrowsShowExactlyWhileAnEndIsNotFullyVisible) {
  TVXScrollButton* Down = List->DownButton();
  TVXScrollButton* Up = List->UpButton();
  ASSERT_EQ(Down->Width(), 17);
  ASSERT_EQ(Down->Height(), 17);
  EXPECT_TRUE(Down->Visible());
  EXPECT_EQ(Down->BoundsRect(), Rect(78, 178, 95, 195));
  EXPECT_FALSE(Up->Visible());
  EXPECT_EQ(Down->ButtonStyle(), vxsbs_ScrollDown);
  EXPECT_EQ(Up->ButtonStyle(), vxsbs_ScrollUp);
  EXPECT_EQ(Down->Frequency(), 200);
  // The down arrow's face on the screen; the list's background where the up arrow would be.
  EXPECT_NE(H.Pixel(TFormHarness::At(List, 80, 180)), ColorToRGB(clWindow));
  EXPECT_EQ(H.Pixel(TFormHarness::At(List, 80, 7)), ColorToRGB(clWindow));
  // The list's own repaints (a hot frame here) leave the arrow showing.
  const TRect Icon = Item(2)->DisplayRect(drIcon);
  H.MoveTo(TFormHarness::At(List, Icon.Left + 2, Icon.Top + 2));
  ASSERT_EQ(List->HotItem(), Item(2));
  EXPECT_NE(H.Pixel(TFormHarness::At(List, 80, 180)), ColorToRGB(clWindow));

  List->ScrollDown();
  H.ProcessMessages();
  EXPECT_EQ(List->Origin().Y, Pitch);
  EXPECT_EQ(Item(1)->DisplayRect(drBounds).Top, 5);
  EXPECT_TRUE(Up->Visible());
  EXPECT_EQ(Up->BoundsRect(), Rect(78, 5, 95, 22));
  EXPECT_NE(H.Pixel(TFormHarness::At(List, 80, 7)), ColorToRGB(clWindow));

  // Down to the end: the arrow goes with the step that shows the last item whole.
  while (Down->Visible()) {
    ASSERT_FALSE(List->IsVisible(Item(9), false));
    List->ScrollDown();
  }
  EXPECT_TRUE(List->IsVisible(Item(9), false));
  EXPECT_FALSE(List->IsScrollDown());
  EXPECT_TRUE(Up->Visible());
  H.ProcessMessages();
  EXPECT_EQ(H.Pixel(TFormHarness::At(List, 80, 180)), ColorToRGB(clWindow));
  // And back up: the up arrow goes once the first item shows whole.
  while (Up->Visible())
    List->ScrollUp();
  EXPECT_EQ(List->Origin().Y, 0);
  EXPECT_TRUE(Down->Visible());
}

// A step up never moves the content above its start: with the origin at 25 and an item of a
// whole pitch before the top item, the step is 25.
TEST_F(VertListScrollTest, AStepUpStopsAtTheStart) {
  ASSERT_GT(Pitch, 25);
  List->Scroll(0, 25);
  Events.clear();
  List->ScrollUp();
  EXPECT_EQ(List->Origin().Y, 0);
  EXPECT_EQ(Item(0)->DisplayRect(drBounds).Top, 5);
  EXPECT_EQ(Events, (std::vector<std::string>{"before", "after"}));
  List->Scroll(0, 2 * Pitch);
  List->ScrollUp();
  EXPECT_EQ(List->Origin().Y, Pitch);
}

// A step's own repaint shows the whole move: the screen after it is the screen a full repaint of
// the list gives.
TEST_F(VertListScrollTest, AStepRepaintsEverythingItMoved) {
  for (int Step = 0; Step < 2; ++Step) {
    SCOPED_TRACE(Step);
    List->ScrollDown();
    H.ProcessMessages();
    const TSurface AfterStep = H.Backend().Screen();
    List->Invalidate();
    H.ProcessMessages();
    const TSurface& Full = H.Backend().Screen();
    int Differing = 0;
    for (int Y = 0; Y < Full.Height(); ++Y) {
      for (int X = 0; X < Full.Width(); ++X)
        Differing += AfterStep.Pixel(X, Y) != Full.Pixel(X, Y);
    }
    EXPECT_EQ(Differing, 0);
  }
  EXPECT_EQ(Steps(), 2);
}

// Holding the down arrow scrolls one item at the press and one more every 200 ms while the
// cursor stays on it, and stops when the arrow goes with the last step.
TEST_F(VertListScrollTest, HoldingTheDownArrowRepeatsUntilTheEnd) {
  TVXScrollButton* Down = List->DownButton();
  H.Press(Centre(Down));
  EXPECT_EQ(Steps(), 1);
  H.Advance(199);
  EXPECT_EQ(Steps(), 1);
  H.Advance(1);
  EXPECT_EQ(Steps(), 2);
  int Guard = 0;
  while (Down->Visible() && ++Guard < 20)
    H.Advance(200);
  ASSERT_FALSE(Down->Visible());
  EXPECT_TRUE(List->IsVisible(Item(9), false));
  const int AtTheEnd = Steps();
  const TPoint Origin = List->Origin();
  H.Advance(1000);
  EXPECT_EQ(Steps(), AtTheEnd);
  EXPECT_EQ(List->Origin(), Origin);
  H.Release();
  // Every step was one whole pitch.
  EXPECT_EQ(List->Origin().Y, AtTheEnd * Pitch);
}

// After a scroll the hot item is the item that now lies under the cursor.
TEST_F(VertListScrollTest, TheHotItemFollowsTheItemsUnderTheCursor) {
  const TRect Icon = Item(1)->DisplayRect(drIcon);
  H.MoveTo(TFormHarness::At(List, (Icon.Left + Icon.Right) / 2, (Icon.Top + Icon.Bottom) / 2));
  ASSERT_EQ(List->HotItem(), Item(1));
  List->ScrollDown();
  EXPECT_EQ(List->HotItem(), Item(2));
  H.ProcessMessages();
  const TRect R = List->GrowItemRect(Item(2));
  EXPECT_EQ(H.Pixel(TFormHarness::At(List, R.Left, R.Top + 1)), ColorToRGB(clSilver));
  EXPECT_EQ(H.Pixel(TFormHarness::At(List, R.Right, R.Bottom)), ColorToRGB(clBlack));
}

// A list lower than both arrows and 10 px shows none.
TEST_F(VertListScrollTest, NoArrowsInAShortList) {
  struct TCase {
    int ClientHeight;
    bool Shown;
  };
  for (const TCase& C : {TCase{44, true}, TCase{43, false}, TCase{200, true}}) {
    SCOPED_TRACE(C.ClientHeight);
    List->SetBounds(10, 10, 104, C.ClientHeight + 4);
    List->Scroll(0, Pitch);
    EXPECT_EQ(List->DownButton()->Showing(), C.Shown);
    EXPECT_EQ(List->UpButton()->Showing(), C.Shown);
    List->Scroll(0, -Pitch);
  }
}

// In the designer a list lays its items out and scrolls, but never shows an arrow.
TEST_F(VertListScrollTest, NoArrowsInTheDesigner) {
  auto* Designed = new TScrollList(Form);
  Designed->SetDesigning(true);
  Designed->SetParent(Form);
  Designed->SetBounds(150, 10, 104, 204);
  for (int I = 0; I < 10; ++I)
    Designed->Items()->Add()->SetCaption("Item " + std::to_string(I));
  H.ProcessMessages();
  Designed->Scroll(0, Pitch);
  EXPECT_TRUE(Designed->IsScrollDown());
  EXPECT_TRUE(Designed->IsScrollUp());
  EXPECT_FALSE(Designed->DownButton()->Showing());
  EXPECT_FALSE(Designed->UpButton()->Showing());
}

// The automatic scrolling steps every 200 ms in the wanted direction until that end shows
// whole, and after each step replays the source's mouse move at the remembered point, given in
// the source's client coordinates. A request in the running direction changes nothing.
TEST_F(VertListScrollTest, AutomaticScrollingStepsAndReplaysTheSourcesMove) {
  auto* Source = new TPanel(Form);
  Source->SetParent(Form);
  Source->SetBounds(150, 40, 100, 100);
  std::vector<TPoint> Moves;
  Source->OnMouseMove = [&](TObject*, TShiftState Shift, int X, int Y) {
    EXPECT_TRUE(Shift.Empty());
    Moves.push_back({X, Y});
  };
  H.ProcessMessages();
  List->Scroll(0, 2 * Pitch);
  Events.clear();
  List->InitScrollTimer(Source, 50, 3, List->UpButton());
  List->InitScrollTimer(Source, 60, 9, List->UpButton());
  H.Advance(199);
  EXPECT_EQ(Steps(), 0);
  H.Advance(1);
  EXPECT_EQ(List->Origin().Y, Pitch);
  const TPoint Expected = Source->ScreenToClient(List->ClientToScreen({50, 3}));
  EXPECT_EQ(Moves, std::vector<TPoint>{Expected});
  H.Advance(200);
  EXPECT_EQ(List->Origin().Y, 0);
  H.Advance(1000);
  EXPECT_EQ(Steps(), 2) << "the first item shows whole: no more steps";
  EXPECT_EQ(Moves.size(), 2u);
  // The other direction starts again, with its own point.
  List->InitScrollTimer(Source, 40, 190, List->DownButton());
  H.Advance(200);
  EXPECT_EQ(List->Origin().Y, Pitch);
  EXPECT_EQ(Moves.back(), Source->ScreenToClient(List->ClientToScreen({40, 190})));
  // A freed source is not told any more, and the scrolling stops.
  delete Source;
  H.Advance(1000);
  EXPECT_EQ(List->Origin().Y, Pitch);
}

}  // namespace
