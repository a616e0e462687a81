/*
 * Checks how pickups are chosen and built after a pattern, and when they can be touched.
 * SpawnArbiter decides whether a pickup comes and of which kind, and buildPickup draws its lane,
 * time and angle from a seeded source. The fixture's context describes the run to both, and the
 * tests change single fields of it. Fixed seeds make the outcomes repeatable.
 */
#include "sim/pickup_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/angles.h"
#include "sim/spawn_arbiter.h"

namespace podem {
namespace {

class PickupBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pattern.id = "return";
    pattern.endTime = 10;
    // The context points at the fixture's own members, so a later change to pattern or config
    // reaches the builder without setting the pointer again.
    context.pattern = &pattern;
    context.lanes = &lanes;
    context.entryLane = Lane::Inner;
    context.reachableLane = Lane::Outer;
    context.nextLane = Lane::Outer;
    context.progressionScore = 30;
    context.shieldCharges = 2;
    context.craftAngle = 1;
    context.angularSpeed = 1.5;
    context.now = 10;
    context.config = &config;
  }
  // The first pickup of this kind that some seed yields (forced config: always offered).
  Pickup firstBuilt(PickupKind kind) {
    config = forcedPickupConfig(baseConfig(), kind);
    SeededRng source("builder");
    auto pickup = buildPickup(kind, context, source);
    EXPECT_TRUE(pickup.has_value());
    // The expectation above does not stop the test, so an empty result becomes a default pickup
    // instead of being dereferenced.
    return pickup.value_or(Pickup{});
  }

  LaneList lanes = lanesForOrbitCount(3);
  PatternInstance pattern;
  GameConfig config = baseConfig();
  SpawnContext context;
};

// Two hundred seeds per score make it unlikely that a kind offered too early slips through. At 3
// and 4 a seed may yield nothing, so only the kind of what does come is checked.
TEST_F(PickupBuilderTest, NothingBeforeScoreThreeAndOnlyBonusesAtThreeAndFour) {
  for (int score = 1; score <= 4; ++score) {
    context.progressionScore = score;
    for (int seed = 0; seed < 200; ++seed) {
      SpawnArbiter arbiter("seed-" + std::to_string(seed), "salt", std::nullopt);
      const auto pickup = arbiter.spawn(context);
      if (score < 3) {
        EXPECT_FALSE(pickup.has_value()) << score;
      } else if (pickup) {
        EXPECT_EQ(pickup->kind, PickupKind::Bonus) << score;
      }
    }
  }
}

TEST_F(PickupBuilderTest, FullShieldStockDrawsNothing) {
  context.shieldCharges = config.shield.maxCharges;
  SeededRng source("shield");
  // Comparing the source's state shows whether a random number was drawn. A refusal for a full
  // stock has to come before the first draw, or later results from the same source would shift.
  const auto before = source.state();
  EXPECT_FALSE(buildPickup(PickupKind::Shield, context, source).has_value());
  EXPECT_EQ(source.state(), before);
  context.shieldCharges = 3;
  buildPickup(PickupKind::Shield, context, source);
  EXPECT_NE(source.state(), before);
}

TEST_F(PickupBuilderTest, ArbiterPicksByWeight) {
  // The roll is a share of the total weight 0.32 + 0.49 = 0.81. A roll of 0.395 lands at 0.31995,
  // still within the shield's 0.32; 0.3951 lands at 0.32003 and goes to the bonus.
  const std::vector<std::pair<double, PickupKind>> candidates = {{0.32, PickupKind::Shield},
                                                                 {0.49, PickupKind::Bonus}};
  EXPECT_EQ(chooseWeighted(candidates, 0.39), PickupKind::Shield);
  EXPECT_EQ(chooseWeighted(candidates, 0.395), PickupKind::Shield);  // 0.32 / 0.81 = 0.39506
  EXPECT_EQ(chooseWeighted(candidates, 0.3951), PickupKind::Bonus);
  EXPECT_EQ(chooseWeighted(candidates, 0.9), PickupKind::Bonus);
}

TEST_F(PickupBuilderTest, StarChanceFollowsMissingStars) {
  struct Case {
    int missing;
    bool someStars;
    bool allStars;
  };
  // With no star missing none is offered, with one missing about 40 in 100 bonuses are stars, and
  // with three missing all are.
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{3, true, true}}) {
    context.missingStars = c.missing;
    config = forcedPickupConfig(baseConfig(), PickupKind::Bonus);
    int stars = 0;
    // One source runs through all 400 draws; a new one inside the loop would repeat the same
    // bonus.
    SeededRng source("tiers");
    for (int i = 0; i < 400; ++i) {
      const auto bonus = buildPickup(PickupKind::Bonus, context, source);
      ASSERT_TRUE(bonus.has_value());
      stars += bonus->tier == BonusTier::Star ? 1 : 0;
    }
    EXPECT_EQ(stars > 0, c.someStars) << c.missing;
    EXPECT_EQ(stars == 400, c.allStars) << c.missing;
    if (c.missing == 1) {
      // For 400 draws at 0.4 the standard deviation is about 0.025, so 0.08 leaves room for more
      // than three of them.
      EXPECT_NEAR(stars / 400.0, 0.4, 0.08);
    }
  }
}

TEST_F(PickupBuilderTest, BonusTiersPlaceAndPay) {
  config = forcedPickupConfig(baseConfig(), PickupKind::Bonus);
  SeededRng source("lanes");
  for (int i = 0; i < 300; ++i) {
    const auto bonus = buildPickup(PickupKind::Bonus, context, source);
    ASSERT_TRUE(bonus.has_value());
    // A bonus off the entry lane opens 0.7 s later to leave time for the switch. Taking that off
    // puts both cases in the same range: on Outer, a start at 11.1 gives 11.1 - 10 - 0.7 = 0.4.
    const double delay = bonus->startTime - pattern.endTime - (bonus->lane == Lane::Inner ? 0 : 0.7);
    EXPECT_GE(delay, 0.3);
    EXPECT_LE(delay, 0.58);
    EXPECT_NEAR(bonus->endTime - bonus->startTime, 1.4, 1e-12);
    const int expected[] = {3, 8, 12};
    // The tier's enum value is the index, so this list depends on the order of BonusTier.
    EXPECT_EQ(bonus->scoreValue, expected[static_cast<int>(bonus->tier)]);
    if (bonus->tier != BonusTier::Standard) {
      EXPECT_EQ(bonus->lane, Lane::Outer);
    }
  }
  context.forceRichBonus = true;
  EXPECT_EQ(buildPickup(PickupKind::Bonus, context, source)->tier, BonusTier::Rich);
  // The rich flag is still set here, so this also shows that a forced star goes before a forced
  // rich bonus.
  context.forceStarBonus = true;
  EXPECT_EQ(buildPickup(PickupKind::Bonus, context, source)->tier, BonusTier::Star);
}

TEST_F(PickupBuilderTest, IdAngleAndHazardPadding) {
  const Pickup fire = firstBuilt(PickupKind::Fire);
  // The id carries the start time in whole milliseconds, with halves rounded up.
  const auto ms = static_cast<long long>(std::floor(fire.startTime * 1000 + 0.5));
  EXPECT_EQ(fire.id, "return:fire:" + std::to_string(ms));
  // The pickup lies where the craft will be when the window opens: from angle 1 at time 10, a
  // start at 10.4 gives 1 + 1.5 * 0.4 = 1.6.
  EXPECT_NEAR(fire.angle, normalizeAngle(1 + 1.5 * (fire.startTime - 10)), 1e-12);
  // A hazard reaching into the padded window (touching counts) on its lane stops it.
  Hazard hazard;
  hazard.lane = fire.lane;
  hazard.startTime = 0;
  hazard.endTime = fire.startTime - config.fire.hazardPadding;
  pattern.hazards = {hazard};
  // The same seed as in firstBuilt repeats the draws that gave the fire pickup, so the added
  // hazard is what stops it.
  SeededRng source("builder");
  EXPECT_FALSE(buildPickup(PickupKind::Fire, context, source).has_value());
}

TEST_F(PickupBuilderTest, TeleportMouthsFollowTheDirectionOfTravel) {
  for (double omega : {1.5, -1.5}) {
    context.angularSpeed = omega;
    const Pickup teleport = firstBuilt(PickupKind::Teleport);
    ASSERT_TRUE(teleport.ends.has_value());
    const auto& ends = *teleport.ends;
    EXPECT_EQ(ends[0].lane, Lane::Inner);
    EXPECT_NE(ends[1].lane, Lane::Inner);
    EXPECT_NEAR(ends[0].angle, normalizeAngle(1 + omega * (teleport.startTime - 10)), 1e-12);
    // The second mouth lies 1.3 further on in the direction of travel, so the sign follows omega.
    const double skip = omega > 0 ? 1.3 : -1.3;
    EXPECT_NEAR(ends[1].angle, normalizeAngle(ends[0].angle + skip), 1e-12);
  }
}

TEST_F(PickupBuilderTest, ForcedKindLeavesTheArbiterSourceAlone) {
  config = forcedPickupConfig(baseConfig(), PickupKind::Teleport);
  EXPECT_EQ(config.shield.startingCharges, 2);
  // A forced shield starts the run without charges, since a full stock would keep it from being
  // built.
  EXPECT_EQ(forcedPickupConfig(baseConfig(), PickupKind::Shield).shield.startingCharges, 0);
  SpawnArbiter arbiter("seed", "salt", PickupKind::Teleport);
  // A score of 0 is below the threshold of 3, so these pickups come only because the kind is
  // forced.
  context.progressionScore = 0;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(arbiter.spawn(context)->kind, PickupKind::Teleport);
  EXPECT_EQ(forcedPickupKind(std::nullopt, true, false), PickupKind::Bonus);
  // A kind given by name goes before the flag that would force a bonus.
  EXPECT_EQ(forcedPickupKind(std::string("drift"), true, false), PickupKind::Drift);
  EXPECT_FALSE(forcedPickupKind(std::nullopt, false, false).has_value());
}

// The window closes at endTime + missGrace: collectable at that very time, missed after.
TEST(PickupWindow, OpensAtStartAndClosesAfterTheGrace) {
  const GameConfig& config = baseConfig();
  Pickup bonus;
  bonus.startTime = 5;
  bonus.endTime = 6.4;
  bonus.lane = Lane::Outer;
  bonus.angle = 1;
  struct Case {
    double t;
    bool open;
    bool passed;
  };
  // Before its start a window is neither open nor passed. One frame at 60 per second after 6.6 it
  // has passed.
  for (const Case& c : {Case{4.99, false, false}, Case{5, true, false}, Case{6.6, true, false},
                        Case{6.6 + 1.0 / 60, false, true}}) {
    EXPECT_EQ(windowOpen(bonus, c.t, config), c.open) << c.t;
    EXPECT_EQ(windowPassed(bonus, c.t, config), c.passed) << c.t;
  }
  // A standard bonus is touched up to 0.45 from its angle, and only on its own lane.
  EXPECT_TRUE(touchedAt(bonus, Lane::Outer, 1.45, config).has_value());
  EXPECT_FALSE(touchedAt(bonus, Lane::Outer, 1.46, config).has_value());
  EXPECT_FALSE(touchedAt(bonus, Lane::Inner, 1, config).has_value());
  bonus.tier = BonusTier::Rich;
  // A rich bonus has a narrower reach: 0.25 away is a miss, although a standard one would be
  // touched.
  EXPECT_FALSE(touchedAt(bonus, Lane::Outer, 1.25, config).has_value());
  Pickup teleport;
  teleport.kind = PickupKind::Teleport;
  teleport.ends = std::array<TeleportMouth, 2>{TeleportMouth{Lane::Inner, 1}, TeleportMouth{Lane::Far, 2.3}};
  // For a teleport the result is the index of the touched mouth, which decides where the craft
  // comes out. 2.5 is 0.2 from the second mouth, 0.6 is 0.4 from the first.
  EXPECT_EQ(touchedAt(teleport, Lane::Far, 2.5, config), 1u);
  EXPECT_EQ(touchedAt(teleport, Lane::Inner, 0.6, config), 0u);
}

}  // namespace
}  // namespace podem
