// The item list's drag cursors as the unit's start-up installs them in the screen's table: their
// pictures and hot spots, installed once per screen, and the error when one cannot be made.
#include <gtest/gtest.h>

#include <string>

#include "host/controls/formharness.h"
#include "host/windows/cursors.h"
#include "vxout/dragcursors.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;
using hosttest::TFormHarness;

struct TInstalledCursor {
  TCursor Number;
  const char* Name;
  TPoint HotSpot;
};
const TInstalledCursor kInstalled[] = {
    {100, "OUTDRAGMOVE", {16, 8}},
    {101, "OUTDRAGCOPY", {16, 8}},
    {crNoDrop, "OUTNODROP", {8, 8}},
};

class DragCursorsTest : public ::testing::Test {
 protected:
  TFormHarness H;
};

TEST_F(DragCursorsTest, TheStartUpInstallsThePicturesUnderTheirNumbers) {
  InitVxOutBar();
  for (const TInstalledCursor& Expected : kInstalled) {
    SCOPED_TRACE(Expected.Name);
    HCURSOR Shown = Screen().Cursors(Expected.Number);
    const TCursorResource& R = Resources().Cursor(Expected.Name);
    EXPECT_EQ(Shown->Name, Expected.Name);
    EXPECT_EQ(Shown->HotSpot, Expected.HotSpot);
    EXPECT_EQ(R.HotSpot, Expected.HotSpot);
    EXPECT_EQ(Shown->Image.Width(), 32);
    EXPECT_EQ(Shown->Image.Height(), 32);
    EXPECT_TRUE(Shown->Image == R.Image);
  }
  EXPECT_NE(Screen().Cursors(crNoDrop), LoadCursor(IDC_NO)) << "the screen's own is replaced";
}

// Two-colour pictures: black outlines and white fills, the hot spot on the arrow's tip (an
// outline pixel) and in the middle of the no-drop bar.
TEST_F(DragCursorsTest, ThePicturesAreBlackOutlinesWithWhiteFills) {
  InitVxOutBar();
  for (const TInstalledCursor& Expected : kInstalled) {
    SCOPED_TRACE(Expected.Name);
    const TCursorResource& R = Resources().Cursor(Expected.Name);
    int Black = 0, White = 0;
    for (TCursorInk Ink : R.Inks) {
      EXPECT_NE(Ink, TCursorInk::Inverse);
      Black += Ink == TCursorInk::Black;
      White += Ink == TCursorInk::White;
    }
    EXPECT_GT(Black, 20);
    EXPECT_GT(White, 20);
    EXPECT_NE(R.Ink(Expected.HotSpot.X, Expected.HotSpot.Y), TCursorInk::Screen);
  }
  // The circle is 17 pixels across: columns and rows 0 to 16 around the centre (8, 8).
  const TCursorResource& NoDrop = Resources().Cursor("OUTNODROP");
  EXPECT_EQ(NoDrop.Ink(0, 8), TCursorInk::Black);
  EXPECT_EQ(NoDrop.Ink(16, 8), TCursorInk::Black);
  EXPECT_EQ(NoDrop.Ink(8, 0), TCursorInk::Black);
  EXPECT_EQ(NoDrop.Ink(8, 16), TCursorInk::Black);
  EXPECT_EQ(NoDrop.Ink(17, 8), TCursorInk::Screen);
}

TEST_F(DragCursorsTest, ASecondStartUpChangesNothing) {
  InitVxOutBar();
  HCURSOR Own = CreateCursor(TSurface(2, 2), {0, 0});
  Screen().SetCursors(crNoDrop, Own);
  InitVxOutBar();
  EXPECT_EQ(Screen().Cursors(crNoDrop), Own);
  EXPECT_EQ(Screen().Cursors(100)->Name, "OUTDRAGMOVE");
}

// Each screen gets the cursors at its first start-up after InitControls.
TEST_F(DragCursorsTest, AScreenMadeAgainGetsThemAgain) {
  InitVxOutBar();
  DoneControls();
  InitControls();
  EXPECT_EQ(Screen().Cursors(100), Screen().Cursors(crDefault));
  InitVxOutBar();
  for (const TInstalledCursor& Expected : kInstalled)
    EXPECT_EQ(Screen().Cursors(Expected.Number)->Name, Expected.Name);
}

TEST(DragCursorsErrorTest, ACursorThatCannotBeMadeRaisesAndInstallsNone) {
  TFormHarness H;
  const TCursorSource Broken{.Name = "DRAGBROKEN",
                             .Legend = {{'.', TCursorInk::Screen}, {'#', TCursorInk::Black}},
                             .Rows = {"..", "#."}};  // no hot spot
  const TDragCursor Cursors[] = {{100, DragCursors()[0].Source}, {crNoDrop, &Broken}};
  HCURSOR Before = Screen().Cursors(100);
  try {
    InstallDragCursors(Cursors);
    FAIL() << "a cursor without a hot spot was installed";
  } catch (const Exception& E) {
    EXPECT_EQ(std::string(E.what()), "Error loading cursor");
  }
  EXPECT_EQ(Screen().Cursors(100), Before);
  EXPECT_EQ(Screen().Cursors(crNoDrop), LoadCursor(IDC_NO));
  // The failure leaves nothing behind: the real cursors install afterwards.
  InitVxOutBar();
  EXPECT_EQ(Screen().Cursors(crNoDrop)->Name, "OUTNODROP");
}

}  // namespace
