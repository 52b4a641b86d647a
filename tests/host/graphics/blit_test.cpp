/*
 * Copies blocks of pixels between surfaces and checks single pixels and colour counts afterwards.
 * A small blue source with two marked corners shows where a block lands and whether it was
 * shifted, clipped or scaled. The tests go from plain copies through raster operations and
 * overlapping moves to stretching, colour keys, alpha and clipping.
 */
#include <gtest/gtest.h>

#include "host/graphics/blit.h"
#include "pixel_helpers.h"

namespace graphicstest {
namespace {

class Blits : public TPixelTest {
 protected:
  // The red first pixel and lime last pixel mark opposite corners of the blue block, so an offset
  // of one pixel shows up at either end.
  Blits() : Source(8, 6, ColorToPixel(clBlue)), SrcDC(&Source) {
    SrcDC.FillRect({0, 0, 1, 1}, clRed);
    SrcDC.FillRect({7, 5, 8, 6}, clLime);
  }
  TSurface Source;
  TDeviceContext SrcDC;
};

TEST_F(Blits, SourceCopyMovesTheBlockExactly) {
  BitBlt(&DC, 10, 4, 8, 6, &SrcDC, 0, 0, SRCCOPY);
  EXPECT_EQ(At(10, 4), clRed);
  EXPECT_EQ(At(17, 9), clLime);
  EXPECT_EQ(At(18, 9), clWhite);
  EXPECT_EQ(At(17, 10), clWhite);
  EXPECT_EQ(CountInk(clBlue), 8 * 6 - 2);
}

TEST_F(Blits, PixelsWithoutSourceStayAsTheyWere) {
  // From (4, 3) the source has just 4 x 3 pixels left of the 20 x 20 asked for. Its lime corner
  // lands at (7 - 4, 5 - 3) = (3, 2), leaving 12 - 1 blue pixels.
  BitBlt(&DC, 0, 0, 20, 20, &SrcDC, 4, 3, SRCCOPY);
  EXPECT_EQ(At(3, 2), clLime);
  EXPECT_EQ(At(4, 2), clWhite);
  EXPECT_EQ(At(0, 3), clWhite);
  EXPECT_EQ(CountInk(clBlue), 4 * 3 - 1);
}

TEST_F(Blits, RasterOperationsTable) {
  struct TCase {
    uint32_t Rop;
    TColor Dst, Src, Expected;
  };
  const TCase Cases[] = {
      {SRCCOPY, 0x0F0F0F, 0x3355FF, 0x3355FF},    {SRCINVERT, 0x0F0F0F, 0xFF00FF, 0xF00FF0},
      {SRCAND, 0x0F0F0F, 0xFF00FF, 0x0F000F},     {SRCPAINT, 0x0F0F0F, 0xFF00FF, 0xFF0FFF},
      {NOTSRCCOPY, 0x0F0F0F, 0xFF00FF, 0x00FF00}, {DSTINVERT, 0x0F0F0F, 0, 0xF0F0F0},
      {BLACKNESS, 0x0F0F0F, 0, clBlack},          {WHITENESS, 0x0F0F0F, 0, clWhite},
      {PATCOPY, 0x0F0F0F, 0, clPurple},           {PATINVERT, 0x0F0F0F, 0, 0x0F0F0F ^ clPurple},
  };
  // The two pattern operations take their colour from this brush; the other cases must not be
  // affected by it.
  DC.SetBrush({bsSolid, clPurple});
  for (const TCase& C : Cases) {
    DC.FillRect({0, 0, 4, 4}, C.Dst);
    SrcDC.FillRect({0, 0, 4, 4}, C.Src);
    BitBlt(&DC, 0, 0, 4, 4, &SrcDC, 0, 0, C.Rop);
    EXPECT_EQ(At(1, 1), C.Expected) << std::hex << C.Rop;
    EXPECT_EQ(At(4, 1), clWhite);
    EXPECT_EQ(PixelAlpha(Surface.Pixel(1, 1)), 0xFF);
  }
  EXPECT_THROW(BitBlt(&DC, 0, 0, 4, 4, &SrcDC, 0, 0, 0x00123456), Exception);
  // A missing source is an error for an operation that reads it, but not for BLACKNESS, which does
  // not.
  EXPECT_THROW(BitBlt(&DC, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY), Exception);
  EXPECT_NO_THROW(BitBlt(&DC, 0, 0, 4, 4, nullptr, 0, 0, BLACKNESS));
}

TEST_F(Blits, SourceInvertTwiceRestoresThePicture) {
  DC.FillRect({2, 2, 30, 20}, clTeal);
  const TSurface Before = Surface;
  BitBlt(&DC, 5, 5, 8, 6, &SrcDC, 0, 0, SRCINVERT);
  EXPECT_NE(Surface, Before);
  BitBlt(&DC, 5, 5, 8, 6, &SrcDC, 0, 0, SRCINVERT);
  EXPECT_EQ(Surface, Before);
}

TEST_F(Blits, OverlappingCopiesWithinOneSurfaceMoveThePicture) {
  for (int32_t Y = 0; Y < 30; ++Y)
    DC.FillRect({0, Y, 40, Y + 1}, RGB(0, 0, Y));
  // Source and destination overlap here. Copying from the top down in place would repeat row 0 all
  // the way, so the rows must be read before they are overwritten.
  BitBlt(&DC, 0, 1, 40, 29, &DC, 0, 0, SRCCOPY);  // scroll down one row
  for (int32_t Y = 1; Y < 30; ++Y)
    EXPECT_EQ(At(7, Y), RGB(0, 0, Y - 1)) << Y;
  // After the scroll, row Y holds Y - 1 and row 0 still holds 0. Row 10 therefore becomes 9 ^ 11,
  // the latter from row 12.
  BitBlt(&DC, 0, 0, 40, 29, &DC, 0, 2, SRCINVERT);  // xor with the rows two below
  EXPECT_EQ(At(3, 0), RGB(0, 0, 0 ^ 1));
  EXPECT_EQ(At(3, 10), RGB(0, 0, 9 ^ 11));
}

TEST_F(Blits, StretchScalesByNearestPixel) {
  StretchBlt(&DC, 0, 0, 16, 12, &SrcDC, 0, 0, 8, 6, SRCCOPY);
  EXPECT_EQ(Row(0, clRed, 0, 4), "##..");
  EXPECT_EQ(Row(1, clRed, 0, 4), "##..");
  EXPECT_EQ(Row(2, clRed, 0, 4), "....");
  EXPECT_EQ(At(15, 11), clLime);
  EXPECT_EQ(At(14, 10), clLime);
  EXPECT_EQ(At(13, 11), clBlue);
  StretchBlt(&DC, 20, 0, 4, 3, &SrcDC, 0, 0, 8, 6, SRCCOPY);  // halving samples pixel centres
  // The centre of target column 0 falls at (0 + 0.5) * 2 = 1, so source column 1 is taken and the
  // red corner is skipped. Column 3 maps to 7 and row 2 to 5, which is the lime corner.
  EXPECT_EQ(At(20, 0), clBlue);
  EXPECT_EQ(At(23, 2), clLime);
}

TEST_F(Blits, TransparentAndAlphaBlits) {
  DC.FillRect({0, 0, 40, 30}, clYellow);
  TransparentBlt(&DC, 0, 0, 8, 6, &SrcDC, 0, 0, 8, 6, clBlue);
  EXPECT_EQ(At(0, 0), clRed);
  EXPECT_EQ(At(7, 5), clLime);
  EXPECT_EQ(At(3, 3), clYellow);
  // The colour is not multiplied by alpha beforehand: white at 128 over black gives 255 * 128 /
  // 255 = 128.
  TSurface Half(2, 1, 0x80FFFFFF);  // white at half alpha
  Half.SetPixel(1, 0, 0x00000000);  // fully transparent
  TDeviceContext HalfDC(&Half);
  DC.FillRect({10, 10, 12, 11}, clBlack);
  AlphaBlend(&DC, 10, 10, 2, 1, &HalfDC, 0, 0, 2, 1);
  EXPECT_EQ(At(10, 10), RGB(128, 128, 128));
  EXPECT_EQ(At(11, 10), clBlack);
}

TEST_F(Blits, ClippedDestination) {
  // The clip leaves 2 x 2 pixels, which come from source columns and rows 2 and 3, away from the
  // marked corners.
  DC.IntersectClipRect({12, 6, 14, 8});
  BitBlt(&DC, 10, 4, 8, 6, &SrcDC, 0, 0, SRCCOPY);
  EXPECT_EQ(CountInk(clBlue), 4);
}

}  // namespace
}  // namespace graphicstest
