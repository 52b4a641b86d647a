// The group bar under the mouse: clicks that open groups, the pressed look following the cursor,
// hot tracking with its 100 ms poll, hints, the hand cursor, lost capture, the designer's Ctrl
// pass-through and opening a group when a drag rests on its button.
#include <gtest/gtest.h>

#include "host/controls/forms.h"
#include "host/graphics/theme.h"
#include "host/stdctrls/edit.h"
#include "host/windows/cursors.h"
#include "host/windows/input.h"
#include "vxout/groupbarfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::GroupBarFixture;

class GroupBarMouseTest : public GroupBarFixture {
 protected:
  GroupBarMouseTest() {
    // The bar is filled before Record starts logging, so Log begins empty and the tests can
    // compare it with exactly the events they cause.
    MakeExample();
    Bar->SetFrequency(0);
    Record();
  }
  // Client points on the buttons of the example bar (group 1 open).
  TPoint Button(int Index) {
    // The rectangle is asked for on each call because opening a group moves buttons between the
    // top and the bottom of the bar.
    TRect B = Bar->GetButtonRect(Index);
    return At((B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2);
  }
  // The pressed look: a black top row from the frame column; the raised one: a black bottom row.
  bool LooksPressed(int Index) {
    TRect B = Bar->GetButtonRect(Index);
    // The samples lie 5 pixels along the top and 3 pixels down the side, away from the corner.
    // Both edges have to be black, so a single dark line does not count as pressed.
    return BarPixel(B.Left + 5, B.Top) == clBlack && BarPixel(B.Left - 1, B.Top + 3) == clBlack;
  }
  bool LooksRaised(int Index) {
    TRect B = Bar->GetButtonRect(Index);
    // Right and Bottom are exclusive, so the last row and column of the button are one less.
    return BarPixel(B.Left + 5, B.Bottom - 1) == clBlack &&
           BarPixel(B.Right - 1, B.Top + 3) == clBlack;
  }
};

TEST_F(GroupBarMouseTest, AClickOnAnotherButtonOpensItsGroup) {
  H.Click(Button(2));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G2", "change G2"}));
  Log.clear();
  H.Click(Button(2));  // the open group's button: pressed, then nothing
  EXPECT_TRUE(Log.empty());
}

TEST_F(GroupBarMouseTest, AfterAClickTheButtonUnderTheCursorIsHot) {
  // Button 0 stays at the top when its group opens, so the cursor still rests on it and it must
  // look hot again without another mouse move.
  H.Click(Button(0));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
  EXPECT_TRUE(LooksRaised(0));
  EXPECT_FALSE(LooksPressed(0));
}

TEST_F(GroupBarMouseTest, QuickClicksArriveAsSeparatePresses) {
  // Windows sends double-click messages just to windows whose class has CS_DBLCLKS. Without it the
  // second of two quick clicks arrives as an ordinary press.
  EXPECT_EQ(GetClassStyle(Bar->Handle()) & CS_DBLCLKS, 0u);
  std::vector<bool> Doubles;
  Bar->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState Shift, int, int) {
    Doubles.push_back(Shift.Contains(ssDouble));
  });
  // X 0 is the bar's own edge; the open group's page starts at 1 and would otherwise receive the
  // clicks.
  H.DoubleClick(At(0, 100));
  EXPECT_EQ(Doubles, (std::vector<bool>{false, false}));
}

TEST_F(GroupBarMouseTest, ThePressedLookFollowsTheCursor) {
  H.Press(Button(2));
  EXPECT_TRUE(LooksPressed(2));
  // The button is still held here. Leaving the pressed button raises it, and coming back sinks it
  // again without a new press.
  H.MoveTo(Button(0));
  EXPECT_FALSE(LooksPressed(2));
  H.MoveTo(Button(2));
  EXPECT_TRUE(LooksPressed(2));
  H.Release(Button(2));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  EXPECT_FALSE(LooksPressed(2));
}

TEST_F(GroupBarMouseTest, ReleasingElsewhereOpensNothing) {
  H.Press(Button(2));
  H.MoveTo(Button(0));
  H.Release(Button(0));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  EXPECT_TRUE(Log.empty());
  // Onto the open group's area: the button stays sunken until the release.
  H.Press(Button(2));
  H.MoveTo(At(75, 100));
  EXPECT_TRUE(LooksPressed(2));
  H.Release(At(75, 100));
  EXPECT_FALSE(LooksPressed(2));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  EXPECT_TRUE(Log.empty());
}

TEST_F(GroupBarMouseTest, DisabledGroupsAndSingleGroupBarsDoNotReact) {
  Bar->GetGroup(2)->SetEnabled(false);
  H.Press(Button(2));
  EXPECT_FALSE(LooksPressed(2));
  H.Release(Button(2));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  // Group 2 goes first because removing group 0 would shift the others down. G1 is left as the
  // only group.
  Bar->RemoveGroup(Bar->GetGroup(2));
  Bar->RemoveGroup(Bar->GetGroup(0));
  // The removals report changes of their own, which must not be taken for a reaction to the click.
  Log.clear();
  H.Click(At(75, 10));
  EXPECT_TRUE(Log.empty());
}

TEST_F(GroupBarMouseTest, HotButtonsLoseTheirLookWithinAPollAfterTheCursorLeaves) {
  H.MoveTo(Button(0));
  EXPECT_TRUE(LooksRaised(0));
  H.MoveTo(Button(2));
  EXPECT_TRUE(LooksRaised(2));
  EXPECT_FALSE(LooksRaised(0));
  H.MoveTo(At(75, 100));  // the open group: the button stays hot until the poll
  EXPECT_TRUE(LooksRaised(2));
  H.Advance(100);
  EXPECT_FALSE(LooksRaised(2));
  H.MoveTo(Button(0));
  H.MoveTo(At(300, 100));  // off the bar
  // The 100 ms count from when the button became hot: after 99 the look is still there, and one
  // more brings the poll that finds the cursor gone.
  H.Advance(99);
  EXPECT_TRUE(LooksRaised(0));
  H.Advance(1);
  EXPECT_FALSE(LooksRaised(0));
}

TEST_F(GroupBarMouseTest, HotTrackColoursTheCaptionOnly) {
  Bar->GetGroup(0)->SetCaption("WWWWWW");
  // One pixel of the colour is enough. The scan stays inside the edges of the top button, so its
  // frame is not searched.
  auto CaptionHolds = [&](TColor Color) {
    for (int Y = 2; Y < 21; ++Y)
      for (int X = 3; X < 146; ++X)
        if (BarPixel(X, Y) == ColorToRGB(Color))
          return true;
    return false;
  };
  H.MoveTo(Button(0));
  EXPECT_TRUE(LooksRaised(0));
  EXPECT_FALSE(CaptionHolds(clNavy));
  // The cursor already rests on the button, so switching the property on has to repaint the
  // caption without another mouse move.
  Bar->SetHotTrack(true);
  H.ProcessMessages();
  EXPECT_TRUE(CaptionHolds(clNavy));
}

TEST_F(GroupBarMouseTest, EachButtonShowsTheHintOfItsGroup) {
  Bar->SetShowHint(true);
  Bar->GetGroup(0)->SetHint("first");
  Bar->GetGroup(2)->SetHint("third");
  // The bar has a single Hint, which takes the text of the group whose button the cursor enters.
  H.MoveTo(Button(0));
  EXPECT_EQ(Bar->Hint(), "first");
  H.MoveTo(Button(2));
  EXPECT_EQ(Bar->Hint(), "third");
}

TEST_F(GroupBarMouseTest, TheHandCursorShowsOverLiveButtons) {
  H.MoveTo(Button(0));
  EXPECT_EQ(GetCursor(), Screen().Cursors(crHandPoint));
  H.MoveTo(At(75, 100));
  EXPECT_NE(GetCursor(), Screen().Cursors(crHandPoint));
}

TEST_F(GroupBarMouseTest, LosingTheCaptureOverThePressedButtonOpensIt) {
  H.Press(Button(2));
  // Windows tells the window that its capture is gone. With the cursor still over the pressed
  // button the bar treats this like a release, so the real release afterwards must not open or
  // report anything again.
  ReleaseCapture();
  H.ProcessMessages();
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G2", "change G2"}));
  H.Release(Button(2));
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(GroupBarMouseTest, RightButtonNeverOpensAGroup) {
  H.Click(Button(2), TRawButton::Right);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  EXPECT_TRUE(Log.empty());
}

TEST_F(GroupBarMouseTest, HotTrackingGoesOnWhileTheRightButtonIsHeld) {
  // The host captures the mouse for every button, but only a left press tracks the pressed look.
  H.Press(Button(0), TRawButton::Right);
  ASSERT_EQ(GetCapture(), Bar->Handle());
  EXPECT_TRUE(LooksRaised(0));
  H.MoveTo(Button(2));
  EXPECT_TRUE(LooksRaised(2));
  EXPECT_FALSE(LooksRaised(0));
  EXPECT_FALSE(LooksPressed(2));
  H.Release(TRawButton::Right);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
}

TEST_F(GroupBarMouseTest, KeysNeverReachAnEditOnAPageThatClosed) {
  // An edit on each of groups 1 and 2; typing into group 1's, then opening group 2.
  auto NewEdit = [&](int Group) {
    auto* E = new TEdit(Form);
    E->SetBounds(5, 5, 100, 21);
    E->SetParent(Bar->GetGroup(Group));
    return E;
  };
  TEdit* First = NewEdit(1);
  TEdit* Second = NewEdit(2);
  H.ProcessMessages();
  First->SetFocus();
  H.Type("ab");
  // The focused edit disappears with its page. The focus has to move to the edit on the newly
  // opened page, or the next keys would still go to the hidden one.
  H.Click(Button(2));
  ASSERT_EQ(Bar->ActiveGroupIndex(), 2);
  H.Type("cd");
  EXPECT_EQ(First->GetText(), "ab");
  EXPECT_EQ(Second->GetText(), "cd");
}

// Claims each message it is offered, so whatever reaches the bar in design mode was let through by
// the bar. Taken counts those messages and Changes the reports of a modified design.
class TSelectingDesigner : public IDesignerHook {
 public:
  bool IsDesignMsg(TControl*, TMessage&) override {
    ++Taken;
    return true;
  }
  void Modified() override { ++Changes; }
  int Taken = 0;
  int Changes = 0;
};

TEST_F(GroupBarMouseTest, TheDesignerLetsOnlyCtrlClicksThrough) {
  TSelectingDesigner Designer;
  Form->SetDesigner(&Designer);
  Form->SetDesigning(true);
  H.Click(Button(2));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  EXPECT_GT(Designer.Taken, 0);
  // With Ctrl held the bar handles the click itself even though this designer claims everything.
  // Opening the group then counts as one change to the design.
  H.KeyDown(VK_CONTROL);
  H.Press(Button(2));
  EXPECT_FALSE(LooksPressed(2));  // no sunken look in the designer
  H.Release(Button(2));
  H.KeyUp(VK_CONTROL);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  EXPECT_EQ(Designer.Changes, 1);
  Form->SetDesigning(false);
  // The designer is a local object, so the form must let go of it before the test ends.
  Form->SetDesigner(nullptr);
}

class GroupBarDragTest : public GroupBarMouseTest {
 protected:
  GroupBarDragTest() {
    Source = new TEdit(Form);
    Source->SetParent(Form);
    Source->SetBounds(250, 10, 60, 20);
    H.ProcessMessages();
    // Each test of this class starts with a drag from the edit already under way.
    Source->BeginDrag(true);
  }
  ~GroupBarDragTest() override {
    // Some tests end while the drag is still running. It is cancelled here without a drop.
    if (Source->Dragging())
      Source->EndDrag(false);
  }
  TEdit* Source;
};

TEST_F(GroupBarDragTest, RestingOnAButtonOpensItsGroup) {
  H.MoveTo(Button(2));
  // The button must be rested on for a full 500 ms: after 499 nothing has opened yet.
  H.Advance(499);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  H.Advance(1);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G2", "change G2"}));
  // Another rest on another button opens that one too.
  H.MoveTo(Button(0));
  H.Advance(500);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
}

TEST_F(GroupBarDragTest, PassingOverButtonsOpensNone) {
  // The four stops last 1200 ms together but 300 ms each, so the rest time must start anew at each
  // button and not add up.
  for (int K = 0; K < 4; ++K) {
    H.MoveTo(Button(K % 2 == 0 ? 0 : 2));
    H.Advance(300);
  }
  H.MoveTo(At(75, 100));
  H.Advance(1000);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  EXPECT_TRUE(Log.empty());
}

TEST_F(GroupBarDragTest, TheLastRowAndColumnRefuseTheDrop) {
  bool Asked = false;
  int Drops = 0;
  Bar->OnDragOver =
      TDragOverEvent([&](TObject*, TObject*, int, int, TDragState, bool&) { Asked = true; });
  Bar->OnDragDrop = TDragDropEvent([&](TObject*, TObject*, int, int) { ++Drops; });
  // The bar is 150 by 200, so Y 199 is its last row and X 149 its last column. (148, 198) is the
  // outermost point that still accepts the drop.
  H.MoveTo(At(75, 199));
  H.Release();
  EXPECT_EQ(Drops, 0);
  // Each release ends the drag, so the next point needs a new one.
  Source->BeginDrag(true);
  H.MoveTo(At(149, 100));
  H.Release();
  EXPECT_EQ(Drops, 0);
  Source->BeginDrag(true);
  H.MoveTo(At(148, 198));
  H.Release();
  EXPECT_EQ(Drops, 1);
  // OnDragOver is not consulted even for the accepted drop, which still reaches OnDragDrop.
  EXPECT_FALSE(Asked);
}

}  // namespace
