/*
 * Steps a lone craft through lane switches and checks when it arrives, in what order it visits the
 * lanes and what a forced lane does to that order. Each test builds its craft on the inner lane,
 * so the expected lanes and radii start from there. Arrival is counted in fixed steps, which ties
 * the numbers to the step length and the switch time.
 */
#include "sim/player.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

constexpr double kStep = 1.0 / 60.0;

Player craftOn(int orbits, double speed = 1.55) {
  return Player(0, Lane::Inner, lanesForOrbitCount(orbits), speed, baseConfig().player);
}

TEST(Player, ArrivalRegistersInTheThirteenthStep) {
  Player craft = craftOn(3);
  ASSERT_TRUE(craft.switchLane());
  for (int i = 1; i <= 12; ++i) {
    craft.update(kStep);
    EXPECT_TRUE(craft.isSwitching()) << i;
  }
  // Twelve steps add up to 0.2 s, twice the 0.1 s that gives phase 0.5 in the halfway test. The
  // radius is there to within rounding, but arrival shows only in the next step.
  EXPECT_NEAR(craft.radius(), 108, 1e-9);
  EXPECT_FALSE(craft.switchLane());  // refused: still switching
  craft.update(kStep);
  EXPECT_FALSE(craft.isSwitching());
  EXPECT_EQ(craft.lane(), Lane::Outer);
  EXPECT_EQ(craft.radius(), 108);
  EXPECT_TRUE(craft.switchLane());
}

TEST(Player, PendulumOrder) {
  struct Case {
    int orbits;
    std::vector<Lane> visits;
  };
  const std::vector<Case> cases = {
      {3, {Lane::Outer, Lane::Far, Lane::Outer, Lane::Inner, Lane::Outer, Lane::Far}},
      {2, {Lane::Outer, Lane::Inner, Lane::Outer, Lane::Inner}},
  };
  for (const auto& c : cases) {
    Player craft = craftOn(c.orbits);
    for (Lane expected : c.visits) {
      ASSERT_TRUE(craft.switchLane());
      for (int i = 0; i < 13; ++i) craft.update(kStep);
      EXPECT_EQ(craft.lane(), expected);
    }
  }
}

TEST(Player, HalfwayRadiusAndTurn) {
  Player craft = craftOn(3, 1.364);
  craft.switchLane();
  craft.update(0.1);
  EXPECT_EQ(craft.radius(), 86);
  EXPECT_EQ(craft.transitionPhase(), 0.5);
  EXPECT_NEAR(craft.angle(), 0.1364, 1e-12);
  Player turning = craftOn(3, 1.364);
  turning.update(kStep);
  EXPECT_NEAR(turning.angle(), 0.022733, 5e-7);
}

TEST(Player, ForcedLaneResetsDirection) {
  Player craft = craftOn(3);
  craft.switchLane();
  craft.forceLane(Lane::Far);
  EXPECT_FALSE(craft.isSwitching());
  // Forcing a lane sets the direction to 1 even at the far end; the next switch is what turns it
  // to -1.
  EXPECT_EQ(craft.pendulumDirection(), 1);
  EXPECT_EQ(craft.radius(), 152);
  EXPECT_EQ(craft.snapshot().nextLane, Lane::Outer);
  ASSERT_TRUE(craft.switchLane());
  EXPECT_EQ(craft.targetLane(), Lane::Outer);
  EXPECT_EQ(craft.pendulumDirection(), -1);
  EXPECT_EQ(craft.laneAfterArrival(), Lane::Inner);
}

}  // namespace
}  // namespace podem
