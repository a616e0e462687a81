/*
 * Restores stars at chosen run times and checks their numbering, how long the latest one animates
 * and how they shift the count of missing stars.
 */
#include "sim/restored_stars.h"

#include <gtest/gtest.h>

#include "sky/sky_count.h"

namespace podem {
namespace {

TEST(RestoredStars, EachRestoreCountsAndItsAnimationEnds) {
  RestoredStars stars;
  EXPECT_FALSE(stars.latest());
  const StarRestore first = stars.restore(Lane::Outer, 1.5, 10);
  EXPECT_EQ(first.index, 0);
  EXPECT_EQ(stars.restore(Lane::Far, 2, 12).index, 1);
  EXPECT_EQ(stars.count(), 2);
  // The argument is a run time, not a step length: the latest restore happened at 12, so its end
  // is counted from 12.
  stars.age(12 + kStarRestoreDuration - 0.01);
  ASSERT_TRUE(stars.latest());
  EXPECT_EQ(stars.latest()->lane, Lane::Far);
  stars.age(12 + kStarRestoreDuration + 0.02);
  EXPECT_FALSE(stars.latest());
}

// Restored stars cancel losses, so the sky empties later.
TEST(RestoredStars, RestoresPutOffTheEmptySky) {
  double empty = 0;
  while (skyCount(empty, 0).alive > 0) empty += 0.25;
  RestoredStars none;
  EXPECT_TRUE(none.skyEmpty(empty));
  EXPECT_GT(none.missing(empty), 0u);
  RestoredStars one;
  one.restore(Lane::Inner, 0, 0);
  EXPECT_FALSE(one.skyEmpty(empty));
  EXPECT_EQ(one.missing(empty), none.missing(empty) - 1);
}

}  // namespace
}  // namespace podem
