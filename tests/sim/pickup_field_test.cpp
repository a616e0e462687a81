#include "sim/pickup_field.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

const GameConfig& config() {
  return baseConfig();
}

Player craftAt(Lane lane, double angle) {
  return Player(angle, lane, lanesForOrbitCount(3), 1.55, config().player);
}

Pickup pickupOn(PickupKind kind, Lane lane, double angle) {
  Pickup pickup;
  pickup.kind = kind;
  pickup.id = "p";
  pickup.lane = lane;
  pickup.angle = angle;
  pickup.startTime = 1;
  pickup.endTime = 2;
  return pickup;
}

// Walks the kind once at the run time; what was handed over.
std::vector<PickupResolution> walk(PickupField& field, PickupKind kind, const Player& craft, double runTime) {
  std::vector<PickupResolution> resolved;
  field.resolve(kind, craft, runTime, config(), [&](const PickupResolution& r) { resolved.push_back(r); });
  return resolved;
}

// Before its window nothing happens; on it within the window it is collected; past the grace
// it is missed. Either way it leaves the field.
TEST(PickupField, CollectedOnItMissedAfterTheGrace) {
  const double closes = 2 + config().slowmo.missGrace;
  struct Case {
    Lane craftLane;
    double craftAngle;
    double runTime;
    int handed;
    bool collected;
  };
  const std::vector<Case> cases = {
      {Lane::Outer, 0.5, 0.9, 0, false},             // window not open
      {Lane::Outer, 0.5, closes, 1, true},           // still collectable at the last moment
      {Lane::Outer, 0.5 + 0.51, 1.5, 0, false},      // just outside the angular window
      {Lane::Inner, 0.5, 1.5, 0, false},             // wrong lane
      {Lane::Inner, 0.5, closes + 0.017, 1, false},  // missed
  };
  for (const Case& c : cases) {
    PickupField field;
    field.place(pickupOn(PickupKind::Slowmo, Lane::Outer, 0.5));
    const auto handed = walk(field, PickupKind::Slowmo, craftAt(c.craftLane, c.craftAngle), c.runTime);
    ASSERT_EQ(static_cast<int>(handed.size()), c.handed) << c.runTime;
    EXPECT_EQ(field.anyOut(), c.handed == 0) << c.runTime;
    if (c.handed == 0) continue;
    EXPECT_EQ(handed[0].collected, c.collected) << c.runTime;
    EXPECT_EQ(handed[0].pickup.collected, c.collected);
    EXPECT_EQ(handed[0].pickup.missed, !c.collected);
  }
}

TEST(PickupField, OnlyTheWalkedKindIsResolved) {
  PickupField field;
  field.place(pickupOn(PickupKind::Bonus, Lane::Inner, 0));
  field.place(pickupOn(PickupKind::Fire, Lane::Inner, 0));
  const Player craft = craftAt(Lane::Inner, 0);
  EXPECT_EQ(walk(field, PickupKind::Fire, craft, 1.5).size(), 1u);
  EXPECT_TRUE(field.of(PickupKind::Fire).empty());
  EXPECT_EQ(field.of(PickupKind::Bonus).size(), 1u);
  EXPECT_TRUE(field.anyOut());
  EXPECT_FALSE(field.resolve(PickupKind::Fire, craft, 1.5, config(), [](const PickupResolution&) {}));
}

// A teleport tells which mouth the craft entered.
TEST(PickupField, ATeleportNamesTheMouthEntered) {
  Pickup teleport = pickupOn(PickupKind::Teleport, Lane::Inner, 0);
  teleport.ends = std::array<TeleportMouth, 2>{TeleportMouth{.lane = Lane::Inner, .angle = 0},
                                               TeleportMouth{.lane = Lane::Far, .angle = 1.3}};
  for (std::size_t mouth : {0u, 1u}) {
    PickupField field;
    field.place(teleport);
    const TeleportMouth& at = (*teleport.ends)[mouth];
    const auto handed = walk(field, PickupKind::Teleport, craftAt(at.lane, at.angle), 1.5);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_TRUE(handed[0].collected);
    EXPECT_EQ(handed[0].entered, mouth);
  }
}

// Each pickup is handed over before the next is tested, so a throw by the first counts for the
// second.
TEST(PickupField, TheCraftMayMoveBetweenTwoPickups) {
  PickupField field;
  field.place(pickupOn(PickupKind::Bonus, Lane::Inner, 0));
  field.place(pickupOn(PickupKind::Bonus, Lane::Far, 2));
  Player craft = craftAt(Lane::Inner, 0);
  int handed = 0;
  field.resolve(PickupKind::Bonus, craft, 1.5, config(), [&](const PickupResolution&) {
    ++handed;
    craft.forceLane(Lane::Far);
    craft.setAngle(2);
  });
  EXPECT_EQ(handed, 2);
  EXPECT_FALSE(field.anyOut());
}

}  // namespace
}  // namespace podem
