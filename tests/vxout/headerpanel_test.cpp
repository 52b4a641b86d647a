// The header panel: the layout of its header strip and inner buttons, where its children go, its
// captions, the header frame on the presented screen, its button clicks, and its published
// properties.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/core/filer.h"
#include "host/graphics/text.h"
#include "host/stdctrls/menus.h"
#include "host/stdctrls/stdctrls.h"
#include "host/windows/input.h"
#include "host/windows/paint.h"
#include "panelfixture.h"

namespace vxtest {
namespace {

using namespace host;
using namespace vx;

// Holds one 185 x 100 panel with a client-aligned child, already presented, so the tests can state
// layout as plain numbers in panel coordinates. Its members take Form from the base class, which
// is constructed before them.
class HeaderPanelTest : public PanelFixture {
 protected:
  HeaderPanelTest() {
    Panel->SetName("HP");
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 185, 100);
    Panel->Font()->SetHeight(-11);
    // Comes after the height is set, so the font handed over is already at -11; the round-trip
    // test looks for that value as HeaderFont.Height.
    Panel->SetHeaderFont(Panel->Font());
    Child->SetName("Child");
    Child->SetParent(Panel);
    // With alClient the child fills whatever the header, bevels and border leave, so its bounds
    // reveal the panel's client layout.
    Child->SetAlign(alClient);
    H.ShowForm(Form);
  }
  // Measures the font on a screen DC, so expectations follow the font actually selected instead of
  // a fixed number. The DC is released before returning.
  int TextHeight(TFont* Font) {
    HDC DC = GetDC(nullptr);
    DC->SetFont(Font->Desc());
    int Height = GetTextMetrics(DC).tmHeight;
    ReleaseDC(nullptr, DC);
    return Height;
  }
  TColor Px(int X, int Y) { return PixelOf(Panel, X, Y); }

  TVXHeaderPanel* Panel = new TVXHeaderPanel(Form);
  TPanel* Child = new TPanel(Form);
};

TEST_F(HeaderPanelTest, ANewPanelLaysOutItsHeaderAndChildren) {
  // The numbers below hold only while the text height plus 3 fits into 20; a taller font would
  // push the header down, so the test stops here.
  ASSERT_LE(TextHeight(Panel->HeaderFont()) + 3, 20);
  EXPECT_EQ(Panel->InternalHeaderHeight(), 20);
  // Bounds takes a width and height where Rect takes edges. The hot button spans 168 to 184, one
  // pixel short of the right edge at 185; the header button ends at 1 + 164 = 165, three pixels
  // before it.
  EXPECT_EQ(Panel->HotButton()->BoundsRect(), Bounds(168, 3, 16, 15));
  EXPECT_EQ(Panel->HeaderButton()->BoundsRect(), Bounds(1, 2, 164, 17));
  // 19 below the top, then the panel's own one-pixel bevel.
  EXPECT_EQ(Child->BoundsRect(), Rect(1, 20, 184, 99));
  EXPECT_EQ(Panel->BevelOuter(), bvLowered);
  EXPECT_EQ(Panel->GetText(), "");
  // The close glyph of the hot button and the etched frame of the header.
  EXPECT_EQ(Px(168 + 1 + 3, 3 + 1 + 3), Rgb(clBlack));
  // The frame is light at its top left and dark on its last row, 19 of a 20-pixel header, and on
  // the panel's last column, 184.
  EXPECT_EQ(Px(1, 1), Rgb(clBtnHighlight));
  EXPECT_EQ(Px(50, 19), Rgb(clBtnShadow));
  EXPECT_EQ(Px(184, 10), Rgb(clBtnShadow));
}

TEST_F(HeaderPanelTest, TheHeaderHeightIsAsAskedButNeverBelowTheHotButtonsNeed) {
  struct TCase {
    int Asked;
    int Header;
  };
  // 10 and 0 are both raised to 20, which is the hot button's top of 3, its height of 15 and 2
  // pixels below it; 30 is taken as asked and gives a header button of 27.
  for (const TCase& Case : {TCase{10, 20}, TCase{30, 30}, TCase{0, 20}}) {
    SCOPED_TRACE(Case.Asked);
    Panel->SetHeaderHeight(Case.Asked);
    H.ProcessMessages();
    EXPECT_EQ(Panel->InternalHeaderHeight(), Case.Header);
    EXPECT_EQ(Child->Top(), Case.Header);
    EXPECT_EQ(Panel->HeaderButton()->Height(), Case.Header - 3);
  }
  // A larger header font makes the header taller and moves the children down.
  TFont Big;
  // The asked height is still 0 from the last case, so the text height plus 3 alone decides. Big
  // is a separate font, which leaves the panel's own at -11.
  Big.Assign(Panel->Font());
  Big.SetHeight(-24);
  Panel->SetHeaderFont(&Big);
  H.ProcessMessages();
  EXPECT_EQ(Panel->InternalHeaderHeight(), TextHeight(&Big) + 3);
  EXPECT_EQ(Child->Top(), TextHeight(&Big) + 3);
}

TEST_F(HeaderPanelTest, WithoutTheHeaderTheChildrenTakeTheClientAreaAndNoFrameShows) {
  Panel->SetHeaderVisible(false);
  H.ProcessMessages();
  EXPECT_EQ(Child->BoundsRect(), Rect(1, 1, 184, 99));
  // Hiding the header does not move the hot button's bounds.
  EXPECT_EQ(Panel->HotButton()->BoundsRect(), Bounds(168, 3, 16, 15));
  // This pixel was the dark bottom line of the header frame; now the child covers it.
  EXPECT_EQ(Px(50, 19), ColorToRGB(Child->Color()));
  EXPECT_EQ(Px(184, 10), Rgb(clBtnHighlight));  // the panel's own lowered bevel
}

TEST_F(HeaderPanelTest, TheChildrenClearTheBevelsAndBorder) {
  // ChildTop is written as header + correction + insets, where a bevel other than bvNone insets by
  // 1 and the border by its width. For bvLowered, bvRaised and 3 that is 20 - 1 + (1 + 1 + 3) =
  // 24.
  struct TCase {
    TBevelCut Inner, Outer;
    int BorderWidth;
    int ChildTop;
  };
  // Header 20 (moved down a pixel, not made taller, by an outer bevel with a border); the
  // correction of the table, then the base's insets of bevels and border.
  const TCase Cases[] = {
      {bvNone, bvNone, 0, 20 + 0 + 0},      {bvNone, bvLowered, 0, 20 - 1 + 1},
      {bvRaised, bvNone, 0, 20 - 1 + 1},    {bvRaised, bvLowered, 0, 20 - 2 + 2},
      {bvNone, bvRaised, 3, 20 + 0 + 4},    {bvLowered, bvNone, 3, 20 - 1 + 4},
      {bvLowered, bvRaised, 3, 20 - 1 + 5}, {bvLowered, bvSpace, 3, 20 - 1 + 5},
  };
  // One panel serves all the cases, so each sets all three properties and inherits nothing from
  // the one before.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.Inner) + " " + std::to_string(Case.Outer) + " " +
                 std::to_string(Case.BorderWidth));
    Panel->SetBevelInner(Case.Inner);
    Panel->SetBevelOuter(Case.Outer);
    Panel->SetBorderWidth(Case.BorderWidth);
    H.ProcessMessages();
    EXPECT_EQ(Child->Top(), Case.ChildTop);
  }
}

TEST_F(HeaderPanelTest, ThePinCaptionIsTrimmedAndShownWhileTheButtonIsAPin) {
  Panel->SetCaption("Folders");
  EXPECT_EQ(Panel->HeaderButton()->Caption(), "Folders");
  // Storing a pin caption while the type is btStandard leaves the header button's text alone;
  // assigning the type is what switches it.
  Panel->SetPinCaption("  Pinned\t ");
  EXPECT_EQ(Panel->PinCaption(), "Pinned");
  EXPECT_EQ(Panel->HeaderButton()->Caption(), "Folders");
  Panel->SetButtonType(btPin);
  EXPECT_EQ(Panel->HeaderButton()->Caption(), "Pinned");
  // A new caption shows until the type is assigned again.
  Panel->SetCaption("Mail");
  EXPECT_EQ(Panel->HeaderButton()->Caption(), "Mail");
  // Assigning the type it already has must still refresh the caption, so the setter cannot return
  // early on an equal value.
  Panel->SetButtonType(btPin);
  EXPECT_EQ(Panel->HeaderButton()->Caption(), "Pinned");
  // The panel's own caption was kept while "Pinned" was showing, so the latest one, "Mail", comes
  // back.
  Panel->SetButtonType(btStandard);
  EXPECT_EQ(Panel->HeaderButton()->Caption(), "Mail");
  // The control's text is the caption; the window keeps none.
  Panel->SetText("Calendar");
  EXPECT_EQ(Panel->Caption(), "Calendar");
  EXPECT_EQ(Panel->GetText(), "");
  H.ProcessMessages();
  // Glyph positions depend on the font, so one pixel in the text colour anywhere in the header's
  // left part is enough; the range stays well away from the hot button at 168.
  EXPECT_TRUE([&] {
    for (int X = 5; X < 60; ++X)
      for (int Y = 3; Y < 18; ++Y)
        if (Px(X, Y) == Rgb(clWindowText))
          return true;
    return false;
  }());
}

TEST_F(HeaderPanelTest, ItsButtonsRaiseTheirClickEvents) {
  Panel->SetCaption("Folders");
  Panel->SetButtonInCaption(true);
  Panel->SetOnLeftButtonClick(TNotifyEvent([this](TObject*) { Log.push_back("left"); }));
  Panel->SetOnRightButtonClick(TNotifyEvent([this](TObject*) { Log.push_back("right"); }));
  H.ProcessMessages();
  H.Click(At(Panel->HotButton(), 8, 7));
  // Lets the double-click time run out, so the second click cannot be paired with the first.
  H.Advance(GetDoubleClickTime() + 1);
  H.Click(At(Panel->HeaderButton(), 8, 8));
  EXPECT_EQ(Log, (std::vector<std::string>{"right", "left"}));
  // With ButtonInCaption set, the click at (8, 8) falls on the caption button, which stays down as
  // well as raising its event.
  EXPECT_TRUE(Panel->ButtonDown());
  // A colour reaches both inner buttons.
  Panel->SetColor(clYellow);
  EXPECT_EQ(Panel->HotButton()->Color(), clYellow);
  EXPECT_EQ(Panel->HeaderButton()->Color(), clYellow);
}

TEST_F(HeaderPanelTest, PropertiesRoundTripThroughAFormFile) {
  RegisterStdControls();
  auto* Menu = new TPopupMenu(Form);
  Menu->SetName("Menu1");
  auto* Item = new TMenuItem(Form);
  Item->SetName("Item1");
  Item->SetCaption("&Open");
  Menu->Items()->Add(Item);
  Panel->SetCaption("It's");
  Panel->SetPinCaption("Pinned");
  Panel->SetButtonType(btPin);
  Panel->SetHeaderHeight(24);
  Panel->SetImageAlignment(vx::iaLeft);
  Panel->SetDropDownMenu(Menu);
  Panel->SetTrackMouse(true);
  const std::string Text = WriteComponentText(*Form);
  // Starts at the panel, so properties written before it can neither satisfy nor spoil the
  // searches below.
  const std::string Block = Text.substr(Text.find("object HP"));
  for (const char* Line :
       {"BevelOuter = bvLowered", "ButtonType = btPin", "Caption = 'It''s'",
        "PinCaption = 'Pinned'", "HeaderHeight = 24", "ImageAlignment = iaLeft",
        "DropDownMenu = Menu1", "TrackMouse = True", "HeaderFont.Height = -11", "ImageIndex = 0"})
    EXPECT_NE(Block.find(Line), std::string::npos) << Line << "\n" << Block;
  // HeaderVisible and ButtonDown were left untouched and are not stored, whereas ImageIndex = 0
  // above is written although nothing set it.
  for (const char* Absent : {"HeaderVisible", "ButtonDown", "Version", "Text ="})
    EXPECT_EQ(Block.find(Absent), std::string::npos) << Absent << "\n" << Block;

  TForm* Copy = H.NewForm(Rect(0, 0, 300, 200));
  ReadComponentText(Text, Copy);
  auto* Read = As<TVXHeaderPanel>(Copy->FindComponent("HP"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Caption(), "It's");
  EXPECT_EQ(Read->ButtonType(), btPin);
  EXPECT_EQ(Read->HeaderButton()->Caption(), "Pinned");
  // The reference must resolve to the menu read into Copy, not to the Menu1 of the form that was
  // written.
  EXPECT_EQ(Read->DropDownMenu(), Copy->FindComponent("Menu1"));
  // Comparing the whole text also catches a stored property that the checks above do not name.
  EXPECT_EQ(WriteComponentText(*Copy), Text);
}

TEST_F(HeaderPanelTest, BadValuesInAFormFileAreClearErrors) {
  struct TCase {
    const char* Line;
    const char* Mentions;
  };
  // One case each for an unknown enumeration name, a reference to a component that does not exist
  // and a number out of range. The last text omits its first letter, so it matches with or without
  // a capital.
  const TCase Cases[] = {{"ButtonType = btRound", "btRound"},
                         {"DropDownMenu = NoSuchMenu", "NoSuchMenu"},
                         {"HeaderFont.Height = 99999999", "nvalid property value"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Line);
    const std::string Text = std::string("object Form2: TForm\n  object HP: TVXHeaderPanel\n    ") +
                             Case.Line + "\n  end\nend\n";
    // A fresh form for each case keeps one failed read from affecting the next.
    TForm* Copy = H.NewForm(Rect(0, 0, 100, 100));
    try {
      ReadComponentText(Text, Copy);
      ADD_FAILURE() << "read without complaint";
    } catch (const Exception& E) {
      EXPECT_NE(std::string(E.what()).find(Case.Mentions), std::string::npos) << E.what();
    }
    // A failed read must not leave a half-read panel behind on the form.
    EXPECT_EQ(Copy->FindComponent("HP"), nullptr);
  }
}

}  // namespace
}  // namespace vxtest
