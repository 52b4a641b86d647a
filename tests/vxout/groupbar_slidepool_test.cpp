// The slide draws its frames from a pooled off-screen picture: sliding again at a size already
// used allocates no picture.
#include <gtest/gtest.h>

#include "host/graphics/surfacepool.h"
#include "vxout/groupbarfixture.h"

namespace {

using vxtest::GroupBarFixture;

class GroupBarSlidePoolTest : public GroupBarFixture {};

TEST_F(GroupBarSlidePoolTest, RepeatedSlidesReuseTheirPictures) {
  MakeExample();
  const host::TSurfacePool::TStats& Stats = host::SurfacePool().Stats();
  // Down to group 2 and back up: two sizes of picture, since the groups differ in height.
  Bar->SetActiveGroupIndex(2);
  Bar->SetActiveGroupIndex(1);
  size_t Allocations = Stats.Allocations;
  size_t Reuses = Stats.Reuses;
  for (int Round = 0; Round < 3; ++Round) {
    Bar->SetActiveGroupIndex(2);
    Bar->SetActiveGroupIndex(1);
  }
  EXPECT_EQ(Stats.Allocations, Allocations);
  EXPECT_EQ(Stats.Reuses, Reuses + 6);
  EXPECT_EQ(Stats.Leased, 0u);
}

}  // namespace
