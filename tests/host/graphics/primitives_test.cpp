/*
 * Each test draws on a small white surface through a device context and compares the pixels with
 * hand-computed rows, counts or single points. The tests cover edges and end points, pens and
 * brushes, raster operations, clipping, origins, saved state and rejected arguments. Exclusive-or
 * drawing serves as a probe for pixels drawn twice, since a second pass over a pixel undoes the
 * first. Pen, brush, mode, clip and origin stay set in the context until changed, so the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include "host/core/exceptions.h"
#include "pixel_helpers.h"

namespace graphicstest {
namespace {

class Primitives : public TPixelTest {};

TEST_F(Primitives, FillRectIsHalfOpen) {
  DC.FillRect({2, 1, 5, 3}, clRed);
  EXPECT_EQ(Row(1, clRed, 0, 7), "..###..");
  EXPECT_EQ(Row(2, clRed, 0, 7), "..###..");
  EXPECT_EQ(Row(3, clRed, 0, 7), ".......");
  EXPECT_EQ(CountInk(clRed), 6);
}

TEST_F(Primitives, FillRectResolvesSystemColoursWhenDrawing) {
  DC.FillRect({0, 0, 1, 1}, clBtnFace);
  EXPECT_EQ(At(0, 0), GetSysColor(COLOR_BTNFACE));
  SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
  DC.FillRect({1, 0, 2, 1}, clBtnFace);
  // The system colours are shared state, so they are put back before the checks. Pixels already
  // painted keep the colour they were resolved to: the first stays grey and the second keeps the
  // temporary colour.
  ResetSysColors();
  EXPECT_EQ(At(1, 0), RGB(1, 2, 3));
  EXPECT_EQ(At(0, 0), RGB(192, 192, 192));
}

TEST_F(Primitives, LinesLeaveOutTheirEndPoint) {
  struct TCase {
    TPoint From, To;
    std::vector<TPoint> Ink;
  };
  const TCase Cases[] = {
      {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{5, 3}, {1, 3}, {{5, 3}, {4, 3}, {3, 3}, {2, 3}}},
      {{2, 2}, {2, 5}, {{2, 2}, {2, 3}, {2, 4}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {{3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
      {{4, 4}, {4, 4}, {}},
  };
  for (const TCase& C : Cases) {
    Surface = TSurface(8, 8, ColorToPixel(clWhite));
    // The surface now has another size than the one the context was created on, so it is selected
    // again before drawing.
    DC.SelectSurface(&Surface);
    DC.MoveTo(C.From);
    DC.LineTo(C.To);
    // The count together with the listed points rules out stray pixels. For the line from (4, 4)
    // to itself the list is empty, so nothing may be inked.
    EXPECT_EQ(CountInk(clBlack), static_cast<int>(C.Ink.size()));
    for (const TPoint& P : C.Ink)
      EXPECT_EQ(At(P.X, P.Y), clBlack) << P.X << "," << P.Y;
    // The position moves to the end point although that pixel is not drawn, so a following line
    // starts there and inks it.
    EXPECT_EQ(DC.CurrentPos(), C.To);
  }
}

TEST_F(Primitives, PolylineDrawsEveryCornerOnceAndNotTheLastPoint) {
  DC.SetROP2(R2_XORPEN);
  DC.SetPen({psSolid, 1, clWhite});
  // The path is closed, so its last point is inked once, as the start of the first segment. The
  // segments give 5 + 3 + 5 + 3 = 16 pixels; a corner drawn twice would turn white again and lower
  // the count.
  const TPoint Path[] = {{1, 1}, {6, 1}, {6, 4}, {1, 4}, {1, 1}};
  DC.Polyline(Path);
  // White xor white is black: every outline pixel drawn exactly once turns black.
  EXPECT_EQ(Row(1, clBlack, 0, 8), ".######.");
  EXPECT_EQ(Row(4, clBlack, 0, 8), ".######.");
  EXPECT_EQ(Column(1, clBlack, 0, 6), ".####.");
  EXPECT_EQ(Column(6, clBlack, 0, 6), ".####.");
  EXPECT_EQ(CountInk(clBlack), 16);
}

TEST_F(Primitives, WidePensAreCentredAcrossTheLine) {
  DC.SetPen({psSolid, 4, clBlue});
  DC.MoveTo({10, 2});
  DC.LineTo({10, 8});
  // Width 4 around x = 10 covers columns 8 to 11, two before the centre and one after it. Rows 2
  // to 7 are inked, which makes 4 * 6 = 24 pixels.
  EXPECT_EQ(Row(2, clBlue, 6, 14), "..####..");
  EXPECT_EQ(Row(7, clBlue, 6, 14), "..####..");
  EXPECT_EQ(Row(8, clBlue, 6, 14), "........");
  EXPECT_EQ(CountInk(clBlue), 24);
}

TEST_F(Primitives, WideLineThroughTheMiddleCoversTheBarRectangle) {
  // The splitter draws its bar as one wide line through the bar's middle.
  for (int32_t Size : {4, 5}) {
    Surface = TSurface(40, 30, ColorToPixel(clWhite));
    DC.SelectSurface(&Surface);
    TRect Bar{20, 3, 20 + Size, 13};
    DC.SetPen({psSolid, Size, clGreen});
    // The band starts at C - Size / 2 in integer division. Both sizes give C = 22 and a start at
    // column 20, so the line ends at column 23 for size 4 and at 24 for size 5, matching the bar.
    int32_t C = (Bar.Left + Bar.Right) / 2;
    DC.MoveTo({C, Bar.Top});
    DC.LineTo({C, Bar.Bottom});
    EXPECT_EQ(CountInk(clGreen), Size * 10);
    EXPECT_EQ(At(Bar.Left, Bar.Top), clGreen);
    EXPECT_EQ(At(Bar.Right - 1, Bar.Bottom - 1), clGreen);
  }
}

// Every pixel of a line along an axis is drawn once, whichever way it runs: in exclusive-or
// mode one line inks its band exactly and a second one leaves no trace.
TEST_F(Primitives, AxisLinesInXorModeDrawEachPixelOnce) {
  struct TCase {
    TPoint From, To;
    int Width;
    TRect Band;
  };
  // Reversing a line shifts its band by one pixel, because the start is drawn and the end is not:
  // from y = 2 to 12 it covers rows 2 to 11, from 12 to 2 it covers rows 3 to 12.
  const TCase Cases[] = {
      {{10, 2}, {10, 12}, 3, {9, 2, 12, 12}},
      {{10, 12}, {10, 2}, 3, {9, 3, 12, 13}},
      {{2, 10}, {14, 10}, 4, {2, 8, 14, 12}},
      {{14, 10}, {2, 10}, 1, {3, 10, 15, 11}},
  };
  for (const TCase& C : Cases) {
    Surface = TSurface(20, 20, ColorToPixel(clWhite));
    DC.SelectSurface(&Surface);
    DC.SetROP2(R2_XORPEN);
    DC.SetPen({psSolid, C.Width, clWhite});
    DC.MoveTo(C.From);
    DC.LineTo(C.To);
    EXPECT_EQ(CountInk(clBlack), C.Band.Width() * C.Band.Height());
    EXPECT_EQ(At(C.Band.Left, C.Band.Top), clBlack);
    EXPECT_EQ(At(C.Band.Right - 1, C.Band.Bottom - 1), clBlack);
    DC.MoveTo(C.From);
    DC.LineTo(C.To);
    EXPECT_EQ(CountInk(clBlack), 0);
  }
}

TEST_F(Primitives, DottedPenLeavesGapsOrFillsThemInOpaqueMode) {
  DC.SetPen({psDot, 1, clBlack});
  DC.SetBkMode(TRANSPARENT);
  DC.MoveTo({0, 1});
  DC.LineTo({14, 1});
  // The dots are three pixels on and three off, counted from the start of the line. Column 14 is
  // the end point and stays empty, which cuts the third dot to two pixels.
  EXPECT_EQ(Row(1, clBlack, 0, 15), "###...###...##.");
  DC.SetBkMode(OPAQUE);
  DC.SetBkColor(clRed);
  DC.MoveTo({0, 2});
  DC.LineTo({14, 2});
  EXPECT_EQ(Row(2, clRed, 0, 15), "...###...###...");
  EXPECT_EQ(Row(2, clBlack, 0, 15), "###...###...##.");
}

TEST_F(Primitives, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  DC.SetBrush({bsSolid, clRed});
  DC.Rectangle({2, 2, 7, 6});
  // The outline lies inside the half-open rectangle, on columns 2 to 6 and rows 2 to 5, which
  // leaves a 3 by 2 interior for the brush.
  EXPECT_EQ(Row(2, clBlack, 0, 9), "..#####..");
  EXPECT_EQ(Row(3, clBlack, 0, 9), "..#...#..");
  EXPECT_EQ(Row(3, clRed, 0, 9), "...###...");
  EXPECT_EQ(Row(5, clBlack, 0, 9), "..#####..");
  EXPECT_EQ(Row(6, clBlack, 0, 9), ".........");
  DC.SetPen({psClear, 1, clBlack});
  DC.SetBrush({bsSolid, clBlue});
  DC.Rectangle({10, 10, 14, 13});
  // Without a pen the fill stops one pixel short on the right and at the bottom.
  EXPECT_EQ(CountInk(clBlue), 3 * 2);
}

TEST_F(Primitives, XorDrawnTwiceRestoresThePicture) {
  DC.FillRect({0, 0, 20, 15}, clNavy);
  DC.FillRect({5, 5, 30, 25}, clYellow);
  const TSurface Before = Surface;
  DC.SetROP2(R2_XORPEN);
  DC.SetPen({psSolid, 5, clBtnFace});
  DC.SetBrush({bsClear, clWhite});
  for (int Pass = 0; Pass < 2; ++Pass) {
    DC.MoveTo({12, 0});
    DC.LineTo({12, 30});
    DC.Rectangle({3, 3, 30, 20});
    const TPoint Triangle[] = {{2, 2}, {35, 10}, {8, 28}};
    DC.Polygon(Triangle);
    if (Pass == 0) {
      // Without this check the test would also pass if nothing had been drawn at all.
      EXPECT_NE(Surface, Before);
    }
  }
  EXPECT_EQ(Surface, Before);
}

TEST_F(Primitives, PolygonFillsPixelsWhoseCentresLieInside) {
  DC.SetPen({psClear, 1, clBlack});
  DC.SetBrush({bsSolid, clRed});
  const TPoint Square[] = {{2, 2}, {6, 2}, {6, 5}, {2, 5}};
  DC.Polygon(Square);
  EXPECT_EQ(CountInk(clRed), 4 * 3);
  EXPECT_EQ(At(2, 2), clRed);
  EXPECT_EQ(At(5, 4), clRed);
  // The centre of pixel (6, 4) is at x = 6.5, beyond the right edge at 6, while that of (5, 4) is
  // at 5.5 and inside.
  EXPECT_EQ(At(6, 4), clWhite);
  DC.SetPen({psSolid, 1, clBlack});
  const TPoint Triangle[] = {{10, 10}, {20, 10}, {15, 15}};
  DC.Polygon(Triangle);
  EXPECT_EQ(At(15, 11), clRed);
  EXPECT_EQ(At(10, 10), clBlack);
  EXPECT_EQ(At(15, 15), clBlack);  // every vertex is part of the outline
}

TEST_F(Primitives, ClipRegionLimitsEveryPrimitive) {
  EXPECT_EQ(DC.IntersectClipRect({5, 5, 15, 12}), SIMPLEREGION);
  EXPECT_EQ(DC.ExcludeClipRect({8, 5, 10, 12}), COMPLEXREGION);
  DC.FillRect({0, 0, 40, 30}, clRed);
  EXPECT_EQ(CountInk(clRed), 10 * 7 - 2 * 7);
  EXPECT_EQ(At(7, 6), clRed);
  EXPECT_EQ(At(8, 6), clWhite);
  // The box encloses the whole clip region, so the excluded strip does not show in it.
  EXPECT_EQ(DC.ClipBox(), (TRect{5, 5, 15, 12}));
  // Reading through the context gives clNone for a pixel outside the clip, while At reads the
  // surface itself and finds it white.
  EXPECT_EQ(DC.GetPixel({8, 6}), clNone);
  DC.MoveTo({0, 6});
  DC.LineTo({40, 6});
  EXPECT_EQ(Row(6, clBlack, 4, 16), ".###..#####.");
  DC.SelectClipRgn(nullptr);
  EXPECT_EQ(DC.ClipBox(), (TRect{0, 0, 40, 30}));
  EXPECT_EQ(DC.IntersectClipRect({50, 50, 60, 60}), NULLREGION);
}

TEST_F(Primitives, OriginsMoveLogicalCoordinatesAndTheClipWithThem) {
  DC.SetDeviceOrigin({10, 5});
  DC.SetViewportOrg({-2, -1});
  DC.FillRect({0, 0, 1, 1}, clRed);
  // The two origins add up: logical (0, 0) lands on device (10 - 2, 5 - 1) = (8, 4).
  EXPECT_EQ(At(8, 4), clRed);
  DC.IntersectClipRect({0, 0, 3, 3});
  // The clip is given and reported in logical coordinates. On the device it covers columns 8 to 10
  // and rows 4 to 6, so (10, 6) is its last pixel.
  EXPECT_EQ(DC.ClipBox(), (TRect{0, 0, 3, 3}));
  DC.FillRect({-5, -5, 50, 50}, clBlue);
  EXPECT_EQ(CountInk(clBlue), 9);
  EXPECT_EQ(At(10, 6), clBlue);
  // The visible region of the window manager is in device coordinates.
  DC.SelectClipRgn(nullptr);
  DC.SetVisibleRegion(TRegion(TRect{8, 4, 9, 5}));
  EXPECT_EQ(DC.ClipBox(), (TRect{0, 0, 1, 1}));
}

TEST_F(Primitives, SavedStateComesBackWithTheGuard) {
  DC.SetPen({psSolid, 3, clRed});
  {
    TDCStateGuard Guard(&DC);
    DC.SetPen({psDot, 1, clBlue});
    DC.SetBkMode(TRANSPARENT);
    DC.SetTextColor(clLime);
    DC.IntersectClipRect({0, 0, 2, 2});
    DC.SetViewportOrg({4, 4});
  }
  // The pen goes back to the red one set before the guard, not to the default; the other values
  // were untouched until then and return to their defaults.
  EXPECT_EQ(DC.Pen(), (TPenInfo{psSolid, 3, clRed}));
  EXPECT_EQ(DC.BkMode(), OPAQUE);
  EXPECT_EQ(DC.TextColor(), clBlack);
  EXPECT_EQ(DC.ViewportOrg(), (TPoint{0, 0}));
  EXPECT_EQ(DC.ClipBox(), (TRect{0, 0, 40, 30}));
  // The guard has used up its saved state, so neither an absolute nor a relative level is left to
  // restore.
  EXPECT_THROW(DC.RestoreDC(1), Exception);
  EXPECT_THROW(DC.RestoreDC(-1), Exception);
}

TEST_F(Primitives, InvalidStateIsRejected) {
  // Raster operation codes run from 1 to 16, so 0 and 17 are the nearest values outside the range.
  EXPECT_THROW(DC.SetROP2(0), Exception);
  EXPECT_THROW(DC.SetROP2(17), Exception);
  EXPECT_THROW(DC.SetBkMode(3), Exception);
  EXPECT_THROW(DC.SetPen({psSolid, -1, clBlack}), Exception);
  EXPECT_THROW(CheckDC(nullptr), Exception);
  EXPECT_THROW(TSurface(-1, 5), Exception);
  EXPECT_THROW(TSurface(40000, 1), Exception);
}

TEST_F(Primitives, PenRasterOperationsCombineWithTheDestination) {
  struct TCase {
    int Rop2;
    TColor Dst, Pen, Expected;
  };
  const TCase Cases[] = {
      {R2_COPYPEN, clRed, clBlue, clBlue},
      {R2_XORPEN, 0x0F0F0F, 0xFF00FF, 0xF00FF0},
      {R2_NOTXORPEN, 0x0F0F0F, 0xFF00FF, 0x0FF00F},
      {R2_MASKPEN, 0x0F0F0F, 0xFF00FF, 0x0F000F},
      {R2_MERGEPEN, 0x0F0F0F, 0xFF00FF, 0xFF0FFF},
      {R2_NOT, 0x0F0F0F, clBlack, 0xF0F0F0},
      {R2_BLACK, clRed, clBlue, clBlack},
      {R2_WHITE, clRed, clBlue, clWhite},
      {R2_NOP, clRed, clBlue, clRed},
      {R2_NOTCOPYPEN, clRed, 0x0000FF, 0xFFFF00},
  };
  for (const TCase& C : Cases) {
    // Copy mode is set again so that the operation of the previous case cannot affect the painting
    // of the background.
    DC.SetROP2(R2_COPYPEN);
    DC.FillRect({0, 0, 4, 1}, C.Dst);
    DC.SetROP2(C.Rop2);
    DC.SetPen({psSolid, 1, C.Pen});
    DC.MoveTo({0, 0});
    DC.LineTo({4, 0});
    EXPECT_EQ(At(2, 0), C.Expected) << "R2 " << C.Rop2;
    // The operations combine colour channels only. Even R2_NOT and R2_BLACK must leave the pixel
    // opaque.
    EXPECT_EQ(PixelAlpha(Surface.Pixel(2, 0)), 0xFF);
  }
}

}  // namespace
}  // namespace graphicstest
