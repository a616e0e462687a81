/*
 * Advances one direction flip by hand and reads its view before, halfway through and after.
 */
#include "sim/reverse_runtime.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(ReverseRuntime, StandsStillHalfWayThroughTheFlip) {
  const ReverseConfig& config = baseConfig().reverse;
  ReverseRuntime reverse = flipDirection({});
  EXPECT_EQ(reverseView(reverse, config).speedSign, 1);
  // After 0.18 s the speed sign passes through zero, while the view already counts as reversed and
  // still as flipping.
  reverse = advanceFlip(reverse, 0.18, config);
  const ReverseView half = reverseView(reverse, config);
  EXPECT_NEAR(half.speedSign, 0, 1e-12);
  EXPECT_TRUE(half.flipping && half.reversed);
  reverse = advanceFlip(reverse, 0.5, config);
  EXPECT_EQ(reverseView(reverse, config).speedSign, -1);
  EXPECT_FALSE(reverseView(reverse, config).flipping);
}

}  // namespace
}  // namespace podem
