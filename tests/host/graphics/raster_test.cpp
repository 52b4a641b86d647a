// Fills at every span length the raster loops distinguish (short, vector, string-store, whole
// rows merged into one span), with clip regions, compared pixel by pixel with what the rules
// give, so that a store past the end of a span or a row shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixel_helpers.h"

namespace graphicstest {
namespace {

// Wider than the string-store threshold (1024 pixels), and odd.
constexpr int32_t kWide = 1283;
constexpr int32_t kTall = 6;

// A different value in every pixel, alpha included, so that any stray write changes something.
TPixel PatternAt(int32_t X, int32_t Y) {
  static constexpr uint32_t kAlphas[] = {0x00, 0x80, 0xFF, 0x3C};
  return (kAlphas[(X + Y) % 4] << 24) | ((uint32_t(X) * 7 & 0xFF) << 16) |
         ((uint32_t(Y) * 13 & 0xFF) << 8) | (uint32_t(X * Y) & 0xFF);
}

class RasterFills : public ::testing::Test {
 protected:
  RasterFills() : Surface(kWide, kTall), DC(&Surface) { Reset(); }

  void Reset() {
    for (int32_t Y = 0; Y < kTall; ++Y) {
      for (int32_t X = 0; X < kWide; ++X)
        Surface.Row(Y)[X] = PatternAt(X, Y);
    }
  }

  // The first pixel that differs from the pattern changed by Change where Inside says so.
  template <class FInside, class FChange>
  std::string FirstDifference(FInside Inside, FChange Change) const {
    for (int32_t Y = 0; Y < kTall; ++Y) {
      for (int32_t X = 0; X < kWide; ++X) {
        TPixel Was = PatternAt(X, Y);
        TPixel Want = Inside(X, Y) ? Change(Was) : Was;
        if (Surface.Pixel(X, Y) != Want) {
          return "pixel (" + std::to_string(X) + ", " + std::to_string(Y) + ") is " +
                 std::to_string(Surface.Pixel(X, Y)) + ", expected " + std::to_string(Want);
        }
      }
    }
    return "";
  }

  TSurface Surface;
  TDeviceContext DC;
};

TEST_F(RasterFills, EverySpanLengthFillsExactlyItsPixels) {
  const TRect Cases[] = {
      {0, 0, kWide, kTall},             // the whole surface: one span
      {0, 2, kWide, 5},                 // whole rows in the middle: one span
      {1, 1, kWide - 1, 5},             // rows of 1281 pixels, one string store each
      {3, 0, 3 + 1024, 2},              // exactly the string-store threshold
      {3, 0, 3 + 1023, 2},              // just below it: 32-byte stores and a tail
      {5, 3, 5 + 64, 4},                // the shortest span for 32-byte stores
      {5, 3, 5 + 63, 4},                // the longest span of 16-byte stores
      {kWide - 7, 1, kWide, kTall},     // at the right edge, odd width
      {0, 0, 1, 1},                     // one pixel
      {-10, -3, kWide + 10, kTall + 3}  // larger than the surface
  };
  const TPixel Red = ColorToPixel(clRed);
  for (const TRect& R : Cases) {
    Reset();
    DC.FillRect(R, clRed);
    EXPECT_EQ(FirstDifference(
                  [&](int32_t X, int32_t Y) {
                    return PtInRect(R, {X, Y});
                  },
                  [&](TPixel) { return Red; }),
              "")
        << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom;
  }
}

TEST_F(RasterFills, ClipRegionsSplitWholeRowsAndLongSpans) {
  // A hole in the middle leaves whole rows above and below it and long partial rows beside it.
  const TRect Hole{500, 2, 503, 4};
  DC.ExcludeClipRect(Hole);
  const TPixel Blue = ColorToPixel(clBlue);
  DC.FillRect({0, 0, kWide, kTall}, clBlue);
  EXPECT_EQ(FirstDifference(
                [&](int32_t X, int32_t Y) {
                  return !PtInRect(Hole, {X, Y});
                },
                [&](TPixel) { return Blue; }),
            "");
  // Narrowed to an odd window, the same fill stays inside it.
  Reset();
  DC.IntersectClipRect({7, 1, 7 + 1111, 5});
  DC.FillRect({0, 0, kWide, kTall}, clBlue);
  EXPECT_EQ(FirstDifference(
                [&](int32_t X, int32_t Y) {
                  return PtInRect({7, 1, 7 + 1111, 5}, {X, Y}) && !PtInRect(Hole, {X, Y});
                },
                [&](TPixel) { return Blue; }),
            "");
}

TEST_F(RasterFills, RasterOperationsOnWholeRowsKeepTheDestinationAlpha) {
  struct TCase {
    int Rop2;
    TPixel (*Change)(TPixel);
  };
  static constexpr TPixel kPen = 0xFF00FF0Fu;
  const TCase Cases[] = {
      {R2_XORPEN, [](TPixel D) { return (D & 0xFF000000u) | ((D ^ kPen) & 0x00FFFFFFu); }},
      {R2_NOT, [](TPixel D) { return (D & 0xFF000000u) | (~D & 0x00FFFFFFu); }},
      {R2_MASKPEN, [](TPixel D) { return (D & 0xFF000000u) | (D & kPen & 0x00FFFFFFu); }},
  };
  for (const TCase& C : Cases) {
    for (const TRect& R : {TRect{0, 1, kWide, 5}, TRect{2, 1, kWide - 2, 5}}) {
      Reset();
      DC.FillDevice(R, kPen, C.Rop2);
      EXPECT_EQ(FirstDifference(
                    [&](int32_t X, int32_t Y) {
                      return PtInRect(R, {X, Y});
                    },
                    C.Change),
                "")
          << "ROP2 " << C.Rop2 << " from column " << R.Left;
    }
  }
}

}  // namespace
}  // namespace graphicstest
