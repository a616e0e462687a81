/*
 * Follows a shield through one absorbed hit, stepping the runtime for a second and summing the
 * knockback handed out on the way.
 */
#include "sim/shield_runtime.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(ShieldRuntime, AbsorbKnocksBackAndGuardsBriefly) {
  const ShieldConfig& config = baseConfig().shield;
  ShieldRuntime shield = absorbHit(startingShield(config), config);
  EXPECT_EQ(shield.charges, 1);
  double knockback = 0;
  double first = -1;
  for (int i = 0; i < 60; ++i) {
    const ShieldStep step = advanceShield(shield, kStep, config);
    if (first < 0) first = step.knockback;
    knockback += step.knockback;
    shield = step.runtime;
    // Step 25 ends at 0.433 s and step 27 at 0.467 s; step 26 would land on 0.45 s itself, where
    // rounding decides.
    if (i == 25 || i == 27) {
      EXPECT_EQ(isInvulnerable(shield), i == 25);  // 0.45 s lies between the two
    }
  }
  EXPECT_NEAR(knockback, 0.55, 1e-12);
  EXPECT_GT(first, 0.55 / 21 * 2);  // fast at first
  EXPECT_EQ(shieldView(shield, config).knockbackProgress, 1);
  // Four charges is the cap, so collecting another leaves the count unchanged.
  shield.charges = 4;
  EXPECT_EQ(collectShieldCharge(shield, config).charges, 4);
  shield.charges = 1;
  EXPECT_EQ(absorbHit(shield, config).charges, 0);
}

}  // namespace
}  // namespace podem
