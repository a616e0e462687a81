/*
 * Checks small curves and ratios at their ends, beyond them and at points worked out by hand.
 */
#include "render/shared/easing.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(EasingTest, ExpiryBlinkDipsThreeTimesDeeperEachTime) {
  EXPECT_DOUBLE_EQ(expiryBlink(0), 1.0);
  EXPECT_DOUBLE_EQ(expiryBlink(-0.5), 1.0);
  EXPECT_NEAR(expiryBlink(0.4), 1.0, 1e-12);  // between dips r returns to 1
  EXPECT_NEAR(expiryBlink(0.2), 1.0 - 0.65 * 0.2, 1e-12);
  EXPECT_NEAR(expiryBlink(0.6), 1.0 - 0.65 * 0.6, 1e-12);
  EXPECT_NEAR(expiryBlink(1.0), 0.35, 1e-12);
  EXPECT_NEAR(expiryBlink(3.0), 0.35, 1e-12);  // clamped to the end of the window
  EXPECT_NEAR(expiryBlink(1.0, 0.28), 0.28, 1e-12);
  EXPECT_LT(expiryBlink(0.6), expiryBlink(0.2));
}

TEST(EasingTest, EasesClampTheirInput) {
  const double cases[][3] = {
      // t, smoothstep, easeOutCubic
      {-1, 0, 0}, {0, 0, 0}, {0.5, 0.5, 0.875}, {1, 1, 1}, {2, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(smoothstep(c[0]), c[1]) << c[0];
    EXPECT_DOUBLE_EQ(easeOutCubic(c[0]), c[2]) << c[0];
  }
}

TEST(EasingTest, RatiosAndGreyOut) {
  // A single item gives 0 instead of dividing 0 by 0.
  EXPECT_DOUBLE_EQ(indexRatio(0, 1), 0.0);
  EXPECT_DOUBLE_EQ(indexRatio(1, 3), 0.5);
  EXPECT_DOUBLE_EQ(indexRatio(2, 3), 1.0);
  EXPECT_DOUBLE_EQ(desaturation(1, 0), 1.0);
  EXPECT_DOUBLE_EQ(desaturation(1, 1), 0.4);
  EXPECT_DOUBLE_EQ(desaturation(2, -1), 1.0);
  EXPECT_DOUBLE_EQ(lerp(8, 26, 0.5), 17.0);
  EXPECT_DOUBLE_EQ(clamp(5, 0, 1), 1.0);
}

}  // namespace
}  // namespace podem
