// The header bar: its size, borders and background on the presented screen, how it divides
// itself between caption and right caption, the image's button, and the drop-down cycle of a
// linked header panel driven by real mouse input (hide, drop, hide, drop, pin back), with the
// panel's place restored, OnDropHeaderPanel, the link cleared on removal, and its form files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/core/filer.h"
#include "host/windows/input.h"
#include "panelfixture.h"

namespace vxtest {
namespace {

using namespace host;
using namespace vx;

// Drives a header bar and its linked panel on a headless form and judges them by presented pixels
// as well as by property values. The fixture makes the bar; the simpler tests set it up, show the
// form and sample it through Px in bar coordinates. The derived drop fixture adds a linked panel
// and describes its two states in ExpectInPlace and ExpectOut, so a drop test is a chain of
// presses with one of these after each step. A property change on a form already shown needs
// ProcessMessages before its pixels are read. The last tests write the form as text, read it into
// a second form, and feed in faulty text.
class OutHeaderTest : public PanelFixture {
 protected:
  OutHeaderTest() {
    Bar->SetName("Bar");
    Bar->SetParent(Form);
    Bar->Font()->SetHeight(-11);
    Bar->RightCaptionFont()->SetHeight(-11);
  }
  TColor Px(int X, int Y) { return PixelOf(Bar, X, Y); }
  // A header panel in the form, in its place below the bar.
  TVXHeaderPanel* NewPanel() {
    // The two captions differ so that a test can tell from the header button whether the panel is
    // in place or taken out. The font's height is set before the font is handed to the header, so
    // the header starts with the same -11.
    auto* P = new TVXHeaderPanel(Form);
    P->SetName("Folders");
    P->SetParent(Form);
    P->SetBounds(20, 120, 150, 140);
    P->SetCaption("Folders");
    P->SetPinCaption("Pinned folders");
    P->Font()->SetHeight(-11);
    P->SetHeaderFont(P->Font());
    return P;
  }
  void PressAt(TPoint P) {
    // Waiting one millisecond longer than the double-click time keeps two presses at the same
    // point two single clicks; without it the second press of a hide and drop pair could count as
    // a double click.
    H.Advance(GetDoubleClickTime() + 1);
    H.Click(P);
  }
  void PressCaption() { PressAt(At(Bar->LeftButton(), 6, 15)); }

  // Form comes from the base fixture, so it exists before this initialiser runs. The bar is owned
  // by the form and is not deleted here.
  TVXOutHeader* Bar = new TVXOutHeader(Form);
};

TEST_F(OutHeaderTest, ANewBarIsAQuarterOfTheScreenWideAndItsButtonsFillIt) {
  H.ShowForm(Form);
  // The headless screen is 1024 pixels wide, so a new bar is 256 wide; the right button's edge at
  // 256 and the corner pixel at x = 255 below follow from that.
  EXPECT_EQ(Bar->Width(), 1024 / 4);
  EXPECT_EQ(Bar->Height(), 30);
  EXPECT_EQ(Bar->Color(), clBtnShadow);
  EXPECT_EQ(Bar->LeftButton()->Top(), 0);
  EXPECT_EQ(Bar->LeftButton()->Height(), 30);
  EXPECT_EQ(Bar->RightButton()->Height(), 30);
  EXPECT_EQ(Bar->RightButton()->BoundsRect().Right, 256);
  // No border at size 0: the corners show the bar's colour.
  EXPECT_EQ(Px(0, 0), Rgb(clBtnShadow));
  EXPECT_EQ(Px(255, 29), Rgb(clBtnShadow));
}

TEST_F(OutHeaderTest, BorderSidesFrameTheBarAndTheButtonsLieInside) {
  Bar->SetBorderSideSize(2);
  Bar->SetBorderColor(clRed);
  Bar->SetBounds(10, 10, 200, 30);
  H.ShowForm(Form);
  // Two border pixels on each side of a 200 x 30 bar leave x from 2 up to 198 and a height of 30 -
  // 2 - 2 = 26. The sampled points take both the outer and the inner pixel of the frame, and (2,
  // 2) is the first one inside it.
  EXPECT_EQ(Bar->LeftButton()->Left(), 2);
  EXPECT_EQ(Bar->RightButton()->BoundsRect().Right, 198);
  EXPECT_EQ(Bar->LeftButton()->Top(), 2);
  EXPECT_EQ(Bar->LeftButton()->Height(), 26);
  for (TPoint P : {TPoint{0, 0}, TPoint{1, 1}, TPoint{199, 29}, TPoint{198, 28}, TPoint{100, 1},
                   TPoint{1, 15}, TPoint{100, 28}, TPoint{198, 15}})
    EXPECT_EQ(Px(P.X, P.Y), Rgb(clRed)) << P.X << "," << P.Y;
  EXPECT_EQ(Px(2, 2), Rgb(clBtnShadow));
  // Only the chosen sides.
  Bar->SetBorderSides({bdBottom});
  H.ProcessMessages();
  EXPECT_EQ(Px(0, 0), Rgb(clBtnShadow));
  EXPECT_EQ(Px(100, 28), Rgb(clRed));
  // With the bottom side alone, the left inset falls to 0 and only two rows are lost: 30 - 2 = 28.
  EXPECT_EQ(Bar->LeftButton()->Left(), 0);
  EXPECT_EQ(Bar->LeftButton()->Height(), 28);
}

TEST_F(OutHeaderTest, TheRightCaptionGivesWayToTheCaption) {
  Bar->SetBounds(10, 10, 200, 30);
  H.ShowForm(Form);
  struct TCase {
    const char* Caption;
    const char* Right;
  };
  const TCase Cases[] = {{"Inbox", "3 unread"},
                         {"Inbox", "A right caption far too long to fit beside it"},
                         {"A caption far wider than one hundred pixels", "Right side too long"},
                         {"", ""}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Caption) + " | " + Case.Right);
    Bar->SetCaption(Case.Caption);
    Bar->SetRightCaption(Case.Right);
    const int L = Bar->LeftButton()->GetCalcWidth();
    const int Natural = Bar->RightButton()->GetCalcWidth();
    // The caption can claim at most half the bar, 100 of 200. With L = 40 and Natural = 250, 40
    // exceeds 200 - 250, so the right side is cut to 160. With L = 230 and Natural = 130, the
    // capped 100 exceeds 70 and the right side gets 100. If both fit, it keeps its natural width.
    const int Right = std::min(L, 100) > 200 - Natural ? 200 - std::min(L, 100) : Natural;
    EXPECT_EQ(Bar->RightButton()->Width(), Right);
    EXPECT_EQ(Bar->RightButton()->Left(), 200 - Right);
    // The left button is one pixel wider than the space left over, so the two buttons overlap by a
    // column.
    EXPECT_EQ(Bar->LeftButton()->Width(), 200 - Right + 1);
  }
}

TEST_F(OutHeaderTest, AGradientShowsThroughBothCaptions) {
  Bar->SetBounds(10, 10, 200, 30);
  Bar->SetCaption("Inbox");
  Bar->SetRightCaption("Right");
  Bar->SetGradientBeginColor(clBlack);
  Bar->SetGradientEndColor(RGB(0, 0, 29));
  H.ShowForm(Form);
  // The gradient colours are set already, but without a gradient mode the bar still shows its
  // plain colour.
  EXPECT_EQ(Px(2, 15), Rgb(clBtnShadow));
  Bar->SetBackgroundMode(bkmGradientVert);
  H.ProcessMessages();
  // 30 bands of 2 pixels over 30 rows (the last ones beyond the bar): band i has blue
  // i * 2 * 29 div 30, under both buttons and in their margins.
  auto Blue = [](int Pos, int Delta, int Length) {
    // For 29 steps of blue over 30 rows, Step is 30 / 30 + 1 = 2. Row 15 falls back to 14, giving
    // 14 * 29 / 30 = 13. The integer divisions must stay in this order, or the expected bands
    // shift.
    const int Step = Length / (Delta + 1) + 1;
    return Rgb(RGB(0, 0, static_cast<uint8_t>(Pos / Step * Step * Delta / Length)));
  };
  for (int Y : {0, 1, 2, 15, 29}) {
    EXPECT_EQ(Px(2, Y), Blue(Y, 29, 30)) << Y;
    EXPECT_EQ(Px(197, Y), Blue(Y, 29, 30)) << Y;
  }
  Bar->SetBackgroundMode(bkmGradientHorz);
  Bar->SetGradientEndColor(RGB(0, 0, 199));
  H.ProcessMessages();
  EXPECT_EQ(Px(2, 15), Blue(2, 199, 200));
  EXPECT_EQ(Px(196, 3), Blue(196, 199, 200));
  // The two sampled columns have blue 1 and 195, so a flat fill cannot satisfy both checks above.
  EXPECT_NE(Blue(196, 199, 200), Blue(2, 199, 200));
  // The caption's ink is still drawn.
  bool Ink = false;
  // From X = 4 on the gradient has blue of at least 3, so a pure black pixel can only come from
  // the text. The search stops at the first one.
  for (int X = 4; X < 40 && !Ink; ++X)
    for (int Y = 5; Y < 25 && !Ink; ++Y)
      Ink = Px(X, Y) == Rgb(clBlack) && Blue(X, 199, 200) != Rgb(clBlack);
  EXPECT_TRUE(Ink);
}

TEST_F(OutHeaderTest, TheImageMovesToTheButtonOnItsSide) {
  Bar->SetBounds(10, 10, 300, 30);
  Bar->SetCaption("Inbox");
  Bar->SetRightCaption("Right");
  TBitmap Image(16, 16);
  Image.Canvas().Brush().SetColor(clLime);
  Image.Canvas().FillRect(Rect(0, 0, 16, 16));
  Image.Canvas().SetPixel(0, 0, clFuchsia);
  auto* Images = new TImageList(Form);
  Images->SetSize(16, 16);
  for (int I = 0; I < 3; ++I)
    Images->Add(&Image, nullptr);
  Bar->SetBitmap(&Image);
  Bar->SetImageList(Images);
  Bar->SetImageIndex(2);
  H.ShowForm(Form);
  // The image starts on the right side, so the list goes to the right button until the alignment
  // changes.
  EXPECT_EQ(Bar->RightButton()->ImageList(), Images);
  Bar->SetImageList(nullptr);
  H.ProcessMessages();
  // The image lies 4 pixels in from the edge and 8 more reach its middle: x = 288. After the move
  // to the left the same sum gives x = 12, and the old place must show the bar's colour again.
  EXPECT_EQ(Px(300 - 4 - 8, 15), Rgb(clLime));
  Bar->SetImageAlignment(vx::iaLeft);
  H.ProcessMessages();
  EXPECT_FALSE(Bar->LeftButton()->Bitmap()->Empty());
  EXPECT_TRUE(Bar->RightButton()->Bitmap()->Empty());
  EXPECT_EQ(Bar->LeftButton()->ImageIndex(), 2);
  EXPECT_EQ(Bar->RightButton()->ImageIndex(), 2);  // kept, but shows nothing
  EXPECT_EQ(Bar->ImageIndex(), 2);
  EXPECT_EQ(Px(4 + 8, 15), Rgb(clLime));
  EXPECT_EQ(Px(300 - 4 - 8, 15), Rgb(clBtnShadow));
}

// Starts with the panel visible and linked but still in its place, which is the state
// ExpectInPlace describes. The raised bevel is set before the link so that pinning back has a
// value of its own to restore.
class OutHeaderDropTest : public OutHeaderTest {
 protected:
  OutHeaderDropTest() {
    Bar->SetBounds(10, 10, 200, 30);
    Bar->SetCaption("Mail");
    Panel = NewPanel();
    Panel->SetAlign(alNone);
    Panel->SetBevelOuter(bvRaised);
    H.ShowForm(Form);
    Bar->SetHeaderPanel(Panel);
    H.ProcessMessages();
  }
  // Everything that taking out changes must be back at the value from before the link, including
  // the exact bounds from NewPanel.
  void ExpectInPlace() {
    EXPECT_FALSE(Bar->HeaderPanelOut());
    EXPECT_TRUE(Panel->Visible());
    EXPECT_EQ(Panel->Parent(), Form);
    EXPECT_EQ(Panel->BoundsRect(), Bounds(20, 120, 150, 140));
    EXPECT_EQ(Panel->BorderWidth(), 0);
    EXPECT_EQ(Panel->BevelOuter(), bvRaised);
    EXPECT_EQ(Panel->BevelInner(), bvNone);
    EXPECT_EQ(Panel->ButtonType(), btStandard);
    EXPECT_FALSE(Bar->ButtonInCaption());
    EXPECT_FALSE(Bar->ButtonDown());
  }
  // A panel that is out is either hanging or hidden. Its visibility and the bar's ButtonDown
  // change together, while the border, bevels, width and pin stay the same in both.
  void ExpectOut(bool Hanging) {
    EXPECT_TRUE(Bar->HeaderPanelOut());
    EXPECT_EQ(Panel->Visible(), Hanging);
    EXPECT_EQ(Panel->Parent(), Form);
    EXPECT_EQ(Panel->BorderWidth(), 3);
    EXPECT_EQ(Panel->BevelOuter(), bvRaised);
    EXPECT_EQ(Panel->BevelInner(), bvLowered);
    // Each side gains the 3-pixel border and one pixel of inner bevel: 150 + 2 * (3 + 1) = 158.
    EXPECT_EQ(Panel->Width(), 158);
    EXPECT_EQ(Panel->ButtonType(), btPin);
    EXPECT_EQ(Panel->HeaderButton()->Caption(), "Pinned folders");
    EXPECT_TRUE(Bar->ButtonInCaption());
    EXPECT_EQ(Bar->ButtonDown(), Hanging);
  }
  // The pin of the hanging panel, on the screen.
  TPoint Pin() { return At(Panel->HotButton(), 8, 7); }

  TVXHeaderPanel* Panel = nullptr;
};

TEST_F(OutHeaderDropTest, TheCloseButtonOfAPanelInPlaceTakesItOut) {
  ExpectInPlace();
  // The same hot button closes a panel in place and pins one that hangs, so this is also the point
  // Pin returns.
  PressAt(At(Panel->HotButton(), 8, 7));
  ExpectOut(false);
  // The caption got its drop-down arrow: the caption button's frame shows under the mouse.
  H.MoveTo(At(Bar->LeftButton(), 6, 15));
  EXPECT_TRUE(Bar->LeftButton()->Hot());
  EXPECT_EQ(Px(1, 1), Rgb(clWhite));
}

TEST_F(OutHeaderDropTest, TheCaptionDropsThePanelAndThePinPutsItBack) {
  Panel->SetVisible(false);  // hidden by code: taken out
  H.ProcessMessages();
  ExpectOut(false);
  std::vector<std::string> Clicks;
  Bar->OnButtonClick = TNotifyEvent([&](TObject* Sender) {
    Clicks.push_back(Sender == Bar->LeftButton() ? "caption" : "other");
  });
  // The second round shows that repeated drops do not add up: a border or width enlarged on each
  // drop would fail ExpectOut here.
  for (int Round = 0; Round < 2; ++Round) {
    SCOPED_TRACE(Round);
    PressCaption();
    ExpectOut(true);
    // Below the bar, its inner area lined up with the bar's left edge.
    EXPECT_EQ(Panel->Left(), 10 - 3 - 1);
    EXPECT_EQ(Panel->Top(), 10 + 30);
    EXPECT_EQ(PixelOf(Panel, 0, 0), Rgb(clBtnHighlight));                // its raised outer bevel
    EXPECT_EQ(H.Pixel(Pin().X - 7 + 1, Pin().Y - 7 + 7), Rgb(clBlack));  // the pin's point
    PressCaption();
    ExpectOut(false);
  }
  // Two rounds of one drop and one hide make four clicks, each with the caption button as Sender.
  EXPECT_EQ(Clicks, std::vector<std::string>(4, "caption"));
  // The pin can only be pressed while the panel hangs, so it is dropped once more.
  PressCaption();
  PressAt(Pin());
  ExpectInPlace();
  EXPECT_EQ(Panel->HeaderButton()->Caption(), "Folders");
  H.ProcessMessages();
  EXPECT_EQ(PixelOf(Panel, 0, 60), Rgb(clBtnHighlight));               // its own raised bevel again
  EXPECT_EQ(PixelOf(Panel->HotButton(), 1 + 3, 1 + 3), Rgb(clBlack));  // the close cross
}

TEST_F(OutHeaderDropTest, WithTrackMousePressesInsideTheHangingPanelKeepItOpen) {
  Bar->SetTrackMouse(true);
  Panel->SetVisible(false);
  PressCaption();
  ExpectOut(true);
  PressAt(At(Panel, 60, 80));  // inside the panel
  ExpectOut(true);
  // This point lies clear of both the bar and the hanging panel, which starts at (6, 40).
  PressAt(At(Form, 300, 250));  // elsewhere
  ExpectOut(false);
  // Hiding the panel must also take its mouse handler out of the manager, or later presses would
  // still be tracked.
  EXPECT_TRUE(GetMouseManager()->Handlers().empty());
  // Escape on the focused bar hides it too.
  Bar->SetFocus();
  PressCaption();
  ExpectOut(true);
  // Escape goes to the focused control, so the press on the caption must not have moved the focus
  // away.
  EXPECT_TRUE(Bar->Focused());
  H.Key(VK_ESCAPE);
  ExpectOut(false);
}

TEST_F(OutHeaderDropTest, OnDropHeaderPanelChoosesWhereItHangs) {
  // The handler overwrites Position, and the panel hangs at exactly that point of the form,
  // without the 4-pixel shift of the default place.
  Bar->OnDropHeaderPanel = TDropHeaderPanelEvent([](TObject*, TPoint& Position) {
    Position = {10, 50};
  });
  Panel->SetVisible(false);
  PressCaption();
  ExpectOut(true);
  EXPECT_EQ(Panel->Left(), 10);
  EXPECT_EQ(Panel->Top(), 50);
}

TEST_F(OutHeaderDropTest, RemovingTheLinkedPanelClearsTheLink) {
  Panel->SetVisible(false);
  // The panel is deleted while it is out and hidden, so the bar must drop its pointer before the
  // next press would use it.
  delete Panel;
  EXPECT_EQ(Bar->HeaderPanel(), nullptr);
  PressCaption();  // nothing to drop
  // The caption still toggles its down state even with no panel linked.
  EXPECT_TRUE(Bar->ButtonDown());
  auto* Other = NewPanel();
  Bar->SetHeaderPanel(Other);
  // The link is kept on both sides, so setting or clearing it on the bar must update the panel as
  // well.
  EXPECT_EQ(Other->OutHeader(), Bar);
  Bar->SetHeaderPanel(nullptr);
  EXPECT_EQ(Other->OutHeader(), nullptr);
  // Unlinked, its close button only hides it.
  PressAt(At(Other, 0, 0));
  // Without a link, hiding changes only the visibility; a linked panel would get the 3-pixel
  // border.
  Other->SetVisible(false);
  EXPECT_EQ(Other->Parent(), Form);
  EXPECT_EQ(Other->BorderWidth(), 0);
}

TEST_F(OutHeaderTest, PropertiesRoundTripAndAHiddenPanelIsTakenOutWhenTheFormIsRead) {
  auto* Panel = NewPanel();
  Panel->SetVisible(false);
  Bar->SetBounds(10, 10, 200, 30);
  Bar->SetBackgroundMode(bkmGradientHorz);
  Bar->SetBorderSides({bdTop, bdBottom});
  Bar->SetBorderSideSize(1);
  Bar->SetRightCaption("It's right");
  Bar->SetImageAlignment(vx::iaLeft);
  Bar->SetTrackMouse(true);
  // Assigned in the designer: linked, not taken out.
  Bar->SetDesigning(true);
  Panel->SetDesigning(true);
  // The panel is already hidden, which at run time would take it out at once; in design mode it
  // stays as it is, so the text written below holds its original settings.
  Bar->SetHeaderPanel(Panel);
  EXPECT_FALSE(Bar->HeaderPanelOut());
  EXPECT_FALSE(Bar->ButtonInCaption());
  const std::string Text = WriteComponentText(*Form);
  // Block runs from the bar's heading to the end of the text, so the absent names must not appear
  // in anything written after the bar either.
  const std::string Block = Text.substr(Text.find("object Bar"));
  for (const char* Line :
       {"BackgroundMode = bkmGradientHorz", "BorderSides = [bdTop, bdBottom]", "BorderSideSize = 1",
        "RightCaption = 'It''s right'", "ImageAlignment = iaLeft", "TrackMouse = True",
        "HeaderPanel = Folders", "Color = clBtnShadow", "ImageIndex = 0",
        "RightCaptionFont.Height = -11"})
    EXPECT_NE(Block.find(Line), std::string::npos) << Line << "\n" << Block;
  for (const char* Absent : {"Version", "ButtonDown", "BorderColor", "GradientBeginColor"})
    EXPECT_EQ(Block.find(Absent), std::string::npos) << Absent << "\n" << Block;

  // This form is not in design mode, so reading it gives the run-time behaviour.
  TForm* Copy = H.NewForm(Rect(0, 0, 400, 300));
  ReadComponentText(Text, Copy);
  auto* Read = As<TVXOutHeader>(Copy->FindComponent("Bar"));
  auto* ReadPanel = As<TVXHeaderPanel>(Copy->FindComponent("Folders"));
  ASSERT_NE(Read, nullptr);
  ASSERT_NE(ReadPanel, nullptr);
  EXPECT_EQ(Read->HeaderPanel(), ReadPanel);
  EXPECT_EQ(ReadPanel->OutHeader(), Read);
  EXPECT_EQ(Read->BackgroundMode(), bkmGradientHorz);
  EXPECT_EQ(Read->BorderSides(), (TBorderSides{bdTop, bdBottom}));
  EXPECT_EQ(Read->RightCaption(), "It's right");
  // At run time the hidden panel is taken out when the form is read.
  EXPECT_TRUE(Read->HeaderPanelOut());
  EXPECT_TRUE(Read->ButtonInCaption());
  EXPECT_EQ(ReadPanel->BorderWidth(), 3);
  EXPECT_EQ(ReadPanel->ButtonType(), btPin);
}

TEST_F(OutHeaderTest, BadValuesInAFormFileAreClearErrors) {
  struct TCase {
    const char* Line;
    const char* Mentions;
  };
  // Each case pairs one faulty line with a piece of the message that must name the culprit. The
  // last one leaves out the first letter so that its case does not matter.
  const TCase Cases[] = {{"BackgroundMode = bkmTile", "bkmTile"},
                         {"BorderSides = [bdLeft, bdMiddle]", "bdMiddle"},
                         {"HeaderPanel = NoSuchPanel", "NoSuchPanel"},
                         {"RightCaptionFont.Height = 99999999", "nvalid property value"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Line);
    const std::string Text = std::string("object Form2: TForm\n  object Bar: TVXOutHeader\n    ") +
                             Case.Line + "\n  end\nend\n";
    // A fresh form for each case keeps one failed read from affecting the next.
    TForm* Copy = H.NewForm(Rect(0, 0, 100, 100));
    try {
      ReadComponentText(Text, Copy);
      ADD_FAILURE() << "read without complaint";
    } catch (const Exception& E) {
      EXPECT_NE(std::string(E.what()).find(Case.Mentions), std::string::npos) << E.what();
    }
    // A failed read must not leave a half-read bar behind in the form.
    EXPECT_EQ(Copy->FindComponent("Bar"), nullptr);
  }
}

}  // namespace
}  // namespace vxtest
