/*
 * Checks what collecting each kind of pickup does to a run: score, popups, stars, direction,
 * position and the events reported. RunFixture supplies the run, the config and the outputs, and a
 * PickupCollector applies one finished pickup to them. Event order matters, because the payloads
 * carry the state at that moment.
 */
#include "sim/pickup_collector.h"

#include <gtest/gtest.h>

#include "sim/heat.h"
#include "tests/sim/run_fixture.h"

namespace podem {
namespace {

// Without a scoreValue the pickup carries no pay of its own, as for the teleport and the fire
// below.
Pickup pickupOf(PickupKind kind, Lane lane, std::optional<int> scoreValue = std::nullopt) {
  Pickup pickup;
  pickup.kind = kind;
  pickup.id = std::string("p:") + pickupKindName(kind);
  pickup.lane = lane;
  pickup.angle = 1;
  pickup.collected = true;
  pickup.scoreValue = scoreValue;
  return pickup;
}

// The collector lives for one call, so what a test sees afterwards is held by the run and the
// outputs.
void collect(RunFixture& f, const Pickup& pickup, std::size_t entered = 0) {
  PickupCollector(f.run, f.config, f.outputs()).collect({.pickup = pickup, .collected = true, .entered = entered});
}

// A bonus pays its value times the heat multiplier, and the best score is stored at once.
TEST(PickupCollector, ABonusPaysByHeatAndStoresTheBest) {
  RunFixture f;
  // Two grazes raise the multiplier to 3, so the bonus of 8 pays 24.
  f.run.heat = heatUp(heatUp(f.run.heat, f.config.graze), f.config.graze);
  collect(f, pickupOf(PickupKind::Bonus, Lane::Outer, 8));
  EXPECT_EQ(f.run.score, 24);
  EXPECT_EQ(f.stored(), "24");
  ASSERT_EQ(f.run.scorePopups.size(), 1u);
  EXPECT_EQ(f.run.scorePopups[0].kind, "bonus");
  EXPECT_EQ(f.sink.types(), (std::vector<std::string>{"bonus_collected"}));
}

TEST(PickupCollector, AStarBonusRestoresAStarAfterPaying) {
  RunFixture f;
  Pickup star = pickupOf(PickupKind::Bonus, Lane::Far, 12);
  star.tier = BonusTier::Star;
  collect(f, star);
  // The exact list also fixes the order: the pay is reported before the star.
  EXPECT_EQ(f.sink.types(), (std::vector<std::string>{"bonus_collected", "star_restored"}));
  EXPECT_EQ(f.run.stars.count(), 1);
  ASSERT_TRUE(f.run.stars.latest());
  EXPECT_EQ(f.run.stars.latest()->lane, Lane::Far);
  EXPECT_EQ(f.run.scorePopups[0].kind, "star");
}

// A reverse pays, then flips: its event comes before the flip's.
TEST(PickupCollector, AReverseReportsThenFlips) {
  RunFixture f;
  collect(f, pickupOf(PickupKind::Reverse, Lane::Inner, 8));
  EXPECT_EQ(f.sink.types(), (std::vector<std::string>{"reverse_collected", "direction_flipped"}));
  // The flip's payload already holds the 8 points, which shows that the pay was added before the
  // direction turned.
  EXPECT_EQ(f.sink.last("direction_flipped")->payload["score"], 8);
  EXPECT_EQ(f.run.arena.reverse().direction, -1);
}

// Entered through its second mouth, a teleport throws the craft back to the first.
TEST(PickupCollector, ATeleportThrowsTheCraftToTheOtherMouth) {
  RunFixture f;
  Pickup teleport = pickupOf(PickupKind::Teleport, Lane::Inner);
  teleport.ends = std::array<TeleportMouth, 2>{TeleportMouth{.lane = Lane::Inner, .angle = 0.5},
                                               TeleportMouth{.lane = Lane::Far, .angle = 1.8}};
  // The craft has to stand on Far first; on Inner the lane check below would hold without a
  // teleport.
  f.run.player.forceLane(Lane::Far);
  collect(f, teleport, 1);
  EXPECT_EQ(f.run.player.lane(), Lane::Inner);
  // The angle is taken straight from the mouth, so exact equality holds.
  EXPECT_EQ(f.run.player.angle(), 0.5);
  EXPECT_EQ(f.run.arena.teleportWaveAge(f.config.teleport), 0);
  // This pickup has no scoreValue, so the pay comes from the config.
  EXPECT_EQ(f.run.score, f.config.teleport.scoreValue);
  // The event names the lane the craft left, although the craft is already on Inner.
  EXPECT_EQ(f.sink.last("teleport_used")->payload["fromLane"], "far");
}

TEST(PickupCollector, ATimedPowerUpStartsAtFullLength) {
  RunFixture f;
  collect(f, pickupOf(PickupKind::Fire, Lane::Inner));
  EXPECT_TRUE(f.run.powerUps.burning());
  // The running fire remembers the id of its pickup, built by pickupOf from the kind's name.
  EXPECT_EQ(f.run.powerUps.fire().activeId, "p:fire");
  EXPECT_EQ(f.sink.last("fire_collected")->payload["remaining"], f.config.fire.duration);
  // A timed power-up gives time and no points.
  EXPECT_EQ(f.run.score, 0);
}

}  // namespace
}  // namespace podem
