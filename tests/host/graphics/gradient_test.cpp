/*
 * Gradients are painted on a white surface and pixels are read back to pin down the number, length
 * and colour of the bands. The cases fit a band count of the largest channel difference plus one,
 * and a band length of the span divided by that count, plus one. Bands can therefore run past the
 * area, and two tests clip first. A last test checks horizontal centring of a rectangle, without
 * drawing.
 */
#include <gtest/gtest.h>

#include "host/graphics/gradient.h"
#include "pixel_helpers.h"

namespace graphicstest {
namespace {

class Gradient : public TPixelTest {
 protected:
  Gradient() : TPixelTest(300, 120) {}
  uint8_t Blue(int32_t X, int32_t Y) const { return static_cast<uint8_t>(At(X, Y) >> 16); }
  uint8_t Red(int32_t X, int32_t Y) const { return static_cast<uint8_t>(At(X, Y)); }
};

TEST_F(Gradient, BlackToBlueOverAHundredColumnsHasOnePixelBands) {
  // A channel difference of 255 gives 256 one-pixel bands, which would run on past column 100, so
  // the clip is what keeps that column white.
  DC.IntersectClipRect({0, 0, 100, 10});
  FillGradient(&DC, 100, 10, clBlack, clBlue, false);
  for (int32_t X = 0; X < 100; ++X) {
    EXPECT_EQ(Blue(X, 5), (X * 255) / 100) << X;
    EXPECT_EQ(At(X, 5) & 0x00FFFF, 0) << X;
  }
  EXPECT_EQ(Blue(99, 0), 252);
  EXPECT_EQ(At(100, 5), clWhite);
  EXPECT_EQ(At(50, 10), clWhite);
}

TEST_F(Gradient, BlackToDarkRedVerticallyHasElevenBandsOfTen) {
  FillGradient(&DC, 20, 100, clBlack, RGB(10, 0, 0), true);
  for (int32_t Y = 0; Y < 100; ++Y)
    EXPECT_EQ(Red(3, Y), Y / 10) << Y;
  EXPECT_EQ(Red(19, 95), 9);
  EXPECT_EQ(At(20, 50), clWhite);
  // The eleventh band ends at 110: past the area, for the caller's clip to cut.
  EXPECT_EQ(Red(3, 105), 10);
  EXPECT_EQ(At(3, 110), clWhite);
}

TEST_F(Gradient, EqualColoursGiveOneBandOneLongerThanTheArea) {
  FillGradient(&DC, 50, 4, clTeal, clTeal, false);
  EXPECT_EQ(Row(2, clTeal, 0, 53), std::string(51, '#') + "..");
}

TEST_F(Gradient, NothingIsDrawnWithoutLength) {
  const TSurface Before = Surface;
  FillGradient(&DC, 0, 50, clRed, clBlue, false);
  FillGradient(&DC, 50, -3, clRed, clBlue, true);
  EXPECT_EQ(Surface, Before);
}

TEST_F(Gradient, SystemColoursAreResolvedAndChannelsMayFall) {
  DC.IntersectClipRect({0, 0, 64, 1});
  FillGradient(&DC, 64, 1, clBtnFace, clBlack, false);
  EXPECT_EQ(At(0, 0), GetSysColor(COLOR_BTNFACE));
  // 193 bands of one pixel: column x is 192 - x * 192 / 64.
  EXPECT_EQ(Red(1, 0), 192 - 3);
  EXPECT_EQ(Red(63, 0), 192 - (63 * 192) / 64);
}

TEST(HCenterRect, CentresKeepingWidthTopAndBottom) {
  struct TCase {
    TRect R, Bounds, Expected;
  };
  // The new left edge is (Bounds.Left + Bounds.Right - width) / 2: (10 + 91 - 20) / 2 = 40 in the
  // first case, -15 / 2 = -7 in the second. Adding half the spare width to Bounds.Left would give
  // -8 there.
  const TCase Cases[] = {
      {{0, 5, 20, 9}, {10, 0, 91, 0}, {40, 5, 60, 9}},
      {{3, 1, 7, 2}, {-11, 0, 0, 0}, {-7, 1, -3, 2}},  // truncation toward zero
      {{0, 0, 30, 4}, {0, 0, 10, 0}, {-10, 0, 20, 4}},
  };
  for (const TCase& C : Cases) {
    TRect R = C.R;
    HCenterRect(R, C.Bounds);
    EXPECT_EQ(R, C.Expected);
  }
}

}  // namespace
}  // namespace graphicstest
