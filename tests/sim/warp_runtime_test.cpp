/*
 * Drives lane bends by absolute time: toggle records a change at a given moment, and intensity and
 * view are then asked for any later time.
 */
#include "sim/warp_runtime.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(WarpRuntime, SecondWarpReversesFromWhereTheBendHadGot) {
  const WarpConfig& config = baseConfig().warp;
  WarpRuntime warp(lanesForOrbitCount(3), {Lane::Far});
  EXPECT_EQ(warp.intensity(Lane::Far, 0, config), 1);
  EXPECT_TRUE(warp.toggle(Lane::Inner, 1, config));
  const double at = warp.intensity(Lane::Inner, 1.2, config);
  EXPECT_NEAR(at, 0.42, 0.01);
  // Toggling back at 1.2 s, mid-rise, must start the fall from about 0.42; starting from 1 would
  // make the bend jump.
  EXPECT_FALSE(warp.toggle(Lane::Inner, 1.2, config));
  EXPECT_NEAR(warp.intensity(Lane::Inner, 1.2, config), at, 1e-12);
  EXPECT_EQ(warp.intensity(Lane::Inner, 2, config), 0);
  const auto view = warp.view(2, config);
  EXPECT_FALSE(view[0].active);
  EXPECT_TRUE(view[2].active);
}

}  // namespace
}  // namespace podem
