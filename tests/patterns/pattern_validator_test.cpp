/*
 * Checks which patterns the validator accepts as solvable, and which reason codes it gives for the
 * rest. Most cases go through judge, which builds a pattern for a preset and score and validates
 * it with the same difficulty. Some pin exact windows and scores, while a sweep covers the library
 * over entry lanes, directions and scores. The last case feeds hand-made hazards in directly,
 * which allows layouts independent of the library.
 */
#include "patterns/pattern_validator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace podem {
namespace {

const LaneList kThree = lanesForOrbitCount(3);

struct Judged {
  PatternInstance pattern;
  ValidationResult result;
};

// One config and one DifficultyState serve both the instance and the validator; mixing scores or
// presets between them would judge the timing against the wrong limits. The pattern is returned
// with the result so that tests can look at its gate times too.
Judged judge(const std::string& id, int score, const std::string& preset = "pilot", Lane entry = Lane::Inner,
             int direction = 1, const LaneList& lanes = kThree) {
  const GameConfig config = applyPreset(baseConfig(), preset);
  const DifficultyState d = difficulty(score, config);
  PatternInstance pattern = instantiatePattern(patternById(id), entry, 0, d, config, lanes);
  const ValidationResult result = PatternValidator(config, lanes).validatePattern(pattern, d, direction);
  return {std::move(pattern), result};
}

TEST(PatternValidator, FirstPatternsAtScoreZero) {
  const Judged first = judge("first_switch", 0);
  EXPECT_TRUE(first.result.solvable);
  EXPECT_EQ(first.result.routeCount, 1);
  // The window runs from the pattern start at 0 to the gate's centre at 1, not to its leading edge
  // at 0.935.
  EXPECT_DOUBLE_EQ(first.result.minWindow, 1.0);
  const Judged stay = judge("stay_put", 0);
  EXPECT_TRUE(stay.result.solvable);
  // Here the window is the whole pattern length, 1.395 s.
  EXPECT_DOUBLE_EQ(stay.result.minWindow, 1.395);
}

TEST(PatternValidator, GauntletAtOneThirtyTwo) {
  const Judged g = judge("gauntlet", 132);
  // A narrow pass: the first gate comes at 0.4751 s against a minimum reaction time of 0.4698 s,
  // about 5 ms to spare. Small changes to either curve can flip this result.
  EXPECT_NEAR(g.pattern.hazards[0].at, 0.4751, 5e-5);
  EXPECT_NEAR(difficulty(132, baseConfig()).minReactionTime, 0.4698, 5e-5);
  EXPECT_TRUE(g.result.solvable) << (g.result.reasons.empty() ? "" : g.result.reasons[0]);
  EXPECT_NEAR(g.result.minWindow, 0.2992, 5e-5);
}

TEST(PatternValidator, CadetFirstPassingScores) {
  struct Case {
    const char* id;
    int firstPassing;
  };
  const std::vector<Case> listed = {
      {"alternator", 39},
      {"long_lane", 30},
      {"early_gate", 70},
      {"double_threat", 70},
      {"fake_rhythm", 97},
      {"staircase", 105},
      {"return_through_middle", 105},
      {"compression", 133},
      {"commitment", 188},
      {"trap_return", 188},
      {"syncopation", 188},
  };
  // Scans upward from the pattern's own minimum score and stops at the first solvable one, so
  // later scores are not examined. A result of -1 means that no score up to 700 passes.
  auto firstPassing = [](const std::string& id) {
    for (int score = patternById(id).minScore; score <= 700; ++score) {
      if (judge(id, score, "cadet").result.solvable) return score;
    }
    return -1;
  };
  for (const auto& c : listed) EXPECT_EQ(firstPassing(c.id), c.firstPassing) << c.id;
  for (const auto& definition : patternLibrary()) {
    const bool isListed =
        std::any_of(listed.begin(), listed.end(), [&](const Case& c) { return definition.id == c.id; });
    if (isListed) continue;
    // Patterns outside the table must pass as soon as their minimum score allows them, except
    // gauntlet, which does not pass at any score tried on cadet.
    const int expected = definition.id == "gauntlet" ? -1 : definition.minScore;
    EXPECT_EQ(firstPassing(definition.id), expected) << definition.id;
  }
}

TEST(PatternValidator, CadetFailureCodes) {
  // Comparing the whole vector demands exactly one reason, so an extra code fails the test as
  // well.
  EXPECT_EQ(judge("long_lane", 22, "cadet").result.reasons,
            (std::vector<std::string>{"REACTION_WINDOW_TOO_SHORT"}));
  EXPECT_EQ(judge("alternator", 28, "cadet").result.reasons, (std::vector<std::string>{"CHAIN_TOO_LONG"}));
  const Judged g = judge("gauntlet", 700, "cadet");
  EXPECT_NEAR(g.pattern.hazards[0].at, 0.5080, 5e-5);
  EXPECT_FALSE(g.result.solvable);
}

TEST(PatternValidator, TwoFailuresKeepCheckOrder) {
  const Judged g = judge("gauntlet", 0);
  EXPECT_FALSE(g.result.solvable);
  EXPECT_EQ(g.result.routeCount, 0);
  // Must stop the test when it fails, since the next lines index both entries. Their order is part
  // of the contract: the chain check reports before the reaction check.
  ASSERT_GE(g.result.reasons.size(), 2u);
  EXPECT_EQ(g.result.reasons[0], "CHAIN_TOO_LONG");
  EXPECT_EQ(g.result.reasons[1], "REACTION_WINDOW_TOO_SHORT");
}

TEST(PatternValidator, DefaultAndSingularitySolveEveryPatternFromItsMinScore) {
  for (const char* preset : {"pilot", "singularity"}) {
    for (const auto& definition : patternLibrary()) {
      for (Lane entry : kThree) {
        for (int direction : {1, -1}) {
          // Steps of 7 keep the sweep over patterns, lanes, directions and presets affordable;
          // scores in between are not tried.
          for (int score = definition.minScore; score <= 700; score += 7) {
            const Judged j = judge(definition.id, score, preset, entry, direction);
            // The streamed message is evaluated only on failure, so reasons[0] is read just for
            // unsolvable results, which are expected to carry at least one reason.
            ASSERT_TRUE(j.result.solvable) << preset << ' ' << definition.id << ' ' << laneName(entry) << ' '
                                           << direction << ' ' << score << ' ' << j.result.reasons[0];
          }
        }
      }
    }
  }
}

// A hand-made pattern: arcs held from the start to 0.5 s on the given lanes.
PatternInstance closedFromStart(const std::vector<Lane>& closed) {
  PatternInstance pattern;
  pattern.id = "test";
  pattern.requiredSequence = {Decision::Wait};
  pattern.entryLane = Lane::Inner;
  pattern.startTime = 0;
  pattern.endTime = 1.5;
  for (Lane lane : closed) {
    Hazard hazard;
    hazard.lane = lane;
    hazard.at = 0;
    hazard.startTime = 0;
    hazard.endTime = 0.5;
    pattern.hazards.push_back(hazard);
  }
  return pattern;
}

TEST(PatternValidator, UnreachableSafeLane) {
  const PatternValidator validator(baseConfig(), kThree);
  const DifficultyState d = difficulty(0, baseConfig());
  // With Inner and Outer closed from time 0, Far is the one open lane, and it counts as out of
  // reach from Inner. The second pattern reopens Outer, and that alone makes it solvable.
  const auto both = validator.validatePattern(closedFromStart({Lane::Inner, Lane::Outer}), d);
  EXPECT_NE(std::find(both.reasons.begin(), both.reasons.end(), "UNREACHABLE_SAFE_LANE"), both.reasons.end());
  const auto one = validator.validatePattern(closedFromStart({Lane::Inner}), d);
  EXPECT_TRUE(one.solvable);
}

}  // namespace
}  // namespace podem
