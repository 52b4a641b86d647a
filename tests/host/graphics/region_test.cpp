/*
 * Rectangle helpers and regions are checked as sets of half-open pixels, without any drawing. A
 * region is a list of rectangles that must not overlap, and its pixels rather than its particular
 * rectangles define it, so the tests compare areas, membership and bounds.
 */
#include <gtest/gtest.h>

#include "host/graphics/region.h"

namespace {

using namespace host;

// The sum equals the number of pixels only while no two rectangles overlap, which is why the tests
// pair it with Disjoint.
int64_t Area(const TRegion& R) {
  int64_t A = 0;
  for (const TRect& P : R.Rects())
    A += int64_t{P.Width()} * P.Height();
  return A;
}

bool Disjoint(const TRegion& R) {
  for (size_t I = 0; I < R.Rects().size(); ++I) {
    for (size_t J = I + 1; J < R.Rects().size(); ++J) {
      if (!IsRectEmpty(IntersectRect(R.Rects()[I], R.Rects()[J])))
        return false;
    }
  }
  return true;
}

TEST(Geometry, RectanglesAreHalfOpen) {
  TRect R{2, 3, 5, 7};
  EXPECT_TRUE(PtInRect(R, {2, 3}));
  EXPECT_TRUE(PtInRect(R, {4, 6}));
  EXPECT_FALSE(PtInRect(R, {5, 3}));
  EXPECT_FALSE(PtInRect(R, {2, 7}));
  EXPECT_TRUE(IsRectEmpty({3, 3, 3, 9}));
  EXPECT_TRUE(IsRectEmpty({5, 0, 2, 9}));
  EXPECT_EQ(IntersectRect({0, 0, 4, 4}, {4, 0, 8, 4}), TRect{});
  EXPECT_EQ(UnionRect({}, {1, 1, 2, 2}), (TRect{1, 1, 2, 2}));
}

TEST(Geometry, BoundsEndAtTheEndsOfTheRange) {
  EXPECT_EQ(Bounds(2, 3, 4, 5), (TRect{2, 3, 6, 8}));
  // The sums are held at the ends of the 32-bit range instead of wrapping, so an edge that would
  // pass the end stops on it and the rectangle may become empty.
  EXPECT_EQ(Bounds(INT32_MAX - 10, INT32_MAX, 36, 1),
            (TRect{INT32_MAX - 10, INT32_MAX, INT32_MAX, INT32_MAX}));
  EXPECT_EQ(Bounds(INT32_MIN, INT32_MIN + 1, -5, -2),
            (TRect{INT32_MIN, INT32_MIN + 1, INT32_MIN, INT32_MIN}));
}

TEST(Geometry, SubtractRectOnlyRemovesFullSides) {
  EXPECT_EQ(SubtractRect({0, 0, 10, 10}, {6, -1, 12, 11}), (TRect{0, 0, 6, 10}));
  EXPECT_EQ(SubtractRect({0, 0, 10, 10}, {0, 0, 10, 4}), (TRect{0, 4, 10, 10}));
  // A hole in the middle leaves the rectangle whole.
  EXPECT_EQ(SubtractRect({0, 0, 10, 10}, {3, 3, 6, 6}), (TRect{0, 0, 10, 10}));
}

TEST(Region, SubtractAndUniteKeepDisjointPixels) {
  TRegion R(TRect{0, 0, 10, 10});
  R.Subtract({3, 3, 6, 6});
  EXPECT_EQ(Area(R), 100 - 9);
  EXPECT_TRUE(Disjoint(R));
  EXPECT_FALSE(R.Contains({4, 4}));
  EXPECT_TRUE(R.Contains({2, 4}));
  R.Unite({0, 0, 20, 5});
  EXPECT_TRUE(Disjoint(R));
  // The holed square (91 pixels) and the band (100), sharing 50 - 6 of the band's pixels.
  EXPECT_EQ(Area(R), 91 + 100 - 44);
  EXPECT_TRUE(R.Contains({4, 4}));  // covered again by the new rectangle
  EXPECT_FALSE(R.Contains({4, 5}));
  EXPECT_EQ(R.Bounds(), (TRect{0, 0, 20, 10}));
}

TEST(Region, IntersectAndCompare) {
  // A and B are the same L shape built in different ways, one by cutting a corner out and one by
  // joining two rectangles.
  TRegion A(TRect{0, 0, 10, 10});
  A.Subtract({0, 0, 5, 5});
  TRegion B(TRect{5, 0, 10, 10});
  B.Unite({0, 5, 5, 10});
  EXPECT_TRUE(A.SamePixels(B));
  TRegion C = A;
  C.Intersect(TRegion(TRect{4, 4, 6, 6}));
  // The 2 by 2 window has four pixels, and (4, 4) lies in the corner that was cut away.
  EXPECT_EQ(Area(C), 3);
  C.Intersect(TRect{100, 100, 200, 200});
  EXPECT_TRUE(C.IsEmpty());
  EXPECT_EQ(C.Bounds(), TRect{});
}

}  // namespace
