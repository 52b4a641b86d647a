// The hot button: its looks in each state and glyph set on the presented screen, real mouse
// input in the order a user gives it, its clicks, and its published properties.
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

class HotButtonTest : public PanelFixture {
 protected:
  HotButtonTest() {
    Button->SetName("Hot");
    Button->SetParent(Form);
    Button->SetBounds(20, 20, 16, 15);
    Button->OnButtonClick = TNotifyEvent([this](TObject*) { Log.push_back("click"); });
    Button->FOnInternalClick = TNotifyEvent([this](TObject*) { Log.push_back("internal"); });
    H.ShowForm(Form);
  }
  TColor Px(int X, int Y) { return PixelOf(Button, X, Y); }
  TPoint Inside() { return At(Button, 8, 7); }
  TPoint Outside() { return At(Button, 40, 7); }
  // The frame's two shades: top-left corner and bottom-right corner; the face colour for none.
  std::pair<TColor, TColor> Frame() { return {Px(0, 0), Px(15, 14)}; }

  TVXHotButton* Button = new TVXHotButton(Form);
};

const std::pair<TColor, TColor> Flat{ColorToRGB(clBtnFace), ColorToRGB(clBtnFace)};
const std::pair<TColor, TColor> Raised{ColorToRGB(clWhite), ColorToRGB(clBtnShadow)};
const std::pair<TColor, TColor> Sunken{ColorToRGB(clBtnShadow), ColorToRGB(clWhite)};

TEST_F(HotButtonTest, TheCloseGlyphSitsInTheMiddleOfTheCellOnTheFaceColour) {
  // The cross of the 14 x 13 glyph at (1, 1); the glyph's silver shows the face colour.
  EXPECT_EQ(Px(1 + 3, 1 + 3), Rgb(clBlack));
  EXPECT_EQ(Px(1 + 6, 1 + 6), Rgb(clBlack));
  EXPECT_EQ(Px(1 + 10, 1 + 9), Rgb(clBlack));
  EXPECT_EQ(Px(1, 1), Rgb(clBtnFace));
  EXPECT_EQ(Px(1 + 5, 1 + 3), Rgb(clBtnFace));
  EXPECT_EQ(Frame(), Flat);
  // The top-right and bottom-left corners of a frame belong to the bottom-right shade.
  H.MoveTo(Inside());
  EXPECT_EQ(Px(15, 0), Rgb(clBtnShadow));
  EXPECT_EQ(Px(0, 14), Rgb(clBtnShadow));
  EXPECT_EQ(Px(7, 0), Rgb(clWhite));
  EXPECT_EQ(Px(0, 7), Rgb(clWhite));
}

// The pin glyphs differ at two pixels: the point of the lying pin at (1, 7), and the grey of the
// pushed-in head at (6, 6).
enum class TGlyph { None, PinUp, PinDown, Close };
struct TStep {
  const char* Name;
  std::function<void(hosttest::TFormHarness&, TPoint In, TPoint Out)> Input;
  std::pair<TColor, TColor> Frame;
  TGlyph Pin;  // the pin glyph shown under btPin
  std::vector<std::string> Clicks;
};

TEST_F(HotButtonTest, EachStateOfAPressShowsItsFrameAndGlyph) {
  Button->SetButtonType(btPin);
  H.ProcessMessages();
  auto Enter = [](hosttest::TFormHarness& H, TPoint In, TPoint) { H.MoveTo(In); };
  auto Hover = [](hosttest::TFormHarness& H, TPoint In, TPoint) { H.MoveTo({In.X + 2, In.Y + 1}); };
  auto Press = [](hosttest::TFormHarness& H, TPoint, TPoint) { H.Press(); };
  auto MoveOff = [](hosttest::TFormHarness& H, TPoint, TPoint Out) { H.MoveTo(Out); };
  auto MoveBack = [](hosttest::TFormHarness& H, TPoint In, TPoint) { H.MoveTo(In); };
  auto ReleaseIn = [](hosttest::TFormHarness& H, TPoint, TPoint) { H.Release(); };
  auto Leave = [](hosttest::TFormHarness& H, TPoint, TPoint Out) { H.MoveTo(Out); };
  auto ReleaseOut = [](hosttest::TFormHarness& H, TPoint, TPoint) { H.Release(); };
  auto RightPress = [](hosttest::TFormHarness& H, TPoint In, TPoint) {
    H.Press(In, TRawButton::Right);
  };
  auto RightRelease = [](hosttest::TFormHarness& H, TPoint, TPoint) {
    H.Release(TRawButton::Right);
  };
  const TStep Steps[] = {
      {"away", [](hosttest::TFormHarness&, TPoint, TPoint) {}, Flat, TGlyph::PinUp, {}},
      {"enter", Enter, Raised, TGlyph::PinUp, {}},
      {"hover", Hover, Raised, TGlyph::PinUp, {}},
      {"press", Press, Sunken, TGlyph::PinDown, {}},
      {"move off while held: up but still hot", MoveOff, Raised, TGlyph::PinUp, {}},
      {"move back: pressed again", MoveBack, Sunken, TGlyph::PinDown, {}},
      {"release over it: one click, then the internal listener",
       ReleaseIn,
       Raised,
       TGlyph::PinUp,
       {"click", "internal"}},
      {"leave", Leave, Flat, TGlyph::PinUp, {}},
      {"press again",
       [](hosttest::TFormHarness& H, TPoint In, TPoint) { H.Press(In); },
       Sunken,
       TGlyph::PinDown,
       {}},
      {"leave while held", Leave, Raised, TGlyph::PinUp, {}},
      {"release outside: no click, no frame", ReleaseOut, Flat, TGlyph::PinUp, {}},
      {"right press over it changes nothing", RightPress, Raised, TGlyph::PinUp, {}},
      {"right release clicks nothing", RightRelease, Raised, TGlyph::PinUp, {}},
  };
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(Step.Name);
    Log.clear();
    Step.Input(H, Inside(), Outside());
    EXPECT_EQ(Frame(), Step.Frame);
    const bool Down = Step.Pin == TGlyph::PinDown;
    EXPECT_EQ(Px(1, 7), Down ? Rgb(clBtnFace) : Rgb(clBlack));
    EXPECT_EQ(Px(6, 6), Down ? Rgb(RGB(128, 128, 128)) : Rgb(clBtnFace));
    EXPECT_EQ(Log, Step.Clicks);
  }
}

TEST_F(HotButtonTest, CustomGlyphsAreCentredAndTheUpGlyphStandsInForAMissingDownGlyph) {
  Button->SetBounds(20, 20, 17, 17);
  Button->SetButtonType(btCustom);
  // Both empty: only the face colour.
  H.ProcessMessages();
  for (int Y = 1; Y < 16; ++Y)
    for (int X = 1; X < 16; ++X)
      ASSERT_EQ(Px(X, Y), Rgb(clBtnFace)) << X << "," << Y;

  // An 8 x 8 glyph: centred in the 14 x 13 area (1, 2)-(15, 15), at (4, 4); its top-left
  // colour is transparent. Assigning it repaints.
  TBitmap Up(8, 8);
  Up.Canvas().Brush().SetColor(clLime);
  Up.Canvas().FillRect(Rect(0, 0, 8, 8));
  Up.Canvas().SetPixel(0, 0, clFuchsia);
  Up.Canvas().SetPixel(7, 0, clFuchsia);  // the key colour elsewhere too
  Button->SetButtonUpGlyph(&Up);
  H.ProcessMessages();
  EXPECT_EQ(Px(4, 4), Rgb(clBtnFace));
  EXPECT_EQ(Px(11, 4), Rgb(clBtnFace));
  EXPECT_EQ(Px(5, 4), Rgb(clLime));
  EXPECT_EQ(Px(11, 11), Rgb(clLime));
  EXPECT_EQ(Px(3, 8), Rgb(clBtnFace));
  EXPECT_EQ(Px(12, 8), Rgb(clBtnFace));

  // Pressed without a down glyph: the up glyph; with one: the down glyph.
  H.Press(At(Button, 8, 8));
  EXPECT_EQ(Px(6, 6), Rgb(clLime));
  TBitmap Down(8, 8);
  Down.Canvas().Brush().SetColor(clRed);
  Down.Canvas().FillRect(Rect(0, 0, 8, 8));
  Down.Canvas().SetPixel(0, 0, clFuchsia);
  Button->SetButtonDownGlyph(&Down);
  H.ProcessMessages();
  EXPECT_EQ(Px(6, 6), Rgb(clRed));
  H.Release();
  EXPECT_EQ(Px(6, 6), Rgb(clLime));
  EXPECT_EQ(Button->ButtonUpGlyph()->Width(), 8);  // a copy of the picture
  EXPECT_NE(Button->ButtonUpGlyph(), &Up);

  // A glyph larger than the area is drawn from the area's top-left corner.
  TBitmap Big(20, 20);
  Big.Canvas().Brush().SetColor(clBlue);
  Big.Canvas().FillRect(Rect(0, 0, 20, 20));
  Big.Canvas().SetPixel(0, 0, clFuchsia);
  Button->SetButtonUpGlyph(&Big);
  H.MoveTo(Outside());
  EXPECT_EQ(Px(1, 2), Rgb(clBtnFace));  // its transparent corner
  EXPECT_EQ(Px(2, 2), Rgb(clBlue));
  EXPECT_EQ(Px(14, 14), Rgb(clBlue));
}

TEST_F(HotButtonTest, AtDesignTimeItNeitherLightsUpNorClicks) {
  Button->SetDesigning(true);
  H.MoveTo(Inside());
  H.Press();
  H.Release();
  EXPECT_EQ(Frame(), Flat);
  EXPECT_EQ(Log, std::vector<std::string>{});
}

TEST_F(HotButtonTest, PublishedPropertiesRoundTripThroughAFormFile) {
  TBitmap Up(4, 3);
  Up.Canvas().SetPixel(1, 1, clRed);
  Button->SetButtonUpGlyph(&Up);
  Button->SetButtonType(btCustom);
  Button->SetColor(clYellow);
  const std::string Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("ButtonType = btCustom"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Color = clYellow"), std::string::npos) << Text;
  TForm* Copy = H.NewForm(Rect(0, 0, 100, 100));
  ReadComponentText(Text, Copy);
  auto* Read = As<TVXHotButton>(Copy->FindComponent("Hot"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->ButtonType(), btCustom);
  EXPECT_EQ(Read->Color(), clYellow);
  ASSERT_EQ(Read->ButtonUpGlyph()->Width(), 4);
  EXPECT_EQ(Read->ButtonUpGlyph()->Canvas().Pixel(1, 1), Rgb(clRed));
  EXPECT_TRUE(Read->ButtonDownGlyph()->Empty());
  EXPECT_EQ(WriteComponentText(*Copy), Text);

  // A new button writes its type and its face colour, which is not the declared default.
  auto* Fresh = new TVXHotButton(Copy);
  Fresh->SetName("Fresh");
  Fresh->SetParent(Copy);
  const std::string FreshText = WriteComponentText(*Copy);
  const std::string Block = FreshText.substr(FreshText.find("object Fresh"));
  EXPECT_NE(Block.find("ButtonType = btStandard"), std::string::npos) << Block;
  EXPECT_NE(Block.find("Color = clBtnFace"), std::string::npos) << Block;
  EXPECT_EQ(Fresh->Width(), 17);
  EXPECT_EQ(Fresh->Height(), 17);
}

TEST_F(HotButtonTest, ABadTypeInAFormFileIsAClearError) {
  const std::string Text =
      "object Form2: TForm\n  object Hot: TVXHotButton\n    ButtonType = btRound\n  end\nend\n";
  TForm* Copy = H.NewForm(Rect(0, 0, 100, 100));
  try {
    ReadComponentText(Text, Copy);
    ADD_FAILURE() << "read without complaint";
  } catch (const Exception& E) {
    EXPECT_NE(std::string(E.what()).find("btRound"), std::string::npos) << E.what();
  }
  EXPECT_EQ(Copy->FindComponent("Hot"), nullptr);
}

}  // namespace
}  // namespace vxtest
