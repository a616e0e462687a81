/*
 * Checks how far orbits bend away from plain circles, and how many segments are used to draw them.
 * Plucks and warps are stored per lane and bend one orbit, while resonance belongs to the whole
 * geometry and bends them all. The lanes vector is sized in SetUp because the tests write to its
 * entries by index.
 */
#include "render/arena/ring_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace podem {
namespace {

class RingGeometryTest : public ::testing::Test {
 protected:
  RingGeometry geometry;
  void SetUp() override { geometry.lanes.resize(3); }
};

TEST_F(RingGeometryTest, PluckBendsUntilItsLifeEnds) {
  geometry.lanes[1].pluck = RingPluck{"graze", 10.0, 0.3, 1.0};
  const struct {
    // The pluck begins at 10.0 and lasts about 1.68 s. Outside that life the offset must be
    // exactly 0, so an unbent orbit is a true circle.
    double t;
    bool bent;
  } cases[] = {{9.99, false}, {10.0, true}, {11.0, true}, {11.679, true}, {11.69, false}, {13, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(geometry.orbitIsBent(1, c.t), c.bent) << c.t;
    if (!c.bent) {
      EXPECT_EQ(geometry.warpOffset(0.1, c.t, 2.0, 1), 0.0) << c.t;
    }
  }
  EXPECT_FALSE(geometry.orbitIsBent(0, 10.5));
}

TEST_F(RingGeometryTest, PluckPeaksAtItsAngleWithClampedStrength) {
  geometry.lanes[0].pluck = RingPluck{"graze", 0.0, 1.0, 5.0};  // strength clamps to 1.2
  EXPECT_NEAR(geometry.pluckOffset(1.0, 0.0, 0), 3.0 * 1.2 * 1.35, 1e-12);
  geometry.lanes[0].pluck = RingPluck{"death", 0.0, 1.0, 5.0};  // clamps to 3, age from the death
  // A death pluck takes its age from the death and not from the time passed in, so it stays flat
  // until deathActive is set. After that even time 99 gives the peak, 3 * 3 * 1.35 = 12.15.
  EXPECT_EQ(geometry.pluckOffset(1.0, 0.0, 0), 0.0);
  geometry.deathActive = true;
  EXPECT_NEAR(geometry.pluckOffset(1.0, 99.0, 0), 9.0 * 1.35, 1e-12);
}

TEST_F(RingGeometryTest, WarpAndResonanceBendEveryAffectedOrbit) {
  EXPECT_FALSE(geometry.orbitIsBent(2, 0));
  geometry.lanes[2].warpIntensity = 0.5;
  EXPECT_TRUE(geometry.orbitIsBent(2, 0));
  EXPECT_FALSE(geometry.orbitIsBent(0, 0));
  // The weights 0.5, 0.3 and 0.2 add up to 1, so the wave stays within 3 units either way.
  double expected = 3.0 * (0.5 * std::sin(2 * 0.0 + 0.5 * 1.0 + 0 + 4.6) + 0.3 * std::sin(-0.37 + 1.7 + 4.6) +
                           0.2 * std::sin(0.23 + 4.1 + 4.6));
  EXPECT_NEAR(geometry.warpWave(0.0, 1.0, 2), expected, 1e-12);
  geometry.resonanceIntensity = 2.0;
  EXPECT_TRUE(geometry.orbitIsBent(0, 0));
  EXPECT_NEAR(geometry.resonanceWave(0.0, 0.0, 0), 3.6, 1e-12);
  // The sine of infinity is not a number, so a time that is not finite has to give 0.
  EXPECT_EQ(geometry.resonanceWave(0.0, INFINITY, 0), 0.0);
}

TEST(RingSegmentsTest, CountsFollowTheSweep) {
  // 96 segments make a full turn. A sweep of 0.1 would get about 1.5 and is raised to the minimum
  // of 6, a reversed sweep counts by its size, and two turns get 192 without a cap.
  const struct {
    double from;
    double to;
    int segments;
  } cases[] = {{0, 2 * M_PI, 96}, {0, M_PI, 48},     {0, 0.1, 6},
               {1, 1, 6},         {2 * M_PI, 0, 96}, {0, 4 * M_PI, 192}};
  for (const auto& c : cases) EXPECT_EQ(RingGeometry::segmentCount(c.from, c.to), c.segments) << c.to;
}

}  // namespace
}  // namespace podem
