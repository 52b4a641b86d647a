// The header button: its layout of margins, image, caption and arrow on the presented screen,
// its one-part and split caption button, its drop-down menu, and how a held-down button comes up
// again through the mouse manager.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/core/filer.h"
#include "host/graphics/text.h"
#include "host/stdctrls/menus.h"
#include "host/stdctrls/stdctrls.h"
#include "host/windows/backend.h"
#include "host/windows/input.h"
#include "host/windows/paint.h"
#include "panelfixture.h"

namespace vxtest {
namespace {

using namespace host;
using namespace vx;

class HeaderButtonTest : public PanelFixture {
 protected:
  HeaderButtonTest() {
    Button->SetName("HB");
    Button->SetParent(Form);
    Button->SetBounds(10, 10, 200, 30);
    Button->Font()->SetHeight(-11);
    Button->OnButtonClick = TNotifyEvent([this](TObject*) { Log.push_back("click"); });
    H.Backend().SetWaitHandler([this](std::optional<uint64_t>) {
      if (Steps.empty())
        throw std::runtime_error("the menu is still open after the last step");
      auto Step = std::move(Steps.front());
      Steps.pop_front();
      Step();
    });
    H.ShowForm(Form);
  }
  // The width of Text in the button's font.
  int TextWidth(const std::string& Text) {
    HDC DC = GetDC(nullptr);
    DC->SetFont(Button->Font()->Desc());
    int W = GetTextExtentPoint32(DC, Text).cx;
    ReleaseDC(nullptr, DC);
    return W;
  }
  TColor Px(int X, int Y) { return PixelOf(Button, X, Y); }
  // Whether any pixel of the rectangle has the colour.
  bool AnyIn(TRect R, TColor Color) {
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        if (Px(X, Y) == Color)
          return true;
    return false;
  }
  bool AllIn(TRect R, TColor Color) {
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        if (Px(X, Y) != Color)
          return false;
    return true;
  }
  // A caption button with TrackMouse, and a menu of one item that logs its choice.
  TPopupMenu* NewMenu() {
    auto* Menu = new TPopupMenu(Form);
    auto* Item = new TMenuItem(Form);
    Item->SetCaption("&Open");
    Item->OnClick = TNotifyEvent([this](TObject*) { Log.push_back("chosen"); });
    Menu->Items()->Add(Item);
    return Menu;
  }
  void PressAt(TPoint P) {
    H.Advance(GetDoubleClickTime() + 1);
    H.Click(P);
  }

  TVXHeaderButton* Button = new TVXHeaderButton(Form);
  std::deque<std::function<void()>> Steps;
};

TEST_F(HeaderButtonTest, APlainButtonHasMarginsOfFourAndACentredCaption) {
  Button->SetBounds(10, 10, 100, 30);
  Button->SetCaption("Abc");
  H.ProcessMessages();
  const int W = TextWidth("Abc");
  EXPECT_TRUE(AllIn({0, 0, 4, 30}, Rgb(clBtnFace)));
  EXPECT_TRUE(AnyIn({4, 0, 4 + W, 30}, Rgb(clBlack)));
  EXPECT_TRUE(AllIn({4 + W, 0, 100, 30}, Rgb(clBtnFace)));
  // Vertically centred: as much face above the ink as below it, within a pixel or two.
  int Top = 30, Bottom = 0;
  for (int Y = 0; Y < 30; ++Y)
    if (AnyIn({4, Y, 4 + W, Y + 1}, Rgb(clBlack))) {
      Top = std::min(Top, Y);
      Bottom = Y + 1;
    }
  EXPECT_LE(std::abs(Top - (30 - Bottom)), 4) << Top << " " << Bottom;
  EXPECT_EQ(Button->GetCalcWidth(), 8 + W);
}

TEST_F(HeaderButtonTest, ACaptionButtonLaysOutCaptionAndArrow) {
  Button->SetCaption("Folders");
  Button->SetButtonInCaption(true);
  Button->SetImageAlignment(vx::iaLeft);
  Button->SetInset(true);
  Button->SetArrowAlignment(aaBottom);
  H.ProcessMessages();
  const int W = TextWidth("Folders");
  const int Arrow = 8;  // the arrow font's "r" at 6 points
  EXPECT_EQ(Button->ButtonRect(), Rect(1, 1, 4 + W + Arrow + 4, 29));
  EXPECT_EQ(Button->ArrowRect(), Rect(4 + W, 1, 4 + W + Arrow + 4, 25));
  EXPECT_EQ(Button->GetCalcWidth(), 4 + W + Arrow + 8);
  // The caption in (4, 0, 4 + W, 30), the glyph resting on the arrow part's shortened bottom,
  // the rest of the width in Color.
  EXPECT_TRUE(AnyIn({4, 0, 4 + W, 30}, Rgb(clBlack)));
  EXPECT_TRUE(AnyIn({4 + W, 17, 4 + W + 12, 25}, Rgb(clBlack)));
  EXPECT_TRUE(AllIn({4 + W, 25, 4 + W + 12, 30}, Rgb(clBtnFace)));
  EXPECT_TRUE(AllIn({4 + W + 12, 0, 200, 30}, Rgb(clBtnFace)));

  // Hot under the mouse (a raised frame in the selection colour), sunken while down.
  H.MoveTo(At(Button, 10, 15));
  EXPECT_TRUE(Button->Hot());
  EXPECT_EQ(Px(1, 1), Rgb(clWhite));
  EXPECT_EQ(Px(4 + W + 11, 28), Rgb(clBtnShadow));
  PressAt(At(Button, 10, 15));
  EXPECT_TRUE(Button->ButtonDown());
  EXPECT_EQ(Px(1, 1), Rgb(clBtnShadow));
  EXPECT_EQ(Px(4 + W + 11, 28), Rgb(clWhite));
  EXPECT_EQ(Log, std::vector<std::string>{"click"});
  H.MoveTo(At(Button, 150, 15));
  EXPECT_FALSE(Button->Hot());
  EXPECT_EQ(Px(1, 1), Rgb(clBtnShadow));  // down stays down
  PressAt(At(Button, 10, 15));
  EXPECT_FALSE(Button->ButtonDown());
  EXPECT_EQ(Log, (std::vector<std::string>{"click", "click"}));
  // A press beside the caption button is no press of it.
  PressAt(At(Button, 150, 15));
  EXPECT_FALSE(Button->ButtonDown());
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(HeaderButtonTest, TheImageStandsAtItsEndAndCountsInTheWidth) {
  TBitmap Image(16, 16);
  Image.Canvas().Brush().SetColor(clRed);
  Image.Canvas().FillRect(Rect(0, 0, 16, 16));
  Image.Canvas().SetPixel(0, 0, clFuchsia);
  Button->SetCaption("Abc");
  Button->SetBitmap(&Image);
  H.ProcessMessages();
  const int W = TextWidth("Abc");
  EXPECT_EQ(Button->GetCalcWidth(), 8 + 16 + 4 + W);
  // vx::iaRight: 4 pixels in from the right end, centred vertically.
  EXPECT_EQ(Px(200 - 4 - 8, 15), Rgb(clRed));
  EXPECT_EQ(Px(200 - 4 - 16, 7), Rgb(clBtnFace));  // its transparent corner
  EXPECT_EQ(Px(200 - 4 - 15, 7), Rgb(clRed));
  EXPECT_EQ(Px(200 - 4 - 17, 15), Rgb(clBtnFace));
  Button->SetImageAlignment(vx::iaLeft);
  H.ProcessMessages();
  EXPECT_EQ(Px(4 + 8, 15), Rgb(clRed));
  EXPECT_EQ(Px(200 - 4 - 8, 15), Rgb(clBtnFace));
  // The caption follows the image after a 4-pixel gap.
  EXPECT_TRUE(AllIn({0, 0, 4, 30}, Rgb(clBtnFace)));
  EXPECT_TRUE(AllIn({20, 0, 24, 30}, Rgb(clBtnFace)));
  EXPECT_TRUE(AnyIn({24, 0, 24 + W, 30}, Rgb(clBlack)));

  // An image list takes over from the bitmap; removing it shows the bitmap again.
  auto* Images = new TImageList(Form);
  Images->SetSize(16, 16);
  TBitmap Blue(16, 16);
  Blue.Canvas().Brush().SetColor(clBlue);
  Blue.Canvas().FillRect(Rect(0, 0, 16, 16));
  Images->Add(&Blue, nullptr);
  Button->SetImageList(Images);
  H.ProcessMessages();
  EXPECT_EQ(Px(4 + 8, 15), Rgb(clBlue));
  delete Images;
  EXPECT_EQ(Button->ImageList(), nullptr);
  H.ProcessMessages();
  EXPECT_EQ(Px(4 + 8, 15), Rgb(clRed));
}

TEST_F(HeaderButtonTest, ASplitButtonPressesItsPartsApart) {
  Button->SetCaption("Mail");
  Button->SetButtonInCaption(true);
  Button->SetSeparateArrow(true);
  H.ProcessMessages();
  const TRect B = Button->ButtonRect();
  const TRect A = Button->ArrowRect();
  ASSERT_EQ(A.Right, B.Right);
  ASSERT_EQ(A.Right - A.Left, 8 + 6);
  const int Sx = B.Right - 11 - 6;  // the glyph at 8 points is 11 wide
  // The main part: toggles ButtonDown and clicks; the divider shows the main part down.
  PressAt(At(Button, B.Left + 3, 15));
  EXPECT_TRUE(Button->ButtonDown());
  EXPECT_FALSE(Button->ArrowButtonDown());
  EXPECT_EQ(Log, std::vector<std::string>{"click"});
  EXPECT_EQ(Px(Sx, 10), Rgb(clWhite));
  EXPECT_EQ(Px(Sx + 1, 10), Rgb(clBtnShadow));
  EXPECT_EQ(Px(B.Left, B.Top), Rgb(clBtnShadow));
  // The arrow part: down with the whole button, and a click.
  Log.clear();
  PressAt(At(Button, A.Left + 5, 15));
  EXPECT_TRUE(Button->ArrowButtonDown());
  EXPECT_TRUE(Button->ButtonDown());
  EXPECT_EQ(Log, std::vector<std::string>{"click"});
  EXPECT_EQ(Px(B.Left, B.Top), Rgb(clWhite));      // the main part looks up
  EXPECT_EQ(Px(Sx + 1, B.Top), Rgb(clBtnShadow));  // the arrow part sunken
  EXPECT_EQ(Px(B.Right - 1, B.Bottom - 1), Rgb(clWhite));
  // Again: both up.
  Log.clear();
  PressAt(At(Button, A.Left + 5, 15));
  EXPECT_FALSE(Button->ArrowButtonDown());
  EXPECT_FALSE(Button->ButtonDown());
  EXPECT_EQ(Log, std::vector<std::string>{"click"});
}

TEST_F(HeaderButtonTest, TheMenuOfASplitButtonOpensFromItsArrowOnly) {
  Button->SetCaption("Mail");
  Button->SetButtonInCaption(true);
  Button->SetSeparateArrow(true);
  Button->SetDropDownMenu(NewMenu());
  H.ProcessMessages();
  const TRect A = Button->ArrowRect();
  PressAt(At(Button, 5, 15));  // main part down: no menu, nothing raised
  EXPECT_TRUE(Button->ButtonDown());
  EXPECT_EQ(Log, std::vector<std::string>{});
  PressAt(At(Button, 5, 15));  // up again: one click
  EXPECT_EQ(Log, std::vector<std::string>{"click"});

  Log.clear();
  const TPoint Corner = Button->ClientToScreen({0, Button->Height()});
  bool ShownUnderTheButton = false;
  Steps.push_back([&] {
    ShownUnderTheButton =
        Button->MenuShowing() && H.Pixel(Corner.X + 1, Corner.Y + 1) != PixelOf(Form, 10, 60);
    InputKey(VK_ESCAPE, true);
    InputKey(VK_ESCAPE, false);
  });
  H.Advance(GetDoubleClickTime() + 1);
  H.Click(At(Button, A.Left + 5, 15));
  EXPECT_TRUE(Steps.empty());
  EXPECT_TRUE(ShownUnderTheButton);
  EXPECT_FALSE(Button->ArrowButtonDown());
  EXPECT_FALSE(Button->ButtonDown());
  EXPECT_FALSE(Button->MenuShowing());
  // Once from the arrow part coming up inside the menu's click, once at its end.
  EXPECT_EQ(Log, (std::vector<std::string>{"click", "click"}));
}

class HeaderButtonTrackTest : public HeaderButtonTest {
 protected:
  HeaderButtonTrackTest() {
    Other->SetCaption("Other");
    H.ShowForm(Other);
    Button->SetCaption("Inbox");
    Button->SetButtonInCaption(true);
    Button->SetTrackMouse(true);
    H.ProcessMessages();
  }
  void Down() {
    PressAt(At(Button, 5, 15));
    ASSERT_TRUE(Button->ButtonDown());
    ASSERT_EQ(GetMouseManager()->Handlers(), std::vector<TObject*>{Button});
  }
  TForm* Other = H.NewForm(Rect(600, 100, 800, 300));
};

TEST_F(HeaderButtonTrackTest, APressElsewhereBringsAHeldButtonUp) {
  struct TCase {
    const char* Name;
    std::function<TPoint()> Where;
  };
  const TCase Cases[] = {
      {"the same form, beside the button", [&] { return At(Form, 300, 200); }},
      {"the button's own face right of the caption button", [&] { return At(Button, 190, 15); }},
      {"another form", [&] { return At(Other, 50, 50); }},
      {"another form's title bar",
       [&] {
         return TPoint{Other->Left() + 60, (Other->Top() + Other->ClientOrigin().Y) / 2};
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Down();
    PressAt(Case.Where());
    EXPECT_FALSE(Button->ButtonDown());
    EXPECT_TRUE(GetMouseManager()->Handlers().empty());
    EXPECT_EQ(Px(1, 1), Rgb(clBtnFace));  // no frame: up on the screen
  }
}

TEST_F(HeaderButtonTrackTest, OnTrackMouseMayKeepItDownButDeactivationIsNotAsked) {
  int Asked = 0;
  Button->OnTrackMouse = TTrackMouseEvent([&](TObject*, bool& IsClose) {
    ++Asked;
    IsClose = false;
  });
  Down();
  PressAt(At(Other, 50, 50));
  EXPECT_EQ(Asked, 1);
  EXPECT_TRUE(Button->ButtonDown());
  H.SetAppActive(false);
  EXPECT_EQ(Asked, 1);
  EXPECT_FALSE(Button->ButtonDown());
  EXPECT_TRUE(GetMouseManager()->Handlers().empty());
  H.SetAppActive(true);
}

// Registered before the button, it hears each notice after the button has handled it.
class TDownWatcher : public TObject {
  HOST_CLASS(TDownWatcher, TObject)
 public:
  std::function<void()> OnNotice;

 protected:
  HOST_MESSAGE(WM_MOUSEDOWN, WMMouseDown)
  HOST_MESSAGE(WM_APPLOSTFOCUS, WMAppLostFocus)
};

HOST_IMPLEMENT_CLASS(TDownWatcher)

void TDownWatcher::WMMouseDown(TMessage&) {
  OnNotice();
}

void TDownWatcher::WMAppLostFocus(TMessage&) {
  OnNotice();
}

TEST_F(HeaderButtonTrackTest, WhileItsMenuIsOpenNothingElseReleasesIt) {
  Button->SetDropDownMenu(NewMenu());
  TDownWatcher Watcher;
  GetMouseManager()->AddHandler(&Watcher);
  struct TCase {
    const char* Name;
    std::function<void()> WhileOpen;
  };
  const TCase Cases[] = {
      {"a press on the menu's item, which chooses it",
       [&] {
         const TPoint P = Button->ClientToScreen({15, Button->Height() + 8});
         InputMouseMove(P);
         InputMouseButton(TRawButton::Left, true, P);
         InputMouseButton(TRawButton::Left, false, P);
       }},
      {"the application's deactivation", [] { InputAppActivation(false); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::vector<bool> DownWhenHeard;
    Watcher.OnNotice = [] {};  // the press that opens the menu
    Log.clear();
    Steps.clear();
    Steps.push_back([&] {
      Watcher.OnNotice = [&] { DownWhenHeard.push_back(Button->ButtonDown()); };
      Case.WhileOpen();
    });
    Steps.push_back([] {  // when the menu is still open: Escape
      InputKey(VK_ESCAPE, true);
      InputKey(VK_ESCAPE, false);
    });
    H.Advance(GetDoubleClickTime() + 1);
    H.MoveTo(At(Button, 5, 15));
    H.Press();
    H.Release();
    H.SetAppActive(true);
    EXPECT_EQ(DownWhenHeard, std::vector<bool>{true});
    EXPECT_FALSE(Button->ButtonDown());
    EXPECT_EQ(GetMouseManager()->Handlers(), std::vector<TObject*>{&Watcher});
    EXPECT_EQ(Log.back(), "click");
  }
  EXPECT_EQ(Log, (std::vector<std::string>{"click"}));
  GetMouseManager()->RemoveHandler(&Watcher);
}

TEST_F(HeaderButtonTest, TheArrowKeepsItsCellWhenItsSizeChangesLater) {
  Button->SetCaption("Abc");
  Button->SetButtonInCaption(true);
  H.ProcessMessages();
  const TRect Arrow = Button->ArrowRect();
  const int Ink6 = [&] {
    int N = 0;
    for (int Y = 0; Y < 30; ++Y)
      for (int X = Arrow.Left; X < Arrow.Right; ++X)
        N += Px(X, Y) == Rgb(clBlack);
    return N;
  }();
  Button->SetArrowFontSize(10);
  H.ProcessMessages();
  EXPECT_EQ(Button->ArrowRect(), Arrow);
  int Ink10 = 0;
  for (int Y = 0; Y < 30; ++Y)
    for (int X = Arrow.Left; X < Arrow.Right; ++X)
      Ink10 += Px(X, Y) == Rgb(clBlack);
  EXPECT_GT(Ink10, Ink6);
  EXPECT_THROW(Button->SetArrowFontSize(100000), EPropertyError);
  EXPECT_EQ(Button->ArrowFontSize(), 10);
}

TEST_F(HeaderButtonTest, PropertiesRoundTripThroughAFormFile) {
  Button->SetCaption("It's");
  Button->SetArrowAlignment(aaBottom);
  Button->SetArrowFontSize(8);
  Button->SetImageAlignment(vx::iaLeft);
  Button->SetImageIndex(3);
  Button->SetSeparateArrow(true);
  Button->SetTrackMouse(true);
  const std::string Text = WriteComponentText(*Form);
  for (const char* Line : {"ArrowAlignment = aaBottom", "ArrowButtonDown = False",
                           "ArrowFontSize = 8", "ButtonDown = False", "ButtonInCaption = False",
                           "ImageAlignment = iaLeft", "ImageIndex = 3", "SeparateArrow = True",
                           "TrackMouse = True", "Caption = 'It''s'", "Color = clBtnFace"})
    EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\n" << Text;
  TForm* Copy = H.NewForm(Rect(0, 0, 300, 100));
  ReadComponentText(Text, Copy);
  auto* Read = As<TVXHeaderButton>(Copy->FindComponent("HB"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->ArrowFontSize(), 8);
  EXPECT_EQ(Read->ImageIndex(), 3);
  EXPECT_TRUE(Read->TrackMouse());
  EXPECT_EQ(WriteComponentText(*Copy), Text);

  // Stored down as a caption button: reading it leaves it down (the click it runs when loaded
  // pops a menu up, which the header panel's tests show).
  std::string Down = Text;
  Down.replace(Down.find(" ButtonDown = False"), 19, " ButtonDown = True");
  Down.replace(Down.find("ButtonInCaption = False"), 23, "ButtonInCaption = True");
  TForm* Third = H.NewForm(Rect(0, 0, 300, 100));
  ReadComponentText(Down, Third);
  auto* Loaded = As<TVXHeaderButton>(Third->FindComponent("HB"));
  ASSERT_NE(Loaded, nullptr);
  EXPECT_TRUE(Loaded->ButtonDown());
  EXPECT_TRUE(Loaded->ButtonInCaption());
}

// A header button that stores its menu too, as the controls that embed one do.
class TMenuHeaderButton : public TVXHeaderButton {
  HOST_CLASS(TMenuHeaderButton, TVXHeaderButton)
 public:
  using TVXHeaderButton::TVXHeaderButton;
  static void DeclareProperties(TPropertyDecl<TMenuHeaderButton>& P) {
    P.Component("DropDownMenu", &TMenuHeaderButton::DropDownMenu,
                &TMenuHeaderButton::SetDropDownMenu);
  }
};

HOST_IMPLEMENT_CLASS(TMenuHeaderButton)

TEST_F(HeaderButtonTest, ADownCaptionButtonPopsItsMenuUpWhenItsFormIsRead) {
  RegisterStdControls();
  RegisterClasses<TMenuHeaderButton>();
  const std::string Text =
      "object Form2: TForm\n"
      "  object Menu1: TPopupMenu\n"
      "    object Item1: TMenuItem\n"
      "      Caption = '&Open'\n"
      "    end\n"
      "  end\n"
      "  object MB: TMenuHeaderButton\n"
      "    ButtonDown = True\n"
      "    ButtonInCaption = True\n"
      "    Caption = 'Mail'\n"
      "    DropDownMenu = Menu1\n"
      "  end\n"
      "end\n";
  bool Popped = false;
  Steps.push_back([&] {
    Popped = true;
    InputKey(VK_ESCAPE, true);
    InputKey(VK_ESCAPE, false);
  });
  TForm* Copy = H.NewForm(Rect(0, 0, 300, 100));
  ReadComponentText(Text, Copy);
  EXPECT_TRUE(Popped);
  auto* Read = As<TMenuHeaderButton>(Copy->FindComponent("MB"));
  ASSERT_NE(Read, nullptr);
  EXPECT_FALSE(Read->ButtonDown());  // the menu closed: the button came up
  EXPECT_TRUE(Read->ButtonInCaption());
}

TEST_F(HeaderButtonTest, BadValuesInAFormFileAreClearErrors) {
  struct TCase {
    const char* Line;
    const char* Mentions;
  };
  const TCase Cases[] = {{"ArrowAlignment = aaTop", "aaTop"},
                         {"ImageAlignment = iaMiddle", "iaMiddle"},
                         {"ArrowFontSize = 99999", "nvalid property value"},
                         {"TrackMouse = Maybe", "Maybe"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Line);
    const std::string Text =
        std::string("object Form2: TForm\n  object HB: TVXHeaderButton\n    ") + Case.Line +
        "\n  end\nend\n";
    TForm* Copy = H.NewForm(Rect(0, 0, 100, 100));
    try {
      ReadComponentText(Text, Copy);
      ADD_FAILURE() << "read without complaint";
    } catch (const Exception& E) {
      EXPECT_NE(std::string(E.what()).find(Case.Mentions), std::string::npos) << E.what();
    }
    EXPECT_EQ(Copy->FindComponent("HB"), nullptr);
  }
}

}  // namespace
}  // namespace vxtest
