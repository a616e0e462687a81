#include "sim/hazard_breaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sim/run_fixture.h"

namespace podem {
namespace {

// A hazard striking now on the lane at the angle.
Hazard striking(const std::string& id, Lane lane, double angle) {
  Hazard hazard;
  hazard.id = id;
  hazard.lane = lane;
  hazard.angle = angle;
  hazard.angleWidth = 0.2;
  hazard.startTime = 0;
  hazard.endTime = 10;
  return hazard;
}

// Fire burns before the bolt zaps, and the bolt before a shield charge is spent; with none of
// them the craft is unprotected.
TEST(HazardBreaker, FireThenBoltThenShieldProtect) {
  struct Case {
    std::vector<PickupKind> running;
    int charges;
    const char* event;
  };
  const std::vector<Case> cases = {
      {{PickupKind::Fire, PickupKind::Bolt}, 2, "fire_burned_hazard"},
      {{PickupKind::Bolt}, 2, "bolt_struck_hazard"},
      {{}, 2, "shield_absorbed_hazard"},
      {{}, 0, nullptr},
  };
  for (const Case& c : cases) {
    RunFixture f;
    if (c.charges == 0) f.config.shield.startingCharges = 0;
    f.run = RunProgress(f.config, f.setup, 0);
    for (PickupKind kind : c.running) f.run.powerUps.start(kind, "p", f.config);
    f.run.hazards = {striking("h", Lane::Inner, 0)};
    const bool protectedCraft = HazardBreaker(f.run, f.config, f.outputs()).protect(0);
    EXPECT_EQ(protectedCraft, c.event != nullptr);
    if (!c.event) {
      EXPECT_EQ(f.run.hazards.size(), 1u);
      continue;
    }
    EXPECT_EQ(f.sink.count(c.event), 1) << c.event;
    EXPECT_TRUE(f.run.hazards.empty());
    EXPECT_EQ(f.run.effects.shatters().size(), 1u);
    EXPECT_EQ(f.run.orbitPlucks.size(), 1u);
    EXPECT_EQ(f.run.score, 2);
  }
}

// The bolt's ray destroys striking hazards at the craft's angle on every lane, raising the best
// score in memory only.
TEST(HazardBreaker, TheBoltRayZapsEveryLaneAtTheCraftsAngle) {
  RunFixture f;
  f.run.powerUps.start(PickupKind::Bolt, "b", f.config);
  const double at = f.run.player.angle();
  f.run.hazards = {striking("in", Lane::Inner, at), striking("far", Lane::Far, at),
                   striking("aside", Lane::Outer, at + 1)};
  HazardBreaker(f.run, f.config, f.outputs()).boltSweep();
  ASSERT_EQ(f.run.hazards.size(), 1u);
  EXPECT_EQ(f.run.hazards[0].id, "aside");
  EXPECT_EQ(f.sink.count("bolt_struck_hazard"), 2);
  EXPECT_TRUE(f.run.zappedThisFrame);
  EXPECT_EQ(f.run.score, 4);
  EXPECT_EQ(f.best.value(), 4);
  EXPECT_EQ(f.stored(), "");
}

}  // namespace
}  // namespace podem
