/*
 * Follows heat through grazes and cooling: a graze raises the multiplier, up to 4, and a long
 * enough pause drops it to 1.
 */
#include "sim/heat.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/game_config.h"

namespace podem {
namespace {

const GameConfig& config() {
  return baseConfig();
}

TEST(Heat, MultiplierClimbsToFourAndCoolsToOne) {
  HeatState heat;
  const std::vector<int> multipliers = {2, 3, 4, 4, 4};
  for (int expected : multipliers) {
    heat = heatUp(heat, config().graze);
    heat = coolHeat(heat, 1.0);
    EXPECT_EQ(heatView(heat, config().graze).multiplier, expected);
  }
  // Cooling for 1 s between grazes kept the heat; 5.5 s without one clears all grazes at once.
  heat = coolHeat(heatUp(heat, config().graze), 5.5);
  EXPECT_EQ(heat.grazes, 0);
  const HeatView cold = heatView(heat, config().graze);
  EXPECT_FALSE(cold.active);
  EXPECT_EQ(cold.multiplier, 1);
  EXPECT_EQ(cold.ratio, 0);
  const HeatView hot = heatView(heatUp({}, config().graze), config().graze);
  EXPECT_TRUE(hot.active);
  EXPECT_EQ(hot.ratio, 1);
}

}  // namespace
}  // namespace podem
