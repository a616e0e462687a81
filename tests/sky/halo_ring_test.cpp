/*
 * Checks when halo rings exist, how they grow and how they fade on a fixed surface. The count
 * table fixes birth times and lifetime; the later tests follow a ring through haloRings, relying
 * on the oldest one coming first.
 */
#include "sky/halo_ring.h"

#include <gtest/gtest.h>

#include <cmath>

namespace podem {
namespace {

constexpr double kWidth = 620;
constexpr double kHeight = 920;

struct RingCountCase {
  double t;
  std::size_t rings;
};

class HaloRingCountTest : public ::testing::TestWithParam<RingCountCase> {};

TEST_P(HaloRingCountTest, RingsLiveTenSecondsFromThreeSecondsOn) {
  EXPECT_EQ(haloRings(kWidth, kHeight, GetParam().t).size(), GetParam().rings);
}

// Rings begin at 3, 9, 15 and so on and live 10 s. At 100 those from 93 and 99 are alive, while
// the one from 87 is already 13 s old.
INSTANTIATE_TEST_SUITE_P(Table, HaloRingCountTest,
                         ::testing::Values(RingCountCase{-5, 0}, RingCountCase{0, 0}, RingCountCase{2.9, 0},
                                           RingCountCase{3, 1}, RingCountCase{8, 1}, RingCountCase{9, 2},
                                           RingCountCase{12.5, 2}, RingCountCase{100, 2}));

TEST(HaloRings, GrowFastestAtFirstAndFadeInAndOut) {
  const double reach = std::hypot(kWidth, kHeight) * 0.62;
  // These values let the first samples through: -1 skips the growth check, and infinity accepts
  // the first growth measured.
  double lastRadius = -1;
  double lastGrowth = INFINITY;
  for (double age = 0; age <= 10; age += 0.5) {
    // At 3 + age only the first ring is alive until the second begins at 9.
    const auto rings = haloRings(kWidth, kHeight, 3 + age);
    ASSERT_FALSE(rings.empty());
    const HaloRing& ring = rings.front();
    EXPECT_GE(ring.thickness, 3);
    EXPECT_LE(ring.radius, reach + 1e-9);
    EXPECT_GE(ring.alpha, 0);
    EXPECT_LE(ring.alpha, 0.085 + 1e-12);
    if (lastRadius >= 0) {
      const double growth = ring.radius - lastRadius;
      EXPECT_GT(growth, 0);
      EXPECT_LT(growth, lastGrowth);
      lastGrowth = growth;
    }
    lastRadius = ring.radius;
  }
  EXPECT_EQ(haloRings(kWidth, kHeight, 3).front().radius, 0);
  EXPECT_EQ(haloRings(kWidth, kHeight, 3).front().alpha, 0);
  // A ring is still listed at exactly age 10, so front() at 13 is the ring from 3, not the one
  // from 9.
  EXPECT_NEAR(haloRings(kWidth, kHeight, 13).front().radius, reach, 1e-9);
  EXPECT_NEAR(haloRings(kWidth, kHeight, 13).front().alpha, 0, 1e-9);
}

TEST(HaloRings, OldestFirst) {
  const auto rings = haloRings(kWidth, kHeight, 11);
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_GT(rings[0].radius, rings[1].radius);
}

}  // namespace
}  // namespace podem
