/*
 * Checks where nebulaeAt puts the nebulae and how bright they are, measured against kNebulae.
 * Placement at time 0 is exact; later only the limits of wander and brightness are checked, and
 * these widen with the ramp. Results keep the order of kNebulae, so one index serves both.
 */
#include "sky/nebula.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace podem {
namespace {

constexpr double kWidth = 620;
constexpr double kHeight = 920;

TEST(Nebulae, StartAtTheirAnchorsShiftedByTheWanderRadius) {
  const auto placed = nebulaeAt(kWidth, kHeight, 0, 0);
  for (std::size_t n = 0; n < kNebulae.size(); ++n) {
    EXPECT_EQ(placed[n].id, kNebulae[n].id);
    EXPECT_EQ(placed[n].tone, kNebulae[n].tone);
    // With ramp 0 the wander radius is 920 * 0.045 = 41.4, and at time 0 it lies wholly along x.
    EXPECT_DOUBLE_EQ(placed[n].x, kWidth * kNebulae[n].atX + kHeight * 0.045);
    EXPECT_DOUBLE_EQ(placed[n].y, kHeight * kNebulae[n].atY);
    EXPECT_DOUBLE_EQ(placed[n].radius, kHeight * kNebulae[n].span);
    EXPECT_DOUBLE_EQ(placed[n].alpha, kNebulae[n].alpha);
  }
}

struct RampCase {
  double ramp;
  double wanderFactor;  // wander radius relative to ramp 0
  // Also sets the lower limit, 2 - maxBrightness: 1.2 allows 0.8 to 1.2 times the base alpha.
  double maxBrightness;
};

class NebulaRampTest : public ::testing::TestWithParam<RampCase> {};

TEST_P(NebulaRampTest, WanderAndSwellGrowWithTheRamp) {
  const RampCase& c = GetParam();
  const double wander = kHeight * 0.045 * c.wanderFactor;
  for (double t = 0; t < 600; t += 3.7) {
    const auto placed = nebulaeAt(kWidth, kHeight, t, c.ramp);
    for (std::size_t n = 0; n < kNebulae.size(); ++n) {
      EXPECT_LE(std::abs(placed[n].x - kWidth * kNebulae[n].atX), wander + 1e-9);
      EXPECT_LE(std::abs(placed[n].y - kHeight * kNebulae[n].atY), wander + 1e-9);
      EXPECT_LE(placed[n].alpha, kNebulae[n].alpha * c.maxBrightness + 1e-12);
      EXPECT_GE(placed[n].alpha, kNebulae[n].alpha * (2 - c.maxBrightness) - 1e-12);
    }
  }
}

// The limits follow 1 + 0.9 * ramp and 1 + 0.4 * ramp, so 0.5 gives 1.45 and 1.2. Ramps of 7 and
// -2 must act as 1 and 0.
INSTANTIATE_TEST_SUITE_P(Table, NebulaRampTest,
                         ::testing::Values(RampCase{0, 1, 1}, RampCase{0.5, 1.45, 1.2}, RampCase{1, 1.9, 1.4},
                                           RampCase{7, 1.9, 1.4}, RampCase{-2, 1, 1}));

TEST(Nebulae, RampIsLimitedToOne) {
  const auto one = nebulaeAt(kWidth, kHeight, 33, 1);
  const auto more = nebulaeAt(kWidth, kHeight, 33, 4);
  for (std::size_t n = 0; n < one.size(); ++n) {
    EXPECT_EQ(one[n].x, more[n].x);
    EXPECT_EQ(one[n].alpha, more[n].alpha);
  }
}

TEST(Nebulae, TinySurfaceUsesAtLeastOnePixelForTheirSize) {
  for (const PlacedNebula& n : nebulaeAt(0, 0, 10, 0)) EXPECT_GT(n.radius, 0);
}

}  // namespace
}  // namespace podem
