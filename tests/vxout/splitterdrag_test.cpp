// Dragging the splitter bar with real mouse and key input: the exclusive-or line on the screen,
// its limits, the single resize at the release, every way of cancelling, the form's window
// procedure and the focused control's key handler given back, the split cursors and the
// designer's Ctrl drag.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/controls/forms.h"
#include "host/graphics/theme.h"
#include "host/stdctrls/edit.h"
#include "splitterfixture.h"

namespace {

using namespace host;
using namespace vx;

// A designer that takes every mouse message it is offered and counts the modified notices.
class TTestDesigner : public IDesignerHook {
 public:
  bool IsDesignMsg(TControl*, TMessage&) override { return true; }
  void Modified() override { ++Modifications; }
  int Modifications = 0;
};

// The root split vertically inside its 1-pixel lowered bevel: the first pane from x = 1 to 151,
// the bar from 151 to 154, the second pane to 299; a focused edit on the form logs its keys.
class SplitterDragTest : public vxtest::SplitterFixture {
 protected:
  SplitterDragTest() {
    Root->SetBevelInner(bvLowered);
    Second = Root->SplitVert();
    First = Root->GetAllPanel(0);
    Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 250, 100, 24);
    Edit->OnKeyDown =
        TKeyEvent([this](TObject*, uint16_t& Key, TShiftState) { Keys.push_back(Key); });
    H.ShowForm(Form);
    Edit->SetFocus();
    H.ProcessMessages();
    FormProcType = &GetWindowProc(Form->Handle()).target_type();
  }

  TPoint On(int X, int Y = 100) { return At(Root, X, Y); }
  // The panel's pixels as the screen shows them.
  std::vector<TColor> Picture() {
    std::vector<TColor> P;
    for (int Y = 0; Y < Root->Height(); ++Y)
      for (int X = 0; X < Root->Width(); ++X)
        P.push_back(H.Pixel(On(X, Y)));
    return P;
  }
  // The columns of row Y that differ from Before.
  std::vector<int> Changed(const std::vector<TColor>& Before, int Y = 100) {
    std::vector<int> Columns;
    for (int X = 0; X < Root->Width(); ++X)
      if (H.Pixel(On(X, Y)) != Before[size_t(Y) * Root->Width() + X])
        Columns.push_back(X);
    return Columns;
  }
  bool FormProcIsItsOwn() { return GetWindowProc(Form->Handle()).target_type() == *FormProcType; }

  TCustomVXSplitterPanel* First = nullptr;
  TCustomVXSplitterPanel* Second = nullptr;
  TEdit* Edit = nullptr;
  std::vector<uint16_t> Keys;
  const std::type_info* FormProcType = nullptr;
};

TEST_F(SplitterDragTest, TheLineFollowsTheMouseAndTheReleaseResizesOnce) {
  ASSERT_EQ(Root->GetSplitterRect(), Rect(151, 1, 154, 199));
  const std::vector<TColor> Before = Picture();
  H.Press(On(152));
  EXPECT_TRUE(Root->Sizing());
  EXPECT_FALSE(FormProcIsItsOwn());
  EXPECT_EQ(Changed(Before), (std::vector<int>{151, 152, 153}));
  EXPECT_EQ(H.Pixel(On(152)), clBlack);  // the bar's face colour against itself
  // Pressed one pixel right of the bar's left edge: the line keeps that offset.
  for (int X : {140, 130, 121}) {
    H.MoveTo(On(X));
    EXPECT_EQ(Changed(Before), (std::vector<int>{X - 1, X, X + 1})) << X;
    EXPECT_EQ(Changed(Before, 5), (std::vector<int>{X - 1, X, X + 1})) << X;
    EXPECT_EQ(First->Width(), 150);
  }
  H.Release(On(121));
  EXPECT_FALSE(Root->Sizing());
  EXPECT_TRUE(FormProcIsItsOwn());
  EXPECT_EQ(First->BoundsRect(), Rect(1, 1, 120, 199));
  EXPECT_EQ(Root->GetSplitterRect(), Rect(120, 1, 123, 199));
  EXPECT_EQ(Second->BoundsRect(), Rect(123, 1, 299, 199));
  // Nothing of the line is left: a full repaint changes no pixel.
  const std::vector<TColor> AfterRelease = Picture();
  Form->Repaint();
  RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  H.ProcessMessages();
  const std::vector<TColor> Repainted = Picture();
  for (size_t I = 0; I < Repainted.size(); ++I)
    ASSERT_EQ(Repainted[I], AfterRelease[I]) << "x " << I % 300 << ", y " << I / 300;
}

// In a node 300 wide with MinSize 30 and a 1-pixel bevel the bar's left edge stays within
// x = 31 and x = 266, wherever the mouse goes.
TEST_F(SplitterDragTest, TheLineStaysWithinTheMinimumSizes) {
  struct TCase {
    int MouseX, LineLeft, Width;
  };
  for (const TCase& C : {TCase{-50, 31, 30}, TCase{30, 31, 30}, TCase{32, 32, 31},
                         TCase{265, 265, 264}, TCase{280, 266, 265}, TCase{900, 266, 265}}) {
    const int BarLeft = Root->GetSplitterRect().Left;
    const std::vector<TColor> Before = Picture();
    H.Press(On(BarLeft));
    H.MoveTo(On(C.MouseX));
    EXPECT_EQ(Changed(Before), (std::vector<int>{C.LineLeft, C.LineLeft + 1, C.LineLeft + 2}))
        << C.MouseX;
    H.Release();
    EXPECT_EQ(First->Width(), C.Width) << C.MouseX;
  }
}

TEST_F(SplitterDragTest, PressesBesideTheBarOrWithoutOneStartNothing) {
  H.Press(On(0));  // the panel's own bevel
  EXPECT_FALSE(Root->Sizing());
  H.Release();
  H.Press(On(154));  // the second pane
  EXPECT_FALSE(Root->Sizing());
  H.Release();
  First->SetAlign(alClient);
  ASSERT_FALSE(Root->HasSplitter());
  H.Press(On(149, 0));
  EXPECT_FALSE(Root->Sizing());
  H.Release();
  EXPECT_TRUE(FormProcIsItsOwn());
}

// Every way of cancelling takes the line away without a trace, leaves the panes as they were,
// and gives the form its procedure and the edit its key handler back.
TEST_F(SplitterDragTest, EveryCancelLeavesThePanesAsBefore) {
  struct TCase {
    const char* Name;
    std::function<void()> Cancel;
    std::vector<uint16_t> KeysSeen;  // the Alt key itself is an ordinary key
  };
  const TCase Cases[] = {
      {"Escape", [&] { H.Key(VK_ESCAPE); }, {}},
      {"Alt+Tab",
       [&] {
         H.KeyDown(VK_MENU);
         H.Key(VK_TAB);
         H.KeyUp(VK_MENU);
       },
       {VK_MENU}},
      {"right button", [&] { H.Press(TRawButton::Right); }, {}},
      {"cancel mode to the form", [&] { SendMessage(Form->Handle(), WM_CANCELMODE); }, {}},
      {"cancel mode to the panel", [&] { SendMessage(Root->Handle(), WM_CANCELMODE); }, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::vector<TColor> Before = Picture();
    H.Press(On(152));
    H.MoveTo(On(100));
    ASSERT_TRUE(Root->Sizing());
    Keys.clear();
    C.Cancel();
    H.ProcessMessages();
    EXPECT_FALSE(Root->Sizing());
    EXPECT_TRUE(FormProcIsItsOwn());
    EXPECT_EQ(Keys, C.KeysSeen) << "the edit saw the cancelling key";
    H.Release(TRawButton::Right);
    H.Release();
    EXPECT_EQ(First->Width(), 150);
    EXPECT_EQ(Picture(), Before);
    Keys.clear();
    H.Key('A');
    EXPECT_EQ(Keys, std::vector<uint16_t>{'A'}) << "the edit's own handler is back";
  }
}

TEST_F(SplitterDragTest, KeysOtherThanTheCancellingOnesReachTheFocusedControl) {
  H.Press(On(152));
  H.MoveTo(On(120));
  H.Key('B');
  H.Key(VK_TAB);
  EXPECT_TRUE(Root->Sizing());
  EXPECT_EQ(Keys, (std::vector<uint16_t>{'B', VK_TAB}));
  H.Release();
  EXPECT_EQ(First->Width(), 118);
}

TEST_F(SplitterDragTest, AHandlerThatRaisesStillGetsEverythingGivenBack) {
  Root->OnMouseUp = TMouseEvent(
      [](TObject*, TMouseButton, TShiftState, int, int) { throw std::runtime_error("no"); });
  H.Press(On(152));
  H.MoveTo(On(100));
  H.Key(VK_ESCAPE);
  EXPECT_FALSE(Root->Sizing());
  EXPECT_TRUE(FormProcIsItsOwn());
  Root->OnMouseUp = {};
  H.Release();
  H.Key('C');
  EXPECT_EQ(Keys, std::vector<uint16_t>{'C'});
  EXPECT_EQ(First->Width(), 150);
}

// The line over the bar lies on the panel's own pixels, which a repaint covers; over a pane it
// lies on pixels the repaint leaves. Either way one line stays, and Escape leaves no trace.
TEST_F(SplitterDragTest, ARepaintDuringTheDragKeepsOneLine) {
  const std::vector<TColor> Before = Picture();
  for (int X : {152, 100}) {
    SCOPED_TRACE(X);
    H.Press(On(152));
    H.MoveTo(On(X));
    Root->Invalidate();
    H.ProcessMessages();
    EXPECT_EQ(Changed(Before), (std::vector<int>{X - 1, X, X + 1}));
    H.Key(VK_ESCAPE);
    EXPECT_EQ(Picture(), Before);
    H.Release();
    H.Advance(1000);
  }
}

TEST_F(SplitterDragTest, CancelModeWithoutADragChangesNothing) {
  const std::vector<TColor> Before = Picture();
  SendMessage(Root->Handle(), WM_CANCELMODE);
  H.ProcessMessages();
  EXPECT_EQ(First->Width(), 150);
  EXPECT_EQ(Picture(), Before);
}

TEST_F(SplitterDragTest, SplitCursorsShowOverTheBarOnly) {
  H.MoveTo(On(152));
  EXPECT_EQ(H.Backend().Cursor(), Screen().Cursors(crHSplit));
  H.MoveTo(On(0));
  EXPECT_NE(H.Backend().Cursor(), Screen().Cursors(crHSplit));
  First->SetAlign(alTop);
  const TRect Bar = Root->GetSplitterRect();
  H.MoveTo(On(50, Bar.Top + 1));
  EXPECT_EQ(H.Backend().Cursor(), Screen().Cursors(crVSplit));
}

// At design time the bar takes the mouse only with Ctrl held; the drag marks the form modified,
// and letting go of Ctrl ends it where the line is.
TEST_F(SplitterDragTest, TheDesignerPassesCtrlDragsToTheBar) {
  TTestDesigner Designer;
  Form->SetDesigner(&Designer);
  Form->SetDesigning(true);
  H.MoveTo(On(152));
  EXPECT_NE(H.Backend().Cursor(), Screen().Cursors(crHSplit));
  H.Press(On(152));
  EXPECT_FALSE(Root->Sizing());
  H.Release();

  H.Advance(1000);  // no double click with the press before
  H.KeyDown(VK_CONTROL);
  H.MoveTo(On(153));
  EXPECT_EQ(H.Backend().Cursor(), Screen().Cursors(crHSplit));
  H.Press(On(152));
  EXPECT_TRUE(Root->Sizing());
  H.MoveTo(On(101));
  H.Release();
  EXPECT_FALSE(Root->Sizing());
  EXPECT_EQ(First->Width(), 99);
  EXPECT_GE(Designer.Modifications, 1);

  H.Advance(1000);
  H.Press(On(100));
  H.MoveTo(On(81));
  H.KeyUp(VK_CONTROL);
  H.MoveTo(On(60));  // without Ctrl: the designer's, which ends the drag at the line
  EXPECT_FALSE(Root->Sizing());
  H.Release();
  EXPECT_EQ(First->Width(), 80);
  Form->SetDesigning(false);
  Form->SetDesigner(nullptr);
}

// A panel destroyed in the middle of a drag gives back what it borrowed; a form destroyed in the
// middle of one ends the drag on its way out.
TEST_F(SplitterDragTest, DestructionDuringADragGivesEverythingBack) {
  H.Press(On(152));
  H.MoveTo(On(100));
  ASSERT_TRUE(Root->Sizing());
  Root->Free();
  Root = nullptr;
  EXPECT_TRUE(FormProcIsItsOwn());
  H.Release();
  Keys.clear();
  H.Key('D');
  EXPECT_EQ(Keys, std::vector<uint16_t>{'D'});

  auto* Other = new TForm(nullptr);
  Other->SetBounds(600, 100, 300, 200);
  auto* Node = new TVXSplitterPanel(Other);
  Node->SetParent(Other);
  Node->SetBounds(0, 0, 200, 100);
  Node->SplitVert();
  H.ShowForm(Other);
  H.Press(At(Node, Node->GetSplitterRect().Left, 50));
  H.MoveTo(At(Node, 60, 50));
  ASSERT_TRUE(Node->Sizing());
  Other->Free();
  EXPECT_EQ(GetCapture(), nullptr);
  H.Release();
}

}  // namespace
