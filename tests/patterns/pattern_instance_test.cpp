/*
 * Checks how a library pattern becomes timed hazards: gate times, widths, lanes, the pattern's end
 * and the time scale behind them. Pattern cases go through atStart, which enters on the inner lane
 * at score 0, so expected times read as unscaled seconds. The last case leaves patterns aside and
 * compares the time scale itself across presets and scores.
 */
#include "patterns/pattern_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace podem {
namespace {

// Built during static initialisation, so lanesForOrbitCount must not depend on dynamically
// initialised globals of another source file.
const LaneList kThree = lanesForOrbitCount(3);

PatternInstance atStart(const std::string& id, double startTime = 0) {
  const GameConfig& config = baseConfig();
  return instantiatePattern(patternById(id), Lane::Inner, startTime, difficulty(0, config), config, kThree);
}

TEST(PatternInstance, FirstSwitchAtTimeZero) {
  const PatternInstance p = atStart("first_switch");
  ASSERT_EQ(p.hazards.size(), 1u);
  const Hazard& h = p.hazards[0];
  EXPECT_EQ(h.id, "first_switch:0");
  EXPECT_EQ(h.patternId, "first_switch");
  EXPECT_EQ(h.lane, Lane::Inner);
  EXPECT_DOUBLE_EQ(h.at, 1);
  // The 0.13 s width is centred on the gate: 1 - 0.065 = 0.935 and 1 + 0.065 = 1.065. The pattern
  // then runs 0.35 s longer, to 1.415.
  EXPECT_DOUBLE_EQ(h.startTime, 0.935);
  EXPECT_DOUBLE_EQ(h.endTime, 1.065);
  EXPECT_DOUBLE_EQ(h.width, 0.13);
  EXPECT_NEAR(h.visibleDeadline, 0.32, 1e-12);
  EXPECT_DOUBLE_EQ(p.endTime, 1.415);
}

TEST(PatternInstance, LengthsAtUnitTimeScale) {
  struct Case {
    const char* id;
    double length;
  };
  const std::vector<Case> cases = {
      {"first_switch", 1.415},   {"stay_put", 1.395},
      {"return", 1.995},         {"alternator", 2.375},
      {"long_lane", 2.135},      {"late_gate", 1.495},
      {"early_gate", 1.495},     {"double_threat", 1.395},
      {"fake_rhythm", 2.675},    {"staircase", 2.335},
      {"compression", 2.215},    {"commitment", 2.395},
      {"trap_return", 2.435},    {"syncopation", 2.875},
      {"gauntlet", 3.015},       {"bridge", 2.415},
      {"middle_gate", 2.295},    {"far_commit", 2.625},
      {"corridor_cut", 2.905},   {"safe_middle", 2.535},
      {"overshoot_bait", 3.345}, {"return_through_middle", 3.715},
      {"trident", 3.775},
  };
  // Makes a pattern added to the library fail here until its length is listed.
  ASSERT_EQ(cases.size(), patternIds().size());
  for (const auto& c : cases) {
    // Starting at 5 instead of 0 shows that the length does not depend on the start time; the
    // tolerance absorbs the rounding of the subtraction.
    const PatternInstance p = atStart(c.id, 5);
    EXPECT_NEAR(p.endTime - p.startTime, c.length, 1e-9) << c.id;
  }
}

TEST(PatternInstance, HeldArcCoversItsDuration) {
  const PatternInstance p = atStart("long_lane");
  // The held arc spans 0.78 s against 0.13 s for the gate after it, and the end still follows the
  // last hazard: 1.785 + 0.35 = 2.135.
  EXPECT_DOUBLE_EQ(p.hazards[0].startTime, 0.66);
  EXPECT_DOUBLE_EQ(p.hazards[0].endTime, 1.44);
  EXPECT_DOUBLE_EQ(p.hazards[1].startTime, 1.655);
  EXPECT_DOUBLE_EQ(p.hazards[1].endTime, 1.785);
  EXPECT_DOUBLE_EQ(p.endTime, 2.135);
}

TEST(PatternInstance, TimeScaleByPreset) {
  struct Case {
    const char* preset;
    double atStart;
    double atCeiling;
  };
  // The preset factor multiplies the score's factor: cadet at 657 is 1.12 * 0.84 = 0.9408,
  // singularity 0.88 * 0.84 = 0.7392.
  for (const Case& c :
       {Case{"pilot", 1, 0.84}, Case{"cadet", 1.12, 0.9408}, Case{"singularity", 0.88, 0.7392}}) {
    const GameConfig config = applyPreset(baseConfig(), c.preset);
    EXPECT_NEAR(patternTimeScaleFor(difficulty(0, config)), c.atStart, 1e-12) << c.preset;
    EXPECT_NEAR(patternTimeScaleFor(difficulty(657, config)), c.atCeiling, 1e-12) << c.preset;
  }
}

}  // namespace
}  // namespace podem
