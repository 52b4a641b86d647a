// The colour schemes: the classic table keeps the values pixel tests rely on, the modern one
// gives new values to system colours only, and every change is announced.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "host/graphics/theme.h"

namespace {

using namespace host;

class ColorSchemeTest : public ::testing::Test {
 protected:
  // The scheme is global to the process, so it is put back after each test, even one that failed
  // half way.
  ~ColorSchemeTest() override { SetColorScheme(TColorScheme::Classic); }
};

// Weighs the channels by how bright the eye sees them, from 0 for black to 255 for white. System
// colours are resolved to real ones first, and red is in the lowest byte.
double ShadeLuminance(TColor C) {
  C = ColorToRGB(C);
  return 0.2126 * (C & 0xFF) + 0.7152 * ((C >> 8) & 0xFF) + 0.0722 * ((C >> 16) & 0xFF);
}

TEST_F(ColorSchemeTest, TheClassicTableKeepsItsValues) {
  const std::pair<int, TColor> Pinned[] = {
      {COLOR_BTNFACE, RGB(192, 192, 192)},      {COLOR_BTNSHADOW, RGB(128, 128, 128)},
      {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DLIGHT, RGB(223, 223, 223)},
      {COLOR_3DDKSHADOW, RGB(0, 0, 0)},         {COLOR_WINDOW, RGB(255, 255, 255)},
      {COLOR_HIGHLIGHT, RGB(0, 0, 128)},        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
      {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},    {COLOR_BACKGROUND, RGB(0, 128, 128)},
  };
  EXPECT_EQ(ColorScheme(), TColorScheme::Classic);
  // Also after a visit to the modern scheme.
  for (int Pass = 0; Pass < 2; ++Pass) {
    for (auto [Index, Value] : Pinned) {
      EXPECT_EQ(GetSysColor(Index), Value) << "index " << Index << ", pass " << Pass;
      EXPECT_EQ(ColorToRGB(SystemColor(Index)), Value) << "index " << Index << ", pass " << Pass;
    }
    SetColorScheme(TColorScheme::Modern);
    SetColorScheme(TColorScheme::Classic);
  }
}

TEST_F(ColorSchemeTest, ModernGivesNewValuesToSystemColoursOnly) {
  const TColor Fixed[] = {clSilver, clBlack, clGray, clNavy, clWhite, clRed, RGB(1, 2, 3)};
  // The classic values are taken before the switch, because ColorToRGB answers for the scheme in
  // force at the time of the call.
  std::vector<TColor> Classic;
  for (TColor C : Fixed)
    Classic.push_back(ColorToRGB(C));
  const TColor ClassicFace = ColorToRGB(clBtnFace);
  const TColor ClassicHighlight = ColorToRGB(clHighlight);
  const TColor ClassicShadow = ColorToRGB(clBtnShadow);

  SetColorScheme(TColorScheme::Modern);
  EXPECT_EQ(ColorScheme(), TColorScheme::Modern);
  for (size_t I = 0; I < std::size(Fixed); ++I)
    EXPECT_EQ(ColorToRGB(Fixed[I]), Classic[I]) << "fixed colour " << I;
  EXPECT_NE(ColorToRGB(clBtnFace), ClassicFace);
  EXPECT_NE(ColorToRGB(clHighlight), ClassicHighlight);
  EXPECT_NE(ColorToRGB(clBtnShadow), ClassicShadow);
  // A system colour can be reached by its index or as a TColor that stands for that index. Both
  // ways must give the same value over the whole table.
  for (int Index = 0; Index < COLOR_SYSTEM_COUNT; ++Index)
    EXPECT_EQ(ColorToRGB(SystemColor(Index)), GetSysColor(Index)) << "index " << Index;
}

TEST_F(ColorSchemeTest, ModernShadesStillMakeBevelsAndReadableSelections) {
  SetColorScheme(TColorScheme::Modern);
  // Each edge shade apart from the next, in the order raised and sunken edges expect.
  const TColor Shades[] = {cl3DDkShadow, clBtnShadow, clBtnFace, cl3DLight, clBtnHighlight};
  // The shades run from darkest to lightest. The margin of 3 keeps two neighbours from being so
  // close that a bevel looks flat.
  for (size_t I = 1; I < std::size(Shades); ++I)
    EXPECT_GT(ShadeLuminance(Shades[I]), ShadeLuminance(Shades[I - 1]) + 3) << "shade " << I;
  // Faces are a neutral light grey, windows white.
  const TColor Face = ColorToRGB(clBtnFace);
  // Equal red, green and blue make a neutral grey.
  EXPECT_EQ(Face & 0xFF, (Face >> 8) & 0xFF);
  EXPECT_EQ(Face & 0xFF, (Face >> 16) & 0xFF);
  EXPECT_GT(ShadeLuminance(clBtnFace), 230);
  EXPECT_EQ(ColorToRGB(clWindow), RGB(255, 255, 255));
  // The selection is blue and its text stands out on it.
  const TColor Selection = ColorToRGB(clHighlight);
  // Blue is in bits 16 to 23 and must exceed red by more than 100.
  EXPECT_GT((Selection >> 16) & 0xFF, (Selection & 0xFF) + 100);
  EXPECT_GT(ShadeLuminance(clHighlightText) - ShadeLuminance(clHighlight), 140);
  EXPECT_GT(ShadeLuminance(clWindow) - ShadeLuminance(clWindowText), 200);
  EXPECT_GT(ShadeLuminance(clBtnFace) - ShadeLuminance(clBtnText), 200);
}

// The change handler is a plain function that takes no arguments, so the count is kept in a global
// and reset at the start of the test.
int GSchemeChanges = 0;
void CountSchemeChange() {
  ++GSchemeChanges;
}

TEST_F(ColorSchemeTest, EveryChangeIsAnnouncedAndASchemeReplacesSingleColours) {
  GSchemeChanges = 0;
  TSysColorChangeHandler Previous = SetSysColorChangeHandler(&CountSchemeChange);
  // Changing one colour is announced but does not change which scheme is reported.
  SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
  EXPECT_EQ(GSchemeChanges, 1);
  EXPECT_EQ(ColorScheme(), TColorScheme::Classic);  // still the scheme it came from
  SetColorScheme(TColorScheme::Modern);
  EXPECT_EQ(GSchemeChanges, 2);
  // Switching the scheme fills in the whole table, so the single colour set above is gone.
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
  SetSysColor(COLOR_HIGHLIGHT, RGB(4, 5, 6));
  // Resetting also returns to the classic scheme and drops the changed highlight. It counts as one
  // notice, after the third from SetSysColor.
  ResetSysColors();
  EXPECT_EQ(GSchemeChanges, 4);
  EXPECT_EQ(ColorScheme(), TColorScheme::Classic);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  // Puts the earlier handler back and, from the returned value, checks that the test's own handler
  // was still installed.
  EXPECT_EQ(SetSysColorChangeHandler(Previous), &CountSchemeChange);
}

}  // namespace
