/*
 * Checks how a hazard's appearance follows the clock, from hidden through spawning and charging to
 * active and expired. The stage comes from the time relative to the hazard's start and end plus
 * the configured durations, and alpha, charge and scatter change with it.
 */
#include "render/arena/hazard_look.h"

#include <gtest/gtest.h>

#include <string>

namespace podem {
namespace {

TEST(HazardLookTest, LifeStagesWithStandardTiming) {
  HazardConfig timing;
  const struct {
    double t;
    std::string state;
    double alpha;
    double charge;
    double scatter;
  } cases[] = {
      {8.0, "hidden", 0, 0, 1},
      {8.85, "spawning", 0.16, 0, 1},
      {9.28, "charging", 0.38, 0.36, 0.64},
      {10.0, "active", 1, 1, 0},
      {11.0, "active", 1, 1, 0},
      {11.11, "expired", 0.5, 1 - 0.55 * 0.5, 0.35 * 0.5},
      {11.5, "expired", 0, 0, 0},
  };
  for (const auto& c : cases) {
    HazardLook look = HazardLook::at(c.t, 10.0, 11.0, timing);
    EXPECT_EQ(look.state, c.state) << c.t;
    EXPECT_NEAR(look.alpha, c.alpha, 1e-9) << c.t;
    EXPECT_NEAR(look.charge, c.charge, 1e-9) << c.t;
    EXPECT_NEAR(look.scatter, c.scatter, 1e-9) << c.t;
  }
}

TEST(HazardLookTest, LongChargeSkipsSpawning) {
  HazardConfig timing;
  timing.telegraphLeadTime = 0.5;
  timing.chargeDuration = 0.8;
  // Charging would begin at 9.2, before the hazard appears at 9.5, so the first visible moment is
  // already charging, with the alpha that stage starts from.
  HazardLook look = HazardLook::at(9.5, 10.0, 11.0, timing);
  EXPECT_EQ(look.state, "charging");
  EXPECT_NEAR(look.alpha, 0.38, 1e-12);
}

TEST(HazardLookTest, ProgressSpansTheVisibleLife) {
  HazardConfig timing;
  EXPECT_DOUBLE_EQ(HazardLook::at(0, 10, 11, timing).progress, 0);
  // Visible life runs from 8.85 to 11.22, which is 2.37 s; outside it progress is clamped to 0 and
  // 1.
  EXPECT_NEAR(HazardLook::at(8.85 + 2.37 / 2, 10, 11, timing).progress, 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(HazardLook::at(20, 10, 11, timing).progress, 1);
}

}  // namespace
}  // namespace podem
