/*
 * Starts, holds and counts down the effects a craft can carry and checks what they report and
 * change. Effects start from a pickup kind and id, then run down through one of two calls:
 * countDownRealTime for the strikes, advance for resonance. Each test builds its own PowerUps from
 * the shield config, so no effect carries over between them.
 */
#include "sim/power_ups.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

constexpr double kStep = 1.0 / 60.0;

const GameConfig& config() {
  return baseConfig();
}

// Fire and the bolt run out in real time and report the pickup that started them, fire first.
TEST(PowerUps, StrikesExpireInRealTimeNamingTheirPickups) {
  PowerUps powers(config().shield);
  powers.start(PickupKind::Bolt, "a:bolt:1", config());
  powers.start(PickupKind::Fire, "a:fire:1", config());
  std::vector<StrikeExpiry> expired;
  double elapsed = 0;
  // Stops at the first step that reports anything, so the bolt must be the shorter of the two.
  // Summing the steps places its end within one step of the configured duration.
  while (expired.empty()) {
    expired = powers.countDownRealTime(kStep, config());
    elapsed += kStep;
  }
  EXPECT_NEAR(elapsed, config().bolt.duration, kStep);
  ASSERT_EQ(expired.size(), 1u);
  EXPECT_EQ(expired[0].kind, PickupKind::Bolt);
  EXPECT_EQ(expired[0].pickupId, "a:bolt:1");
  EXPECT_FALSE(powers.zapping(config().bolt));
  EXPECT_TRUE(powers.burning());
  EXPECT_FALSE(powers.bolt().activeId);
}

// Fire, the bolt and invulnerability each stop grazes from counting.
TEST(PowerUps, GrazesCountOnlyWhenTheCraftIsTouchable) {
  PowerUps idle(config().shield);
  EXPECT_TRUE(idle.grazesCount(config().bolt));
  for (PickupKind kind : {PickupKind::Fire, PickupKind::Bolt}) {
    PowerUps powers(config().shield);
    powers.start(kind, "p", config());
    EXPECT_FALSE(powers.grazesCount(config().bolt)) << pickupKindName(kind);
  }
  PowerUps shielded(config().shield);
  shielded.absorb(config().shield);
  EXPECT_TRUE(shielded.invulnerable());
  EXPECT_FALSE(shielded.grazesCount(config().bolt));
  EXPECT_EQ(shielded.shield().charges, config().shield.startingCharges - 1);
}

TEST(PowerUps, ResonanceMultipliesGrazesWhileItRings) {
  PowerUps powers(config().shield);
  EXPECT_EQ(powers.grazeMultiplier(config().resonance), 1);
  powers.start(PickupKind::Resonance, "r", config());
  EXPECT_EQ(powers.grazeMultiplier(config().resonance), config().resonance.grazeMultiplier);
  bool expired = false;
  // The cap of 1000 steps, about 16.7 s, makes a resonance that does not end fail the test instead
  // of hanging it.
  for (int i = 0; i < 1000 && !expired; ++i) expired = powers.advance(kStep, config()).resonanceExpired;
  EXPECT_TRUE(expired);
  EXPECT_EQ(powers.grazeMultiplier(config().resonance), 1);
}

// Held effects never run out; rush pays while it runs.
TEST(PowerUps, HeldEffectsStayFull) {
  PowerUps powers(config().shield);
  int paid = 0;
  for (int i = 0; i < 600; ++i) {
    // Renewed before each countdown, so 600 steps (10 s) pass without an expiry.
    powers.hold({"slowmo", "fire", "rush"}, config());
    EXPECT_TRUE(powers.scaleStep(kStep, {}, config()).h > 0);
    EXPECT_TRUE(powers.countDownRealTime(kStep, config()).empty());
    paid += powers.payRush(kStep, config().rush);
  }
  EXPECT_TRUE(powers.slowMotion());
  EXPECT_TRUE(powers.burning());
  EXPECT_GT(paid, 0);
}

}  // namespace
}  // namespace podem
