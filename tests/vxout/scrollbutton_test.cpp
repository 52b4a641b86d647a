// The scroll button on the screen: its nine glyphs in their three looks, the square of the system
// arrow size, the repeat of OnSelect while it is held (on the virtual clock, with the mouse as a
// user moves it), the ends of a hold and the form file.
#include <gtest/gtest.h>

#include <climits>

#include "host/core/filer.h"
#include "host/windows/input.h"
#include "vxout/scrollfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::ScrollFixture;

// Fixture for one button on a shown form. The button keeps the size it was built with, a 17 x 17
// square under the default metrics, and each OnSelect adds "select" and the virtual time to Log,
// so a test reads both how often and when the event came.
class ScrollButtonTest : public ScrollFixture {
 protected:
  ScrollButtonTest() {
    Button = new TVXScrollButton(Form);
    Button->SetName("Arrow");
    Button->SetParent(Form);
    Button->SetLeft(20);
    Button->SetTop(30);
    // The time comes from the harness's virtual clock, which the tests move with Advance, so the
    // logged times are exact and do not depend on how fast the test runs.
    Button->OnSelect =
        TNotifyEvent([this](TObject*) { Log.push_back("select " + std::to_string(H.Now())); });
    H.ShowForm(Form);
  }
  // The middle pixel of the 17-pixel square.
  TPoint Centre() { return hosttest::TFormHarness::At(Button, 8, 8); }
  // Client x 40 lies past the right edge of the 17-pixel square but still on the form.
  TPoint Outside() { return hosttest::TFormHarness::At(Button, 40, 8); }
  // Empty when the button shows the frame control of Kind and State, else how it differs.
  std::string Shows(uint32_t Kind, uint32_t State) {
    // The reference is drawn at the button's present size, so the comparison also holds after a
    // test has resized the button.
    return Difference(Presented(Button, Button->GetClientRect()),
                      FrameControl(Kind, State, Button->Width(), Button->Height()),
                      Button->Width());
  }
  // For tests that leave the style at its default, the down arrow; Flags adds the look, and 0
  // means released.
  std::string ShowsArrow(uint32_t Flags = 0) { return Shows(DFC_SCROLL, DFCS_SCROLLDOWN | Flags); }

  TVXScrollButton* Button = nullptr;
};

// Kind and Glyph are the two halves of what the platform draws: the family of frame controls and
// the picture within it. The look is or-ed onto Glyph.
struct TStyleCase {
  TVXScrollButtonStyle Style;
  uint32_t Kind;
  uint32_t Glyph;
};
constexpr TStyleCase StyleCases[] = {
    {vxsbs_ScrollDown, DFC_SCROLL, DFCS_SCROLLDOWN},
    {vxsbs_ScrollLeft, DFC_SCROLL, DFCS_SCROLLLEFT},
    {vxsbs_ScrollRight, DFC_SCROLL, DFCS_SCROLLRIGHT},
    {vxsbs_ScrollUp, DFC_SCROLL, DFCS_SCROLLUP},
    {vxsbs_CaptionClose, DFC_CAPTION, DFCS_CAPTIONCLOSE},
    {vxsbs_CaptionHelp, DFC_CAPTION, DFCS_CAPTIONHELP},
    {vxsbs_CaptionMAX, DFC_CAPTION, DFCS_CAPTIONMAX},
    {vxsbs_CaptionMIN, DFC_CAPTION, DFCS_CAPTIONMIN},
    {vxsbs_CaptionRestore, DFC_CAPTION, DFCS_CAPTIONRESTORE},
};

TEST_F(ScrollButtonTest, EveryStyleShowsItsFrameControlReleasedPushedAndInactive) {
  for (const TStyleCase& C : StyleCases) {
    SCOPED_TRACE(static_cast<int>(C.Style));
    // The round before left the button disabled, and a disabled button would not take the press
    // below.
    Button->SetEnabled(true);
    Button->SetButtonStyle(C.Style);
    // Lets the pending paint reach the screen before its pixels are compared.
    H.ProcessMessages();
    EXPECT_EQ(Shows(C.Kind, C.Glyph), "") << "released";
    H.Press(Centre());
    EXPECT_EQ(Shows(C.Kind, C.Glyph | DFCS_PUSHED), "") << "pushed";
    H.Release(Centre());
    EXPECT_EQ(Shows(C.Kind, C.Glyph), "") << "released again";
    Button->SetEnabled(false);
    H.ProcessMessages();
    EXPECT_EQ(Shows(C.Kind, C.Glyph | DFCS_INACTIVE), "") << "inactive";
  }
}

// The pushed picture belongs to the mouse handling, not to painting: a paint in the middle of a
// hold draws the released glyph, even though the mouse button is still down.
TEST_F(ScrollButtonTest, ARepaintWhileHeldShowsTheReleasedLook) {
  H.Press(Centre());
  ASSERT_EQ(ShowsArrow(DFCS_PUSHED), "");
  Button->Repaint();
  H.ProcessMessages();
  EXPECT_EQ(ShowsArrow(), "");
  H.Release(Centre());
}

// ---- size

TEST_F(ScrollButtonTest, ANewButtonIsASquareOfTheVerticalArrowWidth) {
  // The two metrics differ on purpose: a height of 21 rather than 13 shows that both sides come
  // from SM_CXVSCROLL. They must be set before the button is made, and the fixture's destructor
  // restores them.
  SetSystemMetric(SM_CXVSCROLL, 21);
  SetSystemMetric(SM_CYVSCROLL, 13);
  auto* B = new TVXScrollButton(Form);
  EXPECT_EQ(B->Width(), 21);
  EXPECT_EQ(B->Height(), 21);
  EXPECT_TRUE(B->AutoSize());
  EXPECT_EQ(B->ButtonStyle(), vxsbs_ScrollDown);
  EXPECT_EQ(B->Frequency(), 100);
  EXPECT_EQ(B->Version(), "");
  B->Free();
}

TEST_F(ScrollButtonTest, AutoSizeSquaresTheButtonEachTimeItIsSet) {
  // AutoSize starts out true, so it goes off first to let the 40 x 25 size stand.
  Button->SetAutoSize(false);
  Button->SetBounds(20, 30, 40, 25);
  EXPECT_EQ(Button->BoundsRect(), Rect(20, 30, 60, 55));
  Button->SetAutoSize(false);
  EXPECT_EQ(Button->BoundsRect(), Rect(20, 30, 60, 55)) << "False keeps the size";
  Button->SetAutoSize(true);
  // 17 is the arrow width here: 20 + 17 = 37 and 30 + 17 = 47. The top left corner stays put.
  EXPECT_EQ(Button->BoundsRect(), Rect(20, 30, 37, 47));
  // Unchanged, the value still applies: a size set in between goes again.
  Button->SetBounds(20, 30, 40, 25);
  // A new width shows that the metric is read again at the call: 20 + 19 = 39 and 30 + 19 = 49.
  SetSystemMetric(SM_CXVSCROLL, 19);
  Button->SetAutoSize(true);
  EXPECT_EQ(Button->BoundsRect(), Rect(20, 30, 39, 49));
  H.ProcessMessages();
  EXPECT_EQ(ShowsArrow(), "") << "the glyph fills the new square";
}

// ---- the repeat

TEST_F(ScrollButtonTest, HeldOverTheButtonSelectsAtThePressAndThenEveryPeriod) {
  H.Press(Centre());
  EXPECT_EQ(Log, (std::vector<std::string>{"select 0"}));
  // With the default period of 100, 350 covers the ticks at 100, 200 and 300; the next would come
  // at 400.
  H.Advance(350);
  EXPECT_EQ(Log, (std::vector<std::string>{"select 0", "select 100", "select 200", "select 300"}));
  H.Release(Centre());
  // Long enough for five more ticks, 400 to 800, had the repeat gone on.
  H.Advance(500);
  EXPECT_EQ(Log.size(), 4u) << "the release ends the repeat";
}

TEST_F(ScrollButtonTest, OffTheButtonTheRepeatPausesAndTheGlyphPopsUp) {
  H.Press(Centre());
  H.Advance(150);  // a tick at 100
  H.MoveTo(Outside());
  EXPECT_EQ(ShowsArrow(), "");
  H.Advance(200);  // ticks at 200 and 300 raise nothing
  EXPECT_EQ(Log, (std::vector<std::string>{"select 0", "select 100"}));
  H.MoveTo(Centre());
  EXPECT_EQ(ShowsArrow(DFCS_PUSHED), "");
  EXPECT_EQ(Log.size(), 2u) << "coming back waits for the next tick";
  // The clock goes from 350 to 450 and passes the tick at 400: the rhythm still counts from the
  // press, not from the return of the mouse.
  H.Advance(100);
  EXPECT_EQ(Log, (std::vector<std::string>{"select 0", "select 100", "select 400"}));
  // A release off the button ends the hold all the same.
  H.MoveTo(Outside());
  H.Release(Outside());
  H.MoveTo(Centre());
  H.Advance(300);
  EXPECT_EQ(Log.size(), 3u);
  EXPECT_EQ(ShowsArrow(), "");
}

TEST_F(ScrollButtonTest, QuickClicksSelectOncePerPress) {
  int DoubleClicks = 0;
  Button->OnDblClick = TNotifyEvent([&](TObject*) { ++DoubleClicks; });
  // The clock stands still between the two presses, so both log time 0. The second press selects
  // as well as raising OnDblClick.
  H.DoubleClick(Centre());
  EXPECT_EQ(Log, (std::vector<std::string>{"select 0", "select 0"}));
  EXPECT_EQ(DoubleClicks, 1);
  H.Advance(300);
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(ScrollButtonTest, OnlyTheLeftButtonHolds) {
  std::vector<TMouseButton> Downs;
  // Recording the presses proves they reached the button, so the empty Log means they were ignored
  // for the hold and not lost on the way.
  Button->OnMouseDown =
      TMouseEvent([&](TObject*, TMouseButton B, TShiftState, int, int) { Downs.push_back(B); });
  for (TRawButton B : {TRawButton::Right, TRawButton::Middle}) {
    H.Press(Centre(), B);
    EXPECT_EQ(ShowsArrow(), "");
    H.Advance(250);
    H.Release(Centre(), B);
  }
  EXPECT_EQ(Downs, (std::vector<TMouseButton>{mbRight, mbMiddle}));
  EXPECT_TRUE(Log.empty());
}

TEST_F(ScrollButtonTest, ReleasingAnyMouseButtonEndsTheHold) {
  H.Press(Centre());
  H.Press(Centre(), TRawButton::Right);
  // The left button is still down here, yet the hold is over: the 300 that follow would otherwise
  // log three more selects.
  H.Release(Centre(), TRawButton::Right);
  EXPECT_EQ(ShowsArrow(), "");
  H.Advance(300);
  H.Release(Centre());
  EXPECT_EQ(Log, (std::vector<std::string>{"select 0"}));
}

TEST_F(ScrollButtonTest, LosingTheCaptureEndsTheHold) {
  H.Press(Centre());
  H.Advance(100);
  H.SetAppActive(false);  // another program takes the front: the press is cancelled
  EXPECT_EQ(ShowsArrow(), "");
  H.Advance(300);
  EXPECT_EQ(Log, (std::vector<std::string>{"select 0", "select 100"}));
  H.SetAppActive(true);
  H.Release(Centre());
  H.Advance(300);
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(ScrollButtonTest, HidingTheButtonStopsTheRepeatAndFreesTheMouse) {
  // As the item list does when its last step reaches the end: the handler hides the arrow.
  Button->OnSelect = TNotifyEvent([this](TObject*) {
    Log.push_back("select " + std::to_string(H.Now()));
    // The second entry is the tick at 100, so the button is hidden from inside its own repeat.
    if (Log.size() == 2)
      Button->Hide();
  });
  H.Press(Centre());
  H.Advance(100);
  EXPECT_EQ(GetCapture(), nullptr);
  H.Advance(300);
  // The left button has been down all along; showing the arrow again must not revive the old hold.
  Button->Show();
  H.ProcessMessages();
  H.Advance(300);
  EXPECT_EQ(Log, (std::vector<std::string>{"select 0", "select 100"}));
  EXPECT_EQ(ShowsArrow(), "");
  H.Release(Centre());
  // The next press holds again.
  H.Press(Centre());
  // This press logs the third entry, so the handler's test for two no longer hides the button.
  EXPECT_EQ(Log.size(), 3u);
  H.Release(Centre());
}

// ---- the period

TEST_F(ScrollButtonTest, FrequencyTakesOnlyPositiveValues) {
  struct TCase {
    int Value;
    int Expected;
  };
  for (TCase C : {TCase{0, 100}, TCase{-5, 100}, TCase{INT_MIN, 100}, TCase{1, 1},
                  TCase{INT_MAX, INT_MAX}, TCase{250, 250}}) {
    // Starting each case from 100 makes a refused value visible: 0, -5 and INT_MIN leave 100 in
    // place, while 1 and INT_MAX, the ends of the accepted range, are taken.
    Button->SetFrequency(100);
    Button->SetFrequency(C.Value);
    EXPECT_EQ(Button->Frequency(), C.Expected) << C.Value;
  }
}

TEST_F(ScrollButtonTest, ANewPeriodTakesEffectAtTheNextPress) {
  Button->SetFrequency(50);
  H.Press(Centre());
  // Set while held: the running repeat keeps its period of 50 and ticks at 50 and 100.
  Button->SetFrequency(200);
  H.Advance(100);
  H.Release(Centre());
  EXPECT_EQ(Log, (std::vector<std::string>{"select 0", "select 50", "select 100"}));
  Log.clear();
  // Moves the clock from 100 to exactly 1000, so the second hold logs round times: ticks at 1200
  // and 1400, with 1600 beyond the 450 advanced.
  H.Advance(1000 - H.Now());
  H.Press(Centre());
  H.Advance(450);
  H.Release(Centre());
  EXPECT_EQ(Log, (std::vector<std::string>{"select 1000", "select 1200", "select 1400"}));
}

// ---- form files

class TScrollButtonForm : public TForm {
  // The text names this class and its handler, so both are registered for the reader to find by
  // name.
  HOST_CLASS(TScrollButtonForm, TForm)
 public:
  using TForm::TForm;
  int Selects = 0;
  void ArrowSelect(TObject*) { ++Selects; }
  HOST_METHOD(ArrowSelect)
};
HOST_IMPLEMENT_CLASS(TScrollButtonForm)

TEST_F(ScrollButtonTest, AButtonComesBackFromItsFormFile) {
  auto* Source = H.NewForm<TScrollButtonForm>(Rect(0, 0, 200, 200));
  const std::string Text =
      "object Form2: TScrollButtonForm\n"
      "  object Help: TVXScrollButton\n"
      "    Left = 5\n"
      "    Top = 6\n"
      "    Width = 30\n"
      "    Height = 20\n"
      "    AutoSize = False\n"
      "    ButtonStyle = vxsbs_CaptionHelp\n"
      "    Frequency = 250\n"
      "    OnSelect = ArrowSelect\n"
      "    Enabled = False\n"
      "    Hint = 'Help'\n"
      "    ShowHint = True\n"
      "    ParentShowHint = False\n"
      "  end\n"
      "  object Down: TVXScrollButton\n"
      "    Left = 40\n"
      "    Top = 6\n"
      "    Width = 30\n"
      "    Height = 20\n"
      "    AutoSize = True\n"
      "    ButtonStyle = vxsbs_ScrollDown\n"
      "    Frequency = 100\n"
      "  end\n"
      // Without the AutoSize line the default holds: the read button is the square too.
      "  object Bare: TVXScrollButton\n"
      "    Left = 80\n"
      "    Top = 6\n"
      "    Width = 24\n"
      "    Height = 20\n"
      "  end\n"
      "end\n";
  ReadComponentText(Text, Source);
  // The stored 24 x 20 gives way to the 17-pixel square: 80 + 17 = 97 and 6 + 17 = 23.
  EXPECT_EQ(As<TVXScrollButton>(Source->FindComponent("Bare"))->BoundsRect(), Rect(80, 6, 97, 23));
  auto* Help = As<TVXScrollButton>(Source->FindComponent("Help"));
  auto* Down = As<TVXScrollButton>(Source->FindComponent("Down"));
  ASSERT_NE(Help, nullptr);
  ASSERT_NE(Down, nullptr);
  // With AutoSize False the stored size survives: 5 + 30 = 35 and 6 + 20 = 26.
  EXPECT_EQ(Help->BoundsRect(), Rect(5, 6, 35, 26));
  EXPECT_FALSE(Help->AutoSize());
  EXPECT_EQ(Help->ButtonStyle(), vxsbs_CaptionHelp);
  EXPECT_EQ(Help->Frequency(), 250);
  EXPECT_FALSE(Help->Enabled());
  EXPECT_EQ(Help->Hint(), "Help");
  EXPECT_EQ(Down->BoundsRect(), Rect(40, 6, 57, 23)) << "a stored AutoSize squares the button";
  ASSERT_TRUE(Help->OnSelect);
  // Raising the event by hand shows that the name in the text was bound to the method of this very
  // form.
  Help->OnSelect(Help);
  EXPECT_EQ(Source->Selects, 1);
  // Every published value is written, the always-stored ones at their defaults too, and the
  // text reads back to itself.
  std::string Written = WriteComponentText(*Source);
  for (const char* Line : {"AutoSize = False", "ButtonStyle = vxsbs_CaptionHelp", "Frequency = 250",
                           "OnSelect = ArrowSelect", "Enabled = False", "AutoSize = True",
                           "ButtonStyle = vxsbs_ScrollDown", "Frequency = 100"})
    EXPECT_NE(Written.find(Line), std::string::npos) << Line << "\n" << Written;
  EXPECT_EQ(Written.find("Version"), std::string::npos) << Written;
  // A second form reads the written text, so equal output shows that nothing is lost or changed on
  // the round trip.
  auto* Copy = H.NewForm<TScrollButtonForm>(Rect(0, 0, 200, 200));
  ReadComponentText(Written, Copy);
  EXPECT_EQ(WriteComponentText(*Copy), Written);
}

}  // namespace
