// The transparent scroll bar on a gradient panel: its range rules, the arrow geometry, the arrows
// the position allows, the parent's picture kept around them, the steps of a click and of a hold
// on the virtual clock, the auto size and the form file.
#include <gtest/gtest.h>

#include <climits>

#include "host/core/filer.h"
#include "host/graphics/gradient.h"
#include "host/windows/input.h"
#include "host/windows/paint.h"
#include "vxout/scrollfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::ScrollFixture;

// A windowed panel painted with a horizontal gradient, the background the bar lies on.
class TGradientPanel : public TCustomControl {
  HOST_CLASS(TGradientPanel, TCustomControl)
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    // The colours run across the width, so background fetched from a wrong column would not match
    // the pixels that were there before.
    FillGradient(Canvas()->Handle(), ClientWidth(), ClientHeight(), clRed, clBlue, false);
  }
};
HOST_IMPLEMENT_CLASS(TGradientPanel)

class TranspScrollBarTest : public ScrollFixture {
 protected:
  TranspScrollBarTest() {
    Panel = new TGradientPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 300, 200);
    H.ShowForm(Form);
    // Taken before the bar exists, from the place where NewBar puts it: 17 columns by 100 rows,
    // stored row by row. Once the bar is there, this picture can no longer be read off the screen.
    Background = Presented(Panel, Rect(20, 10, 37, 110));
    Bar = NewBar();
    // The handler reads the position at the moment of the event, so Log holds the new values in
    // the order they took effect. Setting up a position fires it too, which is why the tests clear
    // Log before the part they check.
    Bar->OnChange =
        TNotifyEvent([this](TObject*) { Log.push_back(std::to_string(Bar->Position())); });
    H.ProcessMessages();
  }
  // Width and height are not set here: they come from the bar itself, so a bar made after a change
  // of the system metrics shows the new sizes.
  TVXTranspScrollBar* NewBar() {
    auto* B = new TVXTranspScrollBar(Form);
    B->SetName("Bar");
    B->SetParent(Panel);
    B->SetLeft(20);
    B->SetTop(10);
    return B;
  }
  // The screen point of a client point of the bar.
  TPoint At(int X, int Y) { return Bar->ClientToScreen({X, Y}); }
  // Halves are cut to whole pixels: the arrow at (0, 83, 17, 100) is hit at (8, 91).
  TPoint Centre(const TRect& R) { return At((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
  // The rectangle is asked for again at every call, so the point follows the current kind, size
  // and shift. It is returned even while the position hides the arrow.
  TPoint UpArrow() { return Centre(Bar->GetButtonRect(true)); }
  TPoint DownArrow() { return Centre(Bar->GetButtonRect(false)); }
  // Empty when the arrow (Up: the decreasing one) shows the frame control with Flags.
  std::string ArrowShows(bool Up, uint32_t Flags = 0) {
    // The expected picture is the system frame control drawn at the size of the arrow's own
    // rectangle, so an arrow shortened by a small bar is compared with an equally shortened glyph.
    TRect R = Bar->GetButtonRect(Up);
    uint32_t Glyph = Bar->Kind() == sbHorizontal ? (Up ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT)
                                                 : (Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
    return Difference(Presented(Bar, R),
                      FrameControl(DFC_SCROLL, Glyph | Flags, R.Width(), R.Height()), R.Width());
  }
  // Empty when every presented pixel of R is Color.
  std::string AreaIs(const TRect& R, TColor Color) {
    return Difference(Presented(Bar, R),
                      std::vector<TColor>(static_cast<size_t>(R.Width() * R.Height()), Color),
                      R.Width());
  }
  // An invalidated bar shows up in the update region of the panel's window, so that is the window
  // asked. Passing false leaves the background unerased, and the query does not validate the
  // region, so the pending paint still comes with the next ProcessMessages.
  bool RepaintPending() {
    TRect R;
    return GetUpdateRect(Panel->Handle(), &R, false);
  }

  TGradientPanel* Panel = nullptr;
  TVXTranspScrollBar* Bar = nullptr;
  std::vector<TColor> Background;  // the panel's pixels where the bar lies, without the bar
};

// ---- a new bar

TEST_F(TranspScrollBarTest, ANewBarIsVerticalSilverAndShowsOnlyTheDownArrow) {
  EXPECT_EQ(Bar->BoundsRect(), Rect(20, 10, 37, 110));
  EXPECT_EQ(Bar->Kind(), sbVertical);
  EXPECT_EQ(Bar->Min(), 0);
  EXPECT_EQ(Bar->Max(), 100);
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_EQ(Bar->Frequency(), 100);
  EXPECT_EQ(Bar->Shift(), 0);
  EXPECT_TRUE(Bar->AutoSize());
  EXPECT_FALSE(Bar->GetTransparent());
  EXPECT_EQ(Bar->Color(), clSilver);
  EXPECT_EQ(Bar->GetButtonRect(false), Rect(0, 83, 17, 100));
  EXPECT_EQ(ArrowShows(false), "");
  // The strip starts at 0 and so takes in the up arrow's place: at the minimum that arrow must be
  // absent, not just unpressed.
  EXPECT_EQ(AreaIs(Rect(0, 0, 17, 83), clSilver), "");
  std::string Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("Color = clSilver"), std::string::npos) << Text;
}

TEST_F(TranspScrollBarTest, TheBarTakesItsSizesFromTheSystemScrollBar) {
  // Four different numbers, so that mixing up thickness and arrow length, or the two directions,
  // gives a wrong rectangle. Vertical: 15 thick with arrows 21 long. Horizontal: 13 thick with
  // arrows 19 long.
  SetSystemMetric(SM_CXVSCROLL, 15);
  SetSystemMetric(SM_CYVSCROLL, 21);
  SetSystemMetric(SM_CXHSCROLL, 19);
  SetSystemMetric(SM_CYHSCROLL, 13);
  // The bar from the constructor was sized before the metrics changed, so a new one takes its
  // place.
  Bar->Free();
  Bar = NewBar();
  EXPECT_EQ(Bar->BoundsRect(), Rect(20, 10, 35, 110));
  EXPECT_EQ(Bar->GetButtonRect(true), Rect(0, 0, 15, 21));
  // The length of 100 moves over to the width and the thickness becomes 13. The second arrow then
  // starts at 100 - 19 = 81.
  Bar->SetKind(sbHorizontal);
  EXPECT_EQ(Bar->BoundsRect(), Rect(20, 10, 120, 23));
  EXPECT_EQ(Bar->GetButtonRect(false), Rect(81, 0, 100, 13));
  // A new thickness snaps back while AutoSize holds; without it the size stays as set.
  Bar->SetHeight(40);
  EXPECT_EQ(Bar->Height(), 13);
  Bar->SetAutoSize(false);
  Bar->SetHeight(40);
  EXPECT_EQ(Bar->Height(), 40);
  // With the auto size off, 100 by 40 becomes 40 by 100 and no metric is applied. Switching it on
  // again cuts the width to 15 and leaves the length at 100.
  Bar->SetKind(sbVertical);
  EXPECT_EQ(Bar->BoundsRect(), Rect(20, 10, 60, 110)) << "only swapped";
  Bar->SetAutoSize(true);
  EXPECT_EQ(Bar->BoundsRect(), Rect(20, 10, 35, 110));
}

TEST_F(TranspScrollBarTest, AnAlignedBarKeepsItsThickness) {
  // Aligning to the top would stretch the bar over the panel's width of 300, but the auto size
  // holds the thickness of this still vertical bar at 17. Aligned left, its length is free to fill
  // the 200.
  Bar->SetAlign(alTop);
  H.ProcessMessages();
  EXPECT_EQ(Bar->Width(), 17);
  Bar->SetAlign(alLeft);
  H.ProcessMessages();
  EXPECT_EQ(Bar->BoundsRect(), Rect(0, 0, 17, 200));
}

// ---- range and position

struct TRangeCase {
  const char* Name;
  int StartPosition;
  enum { SetMin, SetMax, SetPosition } Op;
  int Value;
  int Min, Max, Position;
  std::vector<std::string> Changes;
};

TEST_F(TranspScrollBarTest, RangeRules) {
  const TRangeCase Cases[] = {
      {"min above max is cut to max", 0, TRangeCase::SetMin, 200, 100, 100, 100, {"100"}},
      {"max below min takes min down", 0, TRangeCase::SetMax, -10, -10, -10, -10, {"-10"}},
      {"position follows a raised min", 30, TRangeCase::SetMin, 40, 40, 100, 40, {"40"}},
      {"position follows a lowered max", 80, TRangeCase::SetMax, 60, 0, 60, 60, {"60"}},
      {"a wider range keeps the position", 50, TRangeCase::SetMin, -20, -20, 100, 50, {}},
      {"a position above max is ignored", 50, TRangeCase::SetPosition, 150, 0, 100, 50, {}},
      {"a position below min is ignored", 50, TRangeCase::SetPosition, -1, 0, 100, 50, {}},
      {"the same position fires nothing", 50, TRangeCase::SetPosition, 50, 0, 100, 50, {}},
      {"a position at max", 50, TRangeCase::SetPosition, 100, 0, 100, 100, {"100"}},
      {"extreme min", 0, TRangeCase::SetMin, INT_MIN, INT_MIN, 100, 0, {}},
      {"extreme max", 0, TRangeCase::SetMax, INT_MAX, 0, INT_MAX, 0, {}},
  };
  for (const TRangeCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The maximum goes first because a minimum above it is cut. After the case that leaves both
    // ends at -10, setting the minimum to 0 first would leave it at -10. The position comes last,
    // since one outside the current range is ignored.
    Bar->SetMax(100);
    Bar->SetMin(0);
    Bar->SetPosition(C.StartPosition);
    // Restoring the range and the start position may itself fire OnChange.
    Log.clear();
    switch (C.Op) {
      case TRangeCase::SetMin:
        Bar->SetMin(C.Value);
        break;
      case TRangeCase::SetMax:
        Bar->SetMax(C.Value);
        break;
      case TRangeCase::SetPosition:
        Bar->SetPosition(C.Value);
        break;
    }
    EXPECT_EQ(Bar->Min(), C.Min);
    EXPECT_EQ(Bar->Max(), C.Max);
    EXPECT_EQ(Bar->Position(), C.Position);
    // A range change that drags the position along fires once, with the final value: a minimum of
    // 200 is cut to 100, the position goes from 0 to 100, and the log is a single "100".
    EXPECT_EQ(Log, C.Changes);
  }
}

TEST_F(TranspScrollBarTest, OnlyAPositionAtAnEndRepaints) {
  Bar->SetPosition(50);
  // Paints what is pending from the setup, so that RepaintPending starts out false for the moves
  // below.
  H.ProcessMessages();
  EXPECT_EQ(ArrowShows(true), "");
  EXPECT_EQ(ArrowShows(false), "");
  EXPECT_EQ(AreaIs(Rect(0, 17, 17, 83), clSilver), "");
  Log.clear();
  Bar->SetPosition(51);
  EXPECT_EQ(Log, (std::vector<std::string>{"51"}));
  // From 50 to 51 both arrows stay as they are, so the event fires but there is nothing to redraw.
  EXPECT_FALSE(RepaintPending());
  Bar->SetPosition(99);
  EXPECT_FALSE(RepaintPending());
  Bar->SetPosition(100);
  EXPECT_TRUE(RepaintPending());
  H.ProcessMessages();
  EXPECT_EQ(ArrowShows(true), "");
  EXPECT_EQ(AreaIs(Rect(0, 17, 17, 100), clSilver), "") << "the down arrow is gone";
  // A jump from one end to the other changes both arrows: the up arrow goes and the down arrow
  // comes back.
  Bar->SetPosition(0);
  H.ProcessMessages();
  EXPECT_EQ(AreaIs(Rect(0, 0, 17, 83), clSilver), "") << "the up arrow is gone";
  EXPECT_EQ(ArrowShows(false), "");
}

// ---- geometry

struct TGeometryCase {
  const char* Name;
  TScrollBarKind Kind;
  int Width, Height, Shift, ButtonSize;
  TRect Up, Down;
};

TEST_F(TranspScrollBarTest, ArrowGeometry) {
  // What the shift leaves at both ends is shared when it is too short for two arrows: 30 - 2 * 4 =
  // 22 is less than 2 * 16, so each gets 11, from 4 to 15 and from 15 to 26. One pixel left halves
  // to 0 and gives empty rectangles. With the extreme shifts, coordinates beyond the int range
  // stop at INT_MAX instead of wrapping round.
  const TGeometryCase Cases[] = {
      {"full arrows", sbVertical, 17, 100, 0, 17, Rect(0, 0, 17, 17), Rect(0, 83, 17, 100)},
      {"inset", sbVertical, 17, 100, 4, 17, Rect(0, 4, 17, 21), Rect(0, 79, 17, 96)},
      {"half the rest when short", sbVertical, 17, 30, 4, 16, Rect(0, 4, 17, 15),
       Rect(0, 15, 17, 26)},
      {"exactly two arrows long", sbVertical, 17, 34, 0, 17, Rect(0, 0, 17, 17),
       Rect(0, 17, 17, 34)},
      {"nothing left", sbVertical, 17, 100, 50, 17, TRect(), TRect()},
      {"one pixel left", sbVertical, 17, 11, 5, 17, TRect(), TRect()},
      {"outward shift", sbVertical, 17, 100, -5, 17, Rect(0, -5, 17, 12), Rect(0, 88, 17, 105)},
      {"horizontal", sbHorizontal, 100, 17, 3, 17, Rect(3, 0, 20, 17), Rect(80, 0, 97, 17)},
      {"horizontal short", sbHorizontal, 20, 17, 0, 17, Rect(0, 0, 10, 17), Rect(10, 0, 20, 17)},
      {"huge shift", sbVertical, 17, 100, INT_MAX, 17, TRect(), TRect()},
      {"huge outward shift", sbVertical, 17, 100, INT_MIN, 17, Rect(0, INT_MIN, 17, INT_MIN + 17),
       Rect(0, INT_MAX, 17, INT_MAX)},
  };
  Bar->SetAutoSize(false);
  for (const TGeometryCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The metric for the arrow length depends on the direction, so the kind is set before the auto
    // size reads it.
    SetSystemMetric(C.Kind == sbVertical ? SM_CYVSCROLL : SM_CXHSCROLL, C.ButtonSize);
    Bar->SetKind(C.Kind);
    // FButtonSize comes only from the auto size: apply it, then set the size the case needs.
    Bar->SetAutoSize(true);
    Bar->SetAutoSize(false);
    // This has to follow the switching off of the auto size, which would otherwise snap the
    // thickness back.
    Bar->SetBounds(20, 10, C.Width, C.Height);
    Bar->SetShift(C.Shift);
    EXPECT_EQ(Bar->GetButtonRect(true), C.Up);
    EXPECT_EQ(Bar->GetButtonRect(false), C.Down);
  }
}

TEST_F(TranspScrollBarTest, ShortArrowsShowTheirGlyphsInset) {
  SetSystemMetric(SM_CYVSCROLL, 16);
  // Switching the auto size off and on applies it anew, which takes up the arrow length of 16. The
  // shift of 4 then leaves 22 of the 30 pixels, 11 for each arrow.
  Bar->SetAutoSize(false);
  Bar->SetAutoSize(true);
  Bar->SetHeight(30);
  Bar->SetShift(4);
  Bar->SetPosition(50);
  H.ProcessMessages();
  ASSERT_EQ(Bar->GetButtonRect(true), Rect(0, 4, 17, 15));
  EXPECT_EQ(ArrowShows(true), "");
  EXPECT_EQ(ArrowShows(false), "");
  // The shift keeps 4 pixels free at both ends: the arrows must not paint over them.
  EXPECT_EQ(AreaIs(Rect(0, 0, 17, 4), clSilver), "");
  EXPECT_EQ(AreaIs(Rect(0, 26, 17, 30), clSilver), "");
}

// ---- transparency

TEST_F(TranspScrollBarTest, ATransparentBarLetsTheParentsGradientShowAroundTheArrows) {
  Bar->SetPosition(50);
  Bar->SetTransparent(true);
  EXPECT_TRUE(Bar->GetTransparent());
  H.ProcessMessages();
  EXPECT_EQ(ArrowShows(true), "");
  EXPECT_EQ(ArrowShows(false), "");
  auto Between = [&] {
    // Background has 17 pixels to a row, so the offset 17 * 17 is the start of row 17, just below
    // the up arrow, and 17 * 83 is where the down arrow begins.
    std::vector<TColor> Seen = Presented(Bar, Rect(0, 17, 17, 83));
    return Difference(
        Seen, std::vector<TColor>(Background.begin() + 17 * 17, Background.begin() + 17 * 83), 17);
  };
  EXPECT_EQ(Between(), "");
  // An arrow that goes leaves the gradient behind it.
  Bar->SetPosition(100);
  H.ProcessMessages();
  EXPECT_EQ(ArrowShows(true), "");
  EXPECT_EQ(Difference(Presented(Bar, Rect(0, 17, 17, 100)),
                       std::vector<TColor>(Background.begin() + 17 * 17, Background.end()), 17),
            "");
  // Opaque again: silver between the arrows.
  Bar->SetTransparent(false);
  H.ProcessMessages();
  // The position is still 100, so there is no down arrow and the silver reaches the bottom edge.
  EXPECT_EQ(AreaIs(Rect(0, 17, 17, 100), clSilver), "");
}

TEST_F(TranspScrollBarTest, TheDesignerSeesBothArrows) {
  // The position is 0, where a running program would show the down arrow alone.
  Form->SetDesigning(true);
  Bar->Invalidate();
  H.ProcessMessages();
  EXPECT_EQ(ArrowShows(true), "");
  EXPECT_EQ(ArrowShows(false), "");
  Form->SetDesigning(false);
}

// ---- clicks and holds

TEST_F(TranspScrollBarTest, AClickStepsOnceAtTheRelease) {
  Bar->SetPosition(50);
  H.ProcessMessages();
  Log.clear();
  H.Press(DownArrow());
  EXPECT_TRUE(Log.empty()) << "the press itself does not move";
  EXPECT_EQ(ArrowShows(false, DFCS_PUSHED), "");
  H.Release(DownArrow());
  // The button was down for less than one period, so no tick has stepped yet and the release makes
  // the one step.
  EXPECT_EQ(Log, (std::vector<std::string>{"51"}));
  EXPECT_EQ(ArrowShows(false), "");
  H.Click(UpArrow());
  H.Click(UpArrow());
  EXPECT_EQ(Log, (std::vector<std::string>{"51", "50", "49"}));
}

TEST_F(TranspScrollBarTest, HoldingAnArrowStepsAtEveryTickWhileOverIt) {
  Bar->SetPosition(50);
  H.ProcessMessages();
  Log.clear();
  H.Press(DownArrow());
  // With the period of 100 ms, ticks fall at 100 and 200 and give 51 and 52. The release over the
  // arrow then adds its own step, 53.
  H.Advance(250);
  EXPECT_EQ(Log, (std::vector<std::string>{"51", "52"}));
  H.Release(DownArrow());
  EXPECT_EQ(Log, (std::vector<std::string>{"51", "52", "53"}));
  // The release has to stop the timer as well: three more periods pass without a step.
  H.Advance(300);
  EXPECT_EQ(Log.size(), 3u);
  // Off the arrow: it pops up and the ticks step nothing; back on, it goes down again.
  Log.clear();
  H.Press(UpArrow());
  // Row 50 lies between the arrows, which cover rows 0 to 17 and 83 to 100. The button stays down,
  // so the press is suspended, not ended.
  H.MoveTo(At(8, 50));
  EXPECT_EQ(ArrowShows(true), "");
  H.Advance(300);
  EXPECT_TRUE(Log.empty());
  H.MoveTo(UpArrow());
  EXPECT_EQ(ArrowShows(true, DFCS_PUSHED), "");
  H.Advance(100);
  EXPECT_EQ(Log, (std::vector<std::string>{"52"}));
  // Released away from the arrow: no step.
  H.MoveTo(At(8, 50));
  H.Release(At(8, 50));
  EXPECT_EQ(Log, (std::vector<std::string>{"52"}));
}

TEST_F(TranspScrollBarTest, AHoldStopsAtTheEnd) {
  Bar->SetPosition(98);
  H.ProcessMessages();
  Log.clear();
  H.Press(DownArrow());
  // Time for five ticks, but two reach the maximum. There the arrow disappears under the pointer,
  // and the release over its former place must not step either.
  H.Advance(500);
  EXPECT_EQ(Log, (std::vector<std::string>{"99", "100"}));
  EXPECT_EQ(AreaIs(Rect(0, 17, 17, 100), clSilver), "") << "the down arrow is gone";
  H.Release(DownArrow());
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(TranspScrollBarTest, AHiddenArrowCannotBePressed) {
  H.Press(At(8, 8));  // where the up arrow would be at the minimum
  H.Advance(300);
  H.Release(At(8, 8));
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_EQ(AreaIs(Rect(0, 0, 17, 83), clSilver), "");
}

TEST_F(TranspScrollBarTest, OnlyTheLeftButtonSteps) {
  Bar->SetPosition(50);
  Log.clear();
  for (TRawButton B : {TRawButton::Right, TRawButton::Middle}) {
    H.Press(DownArrow(), B);
    // Long enough for three ticks, had the button started a repeat.
    H.Advance(300);
    H.Release(DownArrow(), B);
  }
  EXPECT_TRUE(Log.empty());
}

TEST_F(TranspScrollBarTest, LosingTheCaptureEndsTheRepeat) {
  Bar->SetPosition(50);
  Log.clear();
  H.Press(DownArrow());
  H.Advance(100);
  H.SetAppActive(false);  // another program takes the front: the press is cancelled
  // The button is never released here: neither the time in the background nor the return to the
  // front may resume the stepping.
  H.Advance(300);
  H.SetAppActive(true);
  H.Advance(300);
  EXPECT_EQ(Log, (std::vector<std::string>{"51"}));
}

TEST_F(TranspScrollBarTest, NonPositivePeriodsAreIgnoredAndANewOneWaitsForThePress) {
  for (int Value : {0, -5, INT_MIN}) {
    Bar->SetFrequency(Value);
    EXPECT_EQ(Bar->Frequency(), 100) << Value;
  }
  Bar->SetPosition(50);
  Log.clear();
  H.Press(DownArrow());
  // The running press keeps its old period: 100 ms give one step, where a period of 30 would have
  // given three.
  Bar->SetFrequency(30);
  H.Advance(100);
  EXPECT_EQ(Log, (std::vector<std::string>{"51"}));
  H.Release(DownArrow());
  Log.clear();
  H.Press(DownArrow());
  // Now the new period holds: ticks at 30, 60 and 90 give 53, 54 and 55, and the release gives 56.
  // The count starts from 52 because the previous release stepped too.
  H.Advance(100);
  H.Release(DownArrow());
  EXPECT_EQ(Log, (std::vector<std::string>{"53", "54", "55", "56"}));
}

// ---- form files

class TScrollBarForm : public TForm {
  HOST_CLASS(TScrollBarForm, TForm)
 public:
  using TForm::TForm;
  int Changes = 0;
  void BarChange(TObject*) { ++Changes; }
  // Makes the method known by name, so that the line OnChange = BarChange in the form text can be
  // bound to it.
  HOST_METHOD(BarChange)
};
HOST_IMPLEMENT_CLASS(TScrollBarForm)

TEST_F(TranspScrollBarTest, ABarComesBackFromItsFormFile) {
  // Max, Min and Position stand in an order in which each value is valid when it arrives: a
  // position of 250 would lie outside the default range of 0 to 100. Plain has a range wholly
  // below zero and a width that differs from the system's thickness.
  const std::string Text =
      "object Form2: TScrollBarForm\n"
      "  object Wide: TVXTranspScrollBar\n"
      "    Left = 5\n"
      "    Top = 6\n"
      "    Width = 200\n"
      "    Height = 17\n"
      "    AutoSize = True\n"
      "    Max = 300\n"
      "    Min = 200\n"
      "    Position = 250\n"
      "    Kind = sbHorizontal\n"
      "    Transparent = True\n"
      "    Frequency = 40\n"
      "    Shift = 3\n"
      "    OnChange = BarChange\n"
      "    Color = clRed\n"
      "    Hint = 'Pages'\n"
      "  end\n"
      "  object Plain: TVXTranspScrollBar\n"
      "    Left = 5\n"
      "    Top = 30\n"
      "    Width = 40\n"
      "    Height = 90\n"
      "    AutoSize = False\n"
      "    Max = -10\n"
      "    Min = -50\n"
      "    Position = -20\n"
      "    Kind = sbVertical\n"
      "    Transparent = False\n"
      "    Frequency = 100\n"
      "    Shift = 0\n"
      "  end\n"
      "end\n";
  auto* Source = H.NewForm<TScrollBarForm>(Rect(0, 0, 300, 200));
  ReadComponentText(Text, Source);
  auto* Wide = As<TVXTranspScrollBar>(Source->FindComponent("Wide"));
  auto* Plain = As<TVXTranspScrollBar>(Source->FindComponent("Plain"));
  ASSERT_NE(Wide, nullptr);
  ASSERT_NE(Plain, nullptr);
  // AutoSize and Kind follow the size in the text, yet neither may resize the bar or swap its
  // sides while it is being read.
  EXPECT_EQ(Wide->BoundsRect(), Rect(5, 6, 205, 23)) << "the stored size stays";
  EXPECT_EQ(Wide->Kind(), sbHorizontal);
  EXPECT_EQ(Wide->Min(), 200);
  EXPECT_EQ(Wide->Max(), 300);
  EXPECT_EQ(Wide->Position(), 250);
  EXPECT_TRUE(Wide->GetTransparent());
  EXPECT_EQ(Wide->Frequency(), 40);
  EXPECT_EQ(Wide->Shift(), 3);
  EXPECT_EQ(Wide->Color(), clRed);
  // The stored shift of 3 is in effect: the arrow runs from 3 to 20, its full 17 pixels.
  EXPECT_EQ(Wide->GetButtonRect(true), Rect(3, 0, 20, 17));
  EXPECT_EQ(Plain->BoundsRect(), Rect(5, 30, 45, 120));
  EXPECT_EQ(Plain->Min(), -50);
  EXPECT_EQ(Plain->Max(), -10);
  EXPECT_EQ(Plain->Position(), -20);
  EXPECT_FALSE(Plain->AutoSize());
  ASSERT_TRUE(Wide->OnChange);
  // Counting starts here, so an event raised during reading would not disturb the check that one
  // move calls the form's handler once.
  Source->Changes = 0;
  Wide->SetPosition(251);
  EXPECT_EQ(Source->Changes, 1);
  // Puts the stored value back, because the written text is searched for Position = 250 below.
  Wide->SetPosition(250);
  std::string Written = WriteComponentText(*Source);
  EXPECT_EQ(Written.find("Version"), std::string::npos) << Written;
  // A second form of the same class reads the written text. Writing that form must give the same
  // text again, so nothing is lost or altered on the way through the file.
  auto* Copy = H.NewForm<TScrollBarForm>(Rect(0, 0, 300, 200));
  ReadComponentText(Written, Copy);
  EXPECT_EQ(WriteComponentText(*Copy), Written);
  // What the file said is what was written back.
  for (const char* Line :
       {"Max = 300", "Min = 200", "Position = 250", "Kind = sbHorizontal", "Transparent = True",
        "Frequency = 40", "Shift = 3", "OnChange = BarChange", "Color = clRed", "AutoSize = False",
        "Max = -10", "Min = -50", "Position = -20", "Transparent = False", "Shift = 0",
        "Kind = sbVertical"})
    EXPECT_NE(Written.find(Line), std::string::npos) << Line << "\n" << Written;
}

}  // namespace
