/*
 * Checks the geometry and timing by which a hazard hits the craft, is grazed or gets placed on its
 * lane. The tests start from one arc on the inner lane at angle 1 and move the craft, the clock or
 * the lane's motion around it.
 */
#include "sim/hazard_collision.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace podem {
namespace {

const GameConfig& config() {
  return baseConfig();
}

// The default arc reaches 0.1 to each side of angle 1, and strikes from 0.065 s before to 0.065 s
// after its moment at 2.
Hazard innerArc(double angleWidth = 0.2) {
  Hazard hazard;
  hazard.id = "test:0";
  hazard.lane = Lane::Inner;
  hazard.angle = 1;
  hazard.angleWidth = angleWidth;
  hazard.at = 2;
  hazard.startTime = 1.935;
  hazard.endTime = 2.065;
  return hazard;
}

TEST(Hazard, CollisionGeometry) {
  struct Case {
    double angleOffset;
    double radius;
    double time;
    bool hits;
  };
  // Half the arc's width plus 6 units of craft, turned into an angle at radius 64.
  const double edge = 0.1 + 6.0 / 64;  // 0.19375
  // The interval includes both its ends. Across the lane, 11 units off still hit and 12 miss.
  const std::vector<Case> cases = {
      {0, 64, 2, true},       {edge - 1e-9, 64, 2, true}, {edge + 1e-6, 64, 2, false}, {0, 64 + 11, 2, true},
      {0, 64 + 12, 2, false}, {0, 64 - 11, 2, true},      {0, 64, 1.935, true},        {0, 64, 2.065, true},
      {0, 64, 1.93, false},   {0, 64, 2.07, false},
  };
  for (const auto& c : cases) {
    const CraftPosition craft{1 + c.angleOffset, c.radius, 1.5};
    EXPECT_EQ(collides(innerArc(), craft, c.time, config().player), c.hits)
        << c.angleOffset << ' ' << c.radius << ' ' << c.time;
  }
  // Two full turns further is the same place, so angles have to be compared modulo a turn.
  EXPECT_TRUE(onArc(innerArc(), 1 + 4 * std::numbers::pi, config().player));
}

TEST(Hazard, GrazeNeedsGapWindowAndApproach) {
  const Hazard hazard = innerArc();
  // Outside the band but within 30 units, on the arc, inside the interval.
  const auto pass = grazeTest({1, 64 + 11 + 15, 1.5}, hazard, 2, config());
  ASSERT_TRUE(pass.has_value());
  // The gap beyond the band is 15 of 30 units, so closeness is 1 - 15 / 30.
  EXPECT_NEAR(pass->closeness, 0.5, 1e-12);
  EXPECT_EQ(pass->hazardId, "test:0");
  EXPECT_FALSE(grazeTest({1, 64 + 11, 1.5}, hazard, 2, config()).has_value());       // band
  // A gap of exactly 30 is already outside.
  EXPECT_FALSE(grazeTest({1, 64 + 11 + 30, 1.5}, hazard, 2, config()).has_value());  // too far
  EXPECT_FALSE(grazeTest({1, 64 + 20, 1.5}, hazard, 1.8, config()).has_value());     // too early
  // 0.06 s before the interval: closeness limited by time, 1 - 0.06 / 0.12.
  const auto early = grazeTest({1, 64 + 11 + 3, 1.5}, hazard, 1.875, config());
  ASSERT_TRUE(early.has_value());
  // The gap of 3 units alone would give 1 - 3 / 30 = 0.9; the smaller of the two values counts.
  EXPECT_NEAR(early->closeness, 0.5, 1e-9);
  // Angularly short of the arc with no speed: no graze.
  EXPECT_FALSE(grazeTest({0, 64 + 20, 0}, hazard, 2, config()).has_value());
}

TEST(Hazard, GrazePointsRoundHalvesUp) {
  // The table fits 1 + floor(2 * closeness + 0.5) with closeness held to 0..1: 0.25 gives 1 +
  // floor(1.0) = 2, while 0.24 gives 1 + floor(0.98) = 1.
  const std::vector<std::pair<double, int>> cases = {{0, 1},    {0.24, 1}, {0.25, 2}, {0.5, 2}, {0.74, 2},
                                                     {0.75, 3}, {1, 3},    {1.5, 3},  {-1, 1}};
  for (const auto& [closeness, points] : cases) {
    EXPECT_EQ(grazePoints(closeness, config().graze), points) << closeness;
  }
}

TEST(Hazard, PlacementOnStillAndSweepingLanes) {
  struct Case {
    bool sweeping;
    double angle, angleWidth;
  };
  // On a sweeping lane the arc moves towards the craft at the craft's own speed. The distance and
  // the width, 0.13 * 1.364 = 0.1773, therefore both double.
  for (const Case& c : {Case{false, 1.364, 0.1773}, Case{true, 2.728, 0.3546}}) {
    Hazard hazard = innerArc();
    hazard.width = 0.13;
    // Stale visibility values are set first, so the checks below show that placing a hazard resets
    // them.
    hazard.visibleDeadline = 1.0;
    hazard.visibleEmitted = true;
    placeHazard(hazard, 0, 1.364, 1, c.sweeping, config().hazards);
    EXPECT_NEAR(hazard.angle, c.angle, 1e-12);
    EXPECT_NEAR(hazard.angleWidth, c.angleWidth, 5e-5);
    EXPECT_EQ(hazard.angularDrift.has_value(), c.sweeping);
    if (c.sweeping) {
      EXPECT_DOUBLE_EQ(*hazard.angularDrift, -1.364);
    }
    EXPECT_DOUBLE_EQ(hazard.visibleDeadline, 1.935 - 1.15);
    EXPECT_FALSE(hazard.visibleEmitted);
  }
  Hazard narrow = innerArc();
  // 0.01 * 1.364 = 0.01364 is too narrow, so the width is raised to 0.14.
  narrow.width = 0.01;
  placeHazard(narrow, 0, 1.364, 1, false, config().hazards);
  EXPECT_EQ(narrow.angleWidth, 0.14);
}

}  // namespace
}  // namespace podem
