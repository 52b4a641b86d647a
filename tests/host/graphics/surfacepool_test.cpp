/*
 * Leases surfaces from a TSurfacePool, gives them back, and reads Stats to tell a reused surface
 * from a new allocation. A lease hands its surface back when it is destroyed or assigned over, so
 * the inner braces mark the moment of return, and the counts checked after them depend on it. The
 * last test puts TOffscreenPaint on top of a pool: drawing goes to a leased surface in the
 * target's coordinates and reaches the target when Present is called.
 */
#include <gtest/gtest.h>

#include <utility>

#include "host/graphics/offscreen.h"
#include "host/graphics/surfacepool.h"
#include "pixel_helpers.h"

namespace graphicstest {
namespace {

// Stops at the first pixel that differs; a surface without pixels gives true.
bool AllPixels(const TSurface& S, TPixel P) {
  for (int32_t Y = 0; Y < S.Height(); ++Y) {
    for (int32_t X = 0; X < S.Width(); ++X) {
      if (S.Pixel(X, Y) != P)
        return false;
    }
  }
  return true;
}

TEST(SurfacePool, ARepeatedSizeReusesTheReturnedSurfaceAndStartsItBlackAgain) {
  TSurfacePool Pool;
  // Kept for comparing addresses; it is not read through after the lease has ended.
  const TSurface* First = nullptr;
  {
    TSurfaceLease L = Pool.Lease(200, 800);
    First = L.Get();
    TDeviceContext DC(L.Get());
    // The fill leaves contents that would show in the next lease if the surface were not reset.
    DC.FillRect({0, 0, 200, 800}, clRed);
    EXPECT_EQ(Pool.Stats().Leased, 1u);
  }
  EXPECT_EQ(Pool.Stats().Leased, 0u);
  EXPECT_EQ(Pool.Stats().Idle, 1u);
  for (int Pass = 0; Pass < 3; ++Pass) {
    TSurfaceLease L = Pool.Lease(200, 800);
    EXPECT_EQ(L.Get(), First);
    ASSERT_EQ(L->Width(), 200);
    ASSERT_EQ(L->Height(), 800);
    EXPECT_TRUE(AllPixels(*L, kOpaque));
    // Dirties one pixel, so the next pass proves that the reset happens on each reuse and not just
    // on the first.
    L->SetPixel(5, 5, ColorToPixel(clRed));
  }
  // The lease before the loop made the one allocation; the three passes are the three reuses.
  EXPECT_EQ(Pool.Stats().Allocations, 1u);
  EXPECT_EQ(Pool.Stats().Reuses, 3u);
}

TEST(SurfacePool, ALesseeThatDrawsEverythingMayTakeTheSurfaceAsItWasLeft) {
  TSurfacePool Pool;
  {
    TSurfaceLease Fresh = Pool.Lease(6, 4, TLeaseContents::Any);
    // A newly allocated surface starts as kOpaque even when the lessee accepts anything.
    EXPECT_TRUE(AllPixels(*Fresh, kOpaque));
    TDeviceContext DC(Fresh.Get());
    DC.FillRect({0, 0, 6, 4}, clRed);
  }
  TSurfaceLease Again = Pool.Lease(6, 4, TLeaseContents::Any);
  // Any skips the reset, so the red of the previous lessee is still there. A lessee that leaves
  // pixels undrawn would show them.
  EXPECT_TRUE(AllPixels(*Again, ColorToPixel(clRed)));
  EXPECT_EQ(Pool.Stats().Reuses, 1u);
}

TEST(SurfacePool, EverySizeHasItsOwnSurfaces) {
  TSurfacePool Pool;
  { TSurfaceLease A = Pool.Lease(10, 10); }
  {
    // The same number of pixels in another shape is another size.
    TSurfaceLease B = Pool.Lease(20, 5);
    EXPECT_EQ(B->Width(), 20);
    EXPECT_EQ(B->Height(), 5);
  }
  EXPECT_EQ(Pool.Stats().Allocations, 2u);
  EXPECT_EQ(Pool.Stats().Idle, 2u);
  // Both sizes hold 100 pixels, 10 * 10 and 20 * 5, so a pool that matched by area would have made
  // one allocation instead of two.
  EXPECT_EQ(Pool.Stats().IdlePixels, 200);
  TSurfaceLease C = Pool.Lease(10, 10);
  TSurfaceLease D = Pool.Lease(20, 5);
  EXPECT_EQ(Pool.Stats().Allocations, 2u);
  // A leased surface no longer counts as idle, neither in number nor in pixels.
  EXPECT_EQ(Pool.Stats().Idle, 0u);
  EXPECT_EQ(Pool.Stats().IdlePixels, 0);
}

TEST(SurfacePool, LeasesHeldTogetherHaveDistinctSurfaces) {
  TSurfacePool Pool;
  for (int Pass = 0; Pass < 2; ++Pass) {
    TSurfaceLease Outer = Pool.Lease(30, 20);
    TSurfaceLease Inner = Pool.Lease(30, 20);
    EXPECT_NE(Outer.Get(), Inner.Get());
    Inner->SetPixel(0, 0, ColorToPixel(clRed));
    // Writing through one lease must not show in the other, which checks the pixel storage and not
    // just the addresses.
    EXPECT_EQ(Outer->Pixel(0, 0), kOpaque);
    EXPECT_EQ(Pool.Stats().Leased, 2u);
  }
  // The second pass found both surfaces of the first.
  EXPECT_EQ(Pool.Stats().Allocations, 2u);
  EXPECT_EQ(Pool.Stats().Reuses, 2u);
}

TEST(SurfacePool, IdleSurfacesStayUnderTheLimitOldestGoingFirst) {
  // The limit counts pixels, not surfaces. The three below have 100, 110 and 120.
  TSurfacePool Pool(250);
  {
    TSurfaceLease A = Pool.Lease(10, 10);
    TSurfaceLease B = Pool.Lease(10, 11);
    TSurfaceLease C = Pool.Lease(10, 12);
    // Returned C, then B, then A: C is the oldest and makes room.
  }
  // Locals are destroyed in reverse order. C and B bring the idle total to 230, A would make it
  // 330, so C is dropped and 210 remain.
  EXPECT_EQ(Pool.Stats().Idle, 2u);
  EXPECT_EQ(Pool.Stats().IdlePixels, 210);
  {
    TSurfaceLease A = Pool.Lease(10, 10);
    TSurfaceLease B = Pool.Lease(10, 11);
  }
  // A and B were still idle, so leasing them again allocated nothing.
  EXPECT_EQ(Pool.Stats().Allocations, 3u);
  { TSurfaceLease C = Pool.Lease(10, 12); }
  // C had been dropped, so it needs a fourth allocation.
  EXPECT_EQ(Pool.Stats().Allocations, 4u);
  // A surface larger than the limit is never kept.
  { TSurfaceLease Big = Pool.Lease(20, 20); }
  { TSurfaceLease Big = Pool.Lease(20, 20); }
  // 20 * 20 is 400 pixels, over the limit of 250, so both leases allocate: 4 + 2 is 6.
  EXPECT_EQ(Pool.Stats().Allocations, 6u);
  EXPECT_LE(Pool.Stats().IdlePixels, 250);
}

TEST(SurfacePool, AMovedLeaseReturnsItsSurfaceOnce) {
  TSurfacePool Pool;
  TSurfaceLease A = Pool.Lease(8, 8);
  const TSurface* Surface = A.Get();
  TSurfaceLease B = std::move(A);
  // The moved-from lease must be empty, or the surface would be returned twice when A and B are
  // destroyed.
  EXPECT_EQ(A.Get(), nullptr);
  EXPECT_EQ(B.Get(), Surface);
  EXPECT_EQ(Pool.Stats().Leased, 1u);
  // Moving onto a lease returns the surface it held.
  TSurfaceLease C = Pool.Lease(4, 4);
  // The 4 by 4 surface goes idle while the 8 by 8 one stays leased, now by C.
  C = std::move(B);
  EXPECT_EQ(C.Get(), Surface);
  EXPECT_EQ(Pool.Stats().Leased, 1u);
  EXPECT_EQ(Pool.Stats().Idle, 1u);
  // Assigning an empty lease is a way to return a surface before the end of the scope.
  C = TSurfaceLease();
  EXPECT_EQ(Pool.Stats().Leased, 0u);
  EXPECT_EQ(Pool.Stats().Idle, 2u);
}

TEST(SurfacePool, AnInvalidSizeFailsAndLeasesNothing) {
  TSurfacePool Pool;
  // The last pair is one past the largest side but just one pixel high, so the side fails it and
  // not the area.
  for (auto [W, H] : {std::pair{-1, 10}, std::pair{10, -1}, std::pair{TSurface::kMaxSide + 1, 1}})
    EXPECT_THROW(Pool.Lease(W, H), Exception) << W << " x " << H;
  // A failed lease must leave the counters as they were.
  EXPECT_EQ(Pool.Stats().Leased, 0u);
  EXPECT_EQ(Pool.Stats().Allocations, 0u);
}

class OffscreenPaint : public TPixelTest {};

TEST_F(OffscreenPaint, DrawsInTheTargetsCoordinatesAndCopiesOnlyItsArea) {
  TSurfacePool Pool;
  // The right and bottom edges are exclusive, so the area is 20 by 10, or 200 pixels.
  const TRect Area{5, 4, 25, 14};
  for (int Pass = 0; Pass < 2; ++Pass) {
    Clear();
    // Destroyed at the end of the pass, which returns its surface, so the second pass can take the
    // same one.
    TOffscreenPaint Paint(&DC, Area, Pool);
    // Drawing beyond the area reaches neither the surface nor the target.
    Paint.DC()->FillRect({0, 0, 40, 30}, clBlue);
    Paint.DC()->FillRect({10, 6, 12, 8}, clRed);
    EXPECT_EQ(At(10, 6), clWhite) << "nothing shows before Present";
    Paint.Present();
    // Blue and red together cover exactly the 200 pixels of the area, although the blue fill was
    // larger.
    EXPECT_EQ(CountInk(clBlue) + CountInk(clRed), Area.Width() * Area.Height());
    EXPECT_EQ(Row(6, clRed), std::string(10, '.') + "##" + std::string(28, '.'));
    EXPECT_EQ(At(5, 4), clBlue);
    EXPECT_EQ(At(24, 13), clBlue);
    // Column 25 is the exclusive right edge, and (4, 4) lies just left of the area; (24, 13) is
    // the last pixel inside.
    EXPECT_EQ(At(25, 13), clWhite);
    EXPECT_EQ(At(4, 4), clWhite);
  }
  EXPECT_EQ(Pool.Stats().Allocations, 1u);
  EXPECT_EQ(Pool.Stats().Leased, 0u);
}

}  // namespace
}  // namespace graphicstest
