// The Version editor's ellipsis button: the about box, a modal dialog of three lines and an OK
// button, closed by OK, Enter and Escape, driven by scripted input while its loop waits.
#include <gtest/gtest.h>

#include <string>

#include "host/graphics/theme.h"
#include "host/windows/messages.h"
#include "regfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::RegFixture;

class AboutBoxTest : public RegFixture {
 protected:
  AboutBoxTest() {
    Bar = New<TVXGroupBar>("Bar1");
    H.ShowForm(Form);
  }

  // Presses the ellipsis button of the bar's Version row.
  void PressEllipsis() {
    auto Editor = Registry.GetPropertyEditor(&Designer, {Bar}, *PropertiesOf(*Bar).Find("Version"));
    ASSERT_TRUE(Editor->GetAttributes().Contains(paDialog));
    Editor->Edit();
    EXPECT_TRUE(Steps.empty()) << "the about box closed before the last step";
  }
  static std::string Line(const char* Name) { return Part<TVXAboutBox>(Name)->Caption(); }

  TVXGroupBar* Bar;
};

TEST_F(AboutBoxTest, ShowsThreeLinesModallyUntilOk) {
  Check([&] {
    TVXAboutBox* Box = OpenDialog<TVXAboutBox>();
    EXPECT_EQ(Line("NameLabel"), "Vexor Outbar 2.1");
    EXPECT_EQ(Line("ContactLabel"), AboutContact);
    EXPECT_EQ(Line("WebLabel"), AboutWeb);
    // Modal: the designed form takes no input meanwhile.
    EXPECT_FALSE(IsWindowEnabled(Form->Handle()));
    // On the screen: the lines lie inside the box, the box inside the screen.
    TRect B = Box->BoundsRect();
    EXPECT_TRUE(B.Left >= 0 && B.Top >= 0 && B.Right <= host::Screen().Width() &&
                B.Bottom <= host::Screen().Height());
    for (const char* Name : {"NameLabel", "ContactLabel", "WebLabel", "OkButton"}) {
      TControl* C = Part<TVXAboutBox>(Name);
      EXPECT_TRUE(C->Visible()) << Name;
      TRect R = C->BoundsRect();
      EXPECT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= Box->ClientWidth() &&
                  R.Bottom <= Box->ClientHeight())
          << Name;
    }
  });
  Click<TVXAboutBox>("OkButton");
  PressEllipsis();
  EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
  EXPECT_EQ(Designer.ModifiedCount(), 0);
}

TEST_F(AboutBoxTest, EnterAndEscapeCloseIt) {
  for (int K : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(K);
    Key(K);
    PressEllipsis();
    // Also after a click on one of the lines.
    Click<TVXAboutBox>("WebLabel");
    Key(K);
    PressEllipsis();
  }
}

// What the user sees: the three lines are drawn (text pixels on the face), the OK button raised.
TEST_F(AboutBoxTest, TheLinesAreDrawn) {
  Check([&] {
    H.ProcessMessages();
    for (const char* Name : {"NameLabel", "ContactLabel", "WebLabel"}) {
      TControl* C = Part<TVXAboutBox>(Name);
      int Ink = 0;
      for (int Y = 0; Y < C->Height(); ++Y)
        for (int X = 0; X < C->Width(); ++X)
          Ink += H.Pixel(C->ClientToScreen({X, Y})) != ColorToRGB(clBtnFace);
      EXPECT_GT(Ink, 20) << Name;
    }
    TControl* Ok = Part<TVXAboutBox>("OkButton");
    EXPECT_EQ(H.Pixel(Ok->ClientToScreen({0, 0})), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(H.Pixel(Ok->ClientToScreen({Ok->Width() - 1, Ok->Height() - 1})),
              ColorToRGB(clBtnShadow));
  });
  Key(VK_ESCAPE);
  PressEllipsis();
}

}  // namespace
