/*
 * Checks when the autopilot's reflex asks for a tap, given a hand-built snapshot of a run. During
 * a pattern it reacts to hazards on the craft's lane and the next one; between patterns it heads
 * for a pickup.
 */
#include "sim/autopilot.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

Hazard arcOn(Lane lane, double start, double end) {
  Hazard hazard;
  hazard.lane = lane;
  hazard.startTime = start;
  hazard.endTime = end;
  return hazard;
}

RunSnapshot playingOnInner(std::vector<Hazard> hazards) {
  RunSnapshot s;
  s.state = RunState::Playing;
  // Hazard times in the cases are read against this moment: a start of 1.08 is 0.08 s ahead.
  s.runTime = 1;
  s.player.lane = s.player.targetLane = Lane::Inner;
  s.player.nextLane = Lane::Outer;
  // An engaged pattern, even an empty one, selects the hazard behaviour; the pickup test resets
  // it.
  s.currentPattern = PatternInstance{};
  s.hazards = std::move(hazards);
  return s;
}

TEST(Autopilot, TapsAtTheLastMomentOnlyTowardsAClearLane) {
  struct Case {
    const char* label;
    std::vector<Hazard> hazards;
    bool taps;
  };
  // A strike 0.5 s ahead is left for later and one 0.08 s ahead wants a tap. A strike on Outer 0.2
  // s ahead blocks that tap, but one 0.5 s ahead does not.
  const std::vector<Case> cases = {
      {"nothing ahead", {}, false},
      {"strike far ahead", {arcOn(Lane::Inner, 1.5, 1.6)}, false},
      {"strike imminent", {arcOn(Lane::Inner, 1.08, 1.2)}, true},
      {"already striking", {arcOn(Lane::Inner, 0.95, 1.05)}, true},
      {"other lane closed", {arcOn(Lane::Inner, 1.08, 1.2), arcOn(Lane::Outer, 1.2, 1.3)}, false},
      {"other lane closes later", {arcOn(Lane::Inner, 1.08, 1.2), arcOn(Lane::Outer, 1.5, 1.6)}, true},
      {"past strike", {arcOn(Lane::Inner, 0.5, 0.6)}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reflexWantsTap(playingOnInner(c.hazards), baseConfig()), c.taps) << c.label;
  }
}

// Between patterns the reflex heads for the lane of the pickup that is out.
TEST(Autopilot, ChasesThePickupBetweenPatterns) {
  RunSnapshot s = playingOnInner({});
  s.currentPattern.reset();
  EXPECT_FALSE(reflexWantsTap(s, baseConfig()));
  Pickup bonus;
  // Far is not the next lane, so the tap is wanted although it leads to Outer first.
  bonus.lane = Lane::Far;
  s.bonuses = {bonus};
  EXPECT_TRUE(reflexWantsTap(s, baseConfig()));
  s.player.lane = s.player.targetLane = Lane::Far;
  EXPECT_FALSE(reflexWantsTap(s, baseConfig()));
}

TEST(Autopilot, NeverTapsWhileSwitchingOrNotPlaying) {
  // A strike 0.05 s ahead with Outer clear would want a tap, so only the switching flag, or the
  // paused state below, holds it back.
  RunSnapshot switching = playingOnInner({arcOn(Lane::Inner, 1.05, 1.2)});
  switching.player.isSwitching = true;
  EXPECT_FALSE(reflexWantsTap(switching, baseConfig()));
  RunSnapshot paused = playingOnInner({arcOn(Lane::Inner, 1.05, 1.2)});
  paused.state = RunState::Paused;
  EXPECT_FALSE(reflexWantsTap(paused, baseConfig()));
}

}  // namespace
}  // namespace podem
