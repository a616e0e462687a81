/*
 * Checks the lane lists for two and three orbits and the rules for moving between lanes, which
 * take the list in play as an argument.
 */
#include "core/lane.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

TEST(Lane, ListsByOrbitCount) {
  EXPECT_EQ(lanesForOrbitCount(2), (LaneList{Lane::Inner, Lane::Outer}));
  EXPECT_EQ(lanesForOrbitCount(3), (LaneList{Lane::Inner, Lane::Outer, Lane::Far}));
  EXPECT_EQ(laneFromName("far"), Lane::Far);
  EXPECT_FALSE(laneFromName("middle").has_value());
}

TEST(Lane, Rules) {
  const LaneList three = lanesForOrbitCount(3);
  const LaneList two = lanesForOrbitCount(2);
  struct SwitchCase {
    Lane lane;
    int direction;
    LaneList lanes;
    Lane expected;
    int expectedDirection;
  };
  // A step past either end turns back: Far with direction 1 gives Outer and -1. With two lanes
  // Outer is already the end, so the same step from there gives Inner.
  const std::vector<SwitchCase> cases = {
      {Lane::Inner, 1, three, Lane::Outer, 1},  {Lane::Far, 1, three, Lane::Outer, -1},
      {Lane::Inner, -1, three, Lane::Outer, 1}, {Lane::Outer, -1, three, Lane::Inner, -1},
      {Lane::Outer, 1, two, Lane::Inner, -1},
  };
  for (const auto& c : cases) {
    const LaneSwitch s = switchingRule(c.lane, c.direction, c.lanes);
    EXPECT_EQ(s.lane, c.expected) << laneName(c.lane);
    EXPECT_EQ(s.direction, c.expectedDirection) << laneName(c.lane);
  }
  // Cycling wraps from Far round to Inner, whereas the neighbour of an end lane is the one beside
  // it.
  EXPECT_EQ(nextLaneCyclic(Lane::Far, three), Lane::Inner);
  EXPECT_EQ(neighbourLane(Lane::Far, three), Lane::Outer);
  EXPECT_EQ(neighbourLane(Lane::Inner, two), Lane::Outer);
  EXPECT_EQ(laneByNumber(3, three), Lane::Far);
  // Numbers count from 1, and one beyond the list in play yields no value.
  EXPECT_FALSE(laneByNumber(3, two).has_value());
  EXPECT_FALSE(laneByNumber(0, three).has_value());
}

}  // namespace
}  // namespace podem
