// A change of the system colours while forms are shown: every control hears it once, parents
// before children, and the screen takes the new colours without any control asking for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/theme.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

// Bands of 10 pixels in the face, window and selection colours; it knows nothing of schemes.
class TSchemeBands : public TCustomControl {
  HOST_CLASS(TSchemeBands, TCustomControl)
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    const TColor Bands[] = {clBtnFace, clWindow, clHighlight};
    for (int I = 0; I < 3; ++I)
      Canvas()->Handle()->FillRect({I * 10, 0, I * 10 + 10, Height()}, Bands[I]);
  }
};
HOST_IMPLEMENT_CLASS(TSchemeBands)

std::vector<std::string>* GSchemeLog = nullptr;

// Windowed and graphic controls that note each CM_SYSCOLORCHANGE they hear.
class TSchemeBox : public TCustomControl {
  HOST_CLASS(TSchemeBox, TCustomControl)
 public:
  using TCustomControl::TCustomControl;

 protected:
  HOST_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
};
HOST_IMPLEMENT_CLASS(TSchemeBox)
void TSchemeBox::CMSysColorChange(TMessage&) {
  // GSchemeLog must be set while a control of this class can hear the message. The handler does
  // not pass the message on, yet the tests expect the box's children to hear it too.
  GSchemeLog->push_back(Name());
}

class TSchemeDot : public TGraphicControl {
  HOST_CLASS(TSchemeDot, TGraphicControl)
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  HOST_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
};
HOST_IMPLEMENT_CLASS(TSchemeDot)
void TSchemeDot::CMSysColorChange(TMessage&) {
  GSchemeLog->push_back(Name());
}

class SysColorChangeTest : public ::testing::Test {
 protected:
  SysColorChangeTest() { GSchemeLog = &Log; }
  // This body runs before the members are destroyed, so the form is still alive when the scheme
  // goes back to Classic. Boxes and dots may log that change, so the pointer is cleared only
  // afterwards. The scheme outlives the fixture, and without the reset the next test would start
  // in the wrong one.
  ~SysColorChangeTest() override {
    SetColorScheme(TColorScheme::Classic);
    GSchemeLog = nullptr;
  }
  template <class C>
  C* Add(TWinControl* Parent, const char* Name, TRect Bounds) {
    auto* Control = new C(Form);
    Control->SetName(Name);
    Control->SetBoundsRect(Bounds);
    Control->SetParent(Parent);
    return Control;
  }
  // Declared before H so that it is destroyed after the forms, whose controls write to it. Form in
  // turn needs H constructed first.
  std::vector<std::string> Log;
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 300));
};

TEST_F(SysColorChangeTest, TheScreenTakesTheNewColoursWithoutTheControlsAsking) {
  auto* Bands = Add<TSchemeBands>(Form, "Bands", Rect(10, 10, 40, 30));
  H.ShowForm(Form);
  const TRect Window = Form->BoundsRect();
  // The three bands, the form's face, its frame and caption bar, and the desktop beside it.
  auto Shown = [&] {
    return std::vector<TColor>{H.Pixel(H.At(Bands, 5, 5)),
                               H.Pixel(H.At(Bands, 15, 5)),
                               H.Pixel(H.At(Bands, 25, 5)),
                               H.Pixel(H.At(Form, 200, 150)),
                               H.Pixel(Window.Left, Window.Top),
                               H.Pixel(Window.Right - 8, Window.Top + 8),
                               H.Pixel(5, 5)};
  };
  // GetSysColor is read at each call, so the same lambda gives the expected colours of whichever
  // scheme is current.
  auto Expected = [](TColor Caption) {
    return std::vector<TColor>{GetSysColor(COLOR_BTNFACE),   GetSysColor(COLOR_WINDOW),
                               GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_BTNFACE),
                               GetSysColor(COLOR_3DLIGHT),   Caption,
                               GetSysColor(COLOR_BACKGROUND)};
  };
  // Whether the shown form is active is read off its caption pixel, here at (392, 108), and
  // decides which caption colour to expect after the change.
  const TColor Caption = H.Pixel(Window.Right - 8, Window.Top + 8);
  const bool Active = Caption == GetSysColor(COLOR_ACTIVECAPTION);
  ASSERT_TRUE(Active || Caption == GetSysColor(COLOR_INACTIVECAPTION));
  ASSERT_EQ(Shown(), Expected(Caption));
  const std::vector<TColor> Classic = Shown();

  SetColorScheme(TColorScheme::Modern);
  H.ProcessMessages();
  EXPECT_EQ(Shown(), Expected(GetSysColor(Active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)));
  // Without these two checks the test would also pass if changing the scheme changed nothing.
  EXPECT_NE(Shown()[0], Classic[0]);  // the face
  EXPECT_NE(Shown()[2], Classic[2]);  // the selection

  SetColorScheme(TColorScheme::Classic);
  H.ProcessMessages();
  EXPECT_EQ(Shown(), Classic);
}

TEST_F(SysColorChangeTest, EveryControlHearsEachChangeOnceParentsFirst) {
  auto* Outer = Add<TSchemeBox>(Form, "Outer", Rect(10, 10, 110, 110));
  Add<TSchemeDot>(Outer, "Dot", Rect(5, 5, 15, 15));
  Add<TSchemeBox>(Outer, "Inner", Rect(20, 20, 60, 60));
  // Hidden before the form is first shown, this box appears in neither expected log.
  Add<TSchemeBox>(Form, "Hidden", Rect(120, 10, 150, 40))->SetVisible(false);
  H.ShowForm(Form);
  EXPECT_TRUE(Log.empty());
  SetColorScheme(TColorScheme::Modern);
  // No messages are processed in between: the controls have heard of the change by the time
  // SetColorScheme returns.
  EXPECT_EQ(Log, (std::vector<std::string>{"Outer", "Dot", "Inner"}));
  Log.clear();
  SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
  EXPECT_EQ(Log, (std::vector<std::string>{"Outer", "Dot", "Inner"}));
}

TEST_F(SysColorChangeTest, TheLibraryReadsNoEnvironmentVariableForItsColours) {
  // What vxdemo reads is not the library's business: a fresh start stays classic.
  std::optional<std::string> Saved;
  // Copied into a string because setenv may invalidate the pointer getenv returned. An empty Saved
  // means the variable was unset, which differs from set but empty.
  if (const char* Old = std::getenv("VXOUT_COLORS"))
    Saved = Old;
  setenv("VXOUT_COLORS", "modern", 1);
  // The restart comes after setenv so that initialisation runs with the variable present. The
  // second InitControls also pairs with the DoneControls in the harness destructor.
  DoneControls();
  InitControls();
  H.ShowForm(Form);
  EXPECT_EQ(ColorScheme(), TColorScheme::Classic);
  EXPECT_EQ(H.Pixel(H.At(Form, 10, 10)), RGB(192, 192, 192));
  if (Saved)
    setenv("VXOUT_COLORS", Saved->c_str(), 1);
  else
    unsetenv("VXOUT_COLORS");
}

}  // namespace
