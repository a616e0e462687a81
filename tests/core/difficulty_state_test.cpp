/*
 * Pins the difficulty curve at chosen scores, from the start of a run to its ceiling. One
 * normalized value rises with the score, and speed, reaction time and chain length follow from it,
 * so the tests check both the curve and the exact scores where the derived values change. Presets
 * alter the derived values but not the score at which the curve tops out.
 */
#include "core/difficulty_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

TEST(DifficultyState, DefaultSamplePoints) {
  struct Case {
    int p;
    double normalized, speed, reaction;
    int maxChain;
  };
  const std::vector<Case> cases = {
      {0, 0, 0.88, 0.68, 2},           {10, 0.0999, 0.937, 0.652, 2},    {50, 0.4092, 1.1133, 0.5654, 3},
      {100, 0.651, 1.2511, 0.4977, 4}, {200, 0.8782, 1.3806, 0.4341, 5},
  };
  for (const auto& c : cases) {
    const DifficultyState d = difficulty(c.p, baseConfig());
    EXPECT_NEAR(d.normalized, c.normalized, 5e-5) << c.p;
    EXPECT_NEAR(d.speedMultiplier, c.speed, 5e-4) << c.p;
    EXPECT_NEAR(d.minReactionTime, c.reaction, 5e-4) << c.p;
    EXPECT_EQ(d.maxChain, c.maxChain) << c.p;
  }
  EXPECT_EQ(difficulty(0, baseConfig()).density, 0.35);
}

// Chain length is a whole number that steps up as the curve rises. For pilot it grows by 4 over
// the curve from a base of 2, so it gains one at each quarter: 0.25 is first passed at score 28.
TEST(DifficultyState, MaxChainThresholdsByPreset) {
  struct Case {
    const char* preset;
    std::vector<int> thresholds;  // first score of maxChain 2, 3, 4, ...
  };
  const std::vector<Case> cases = {
      {"cadet", {0, 39, 105, 657}},
      {"pilot", {0, 28, 66, 132, 657}},
      {"singularity", {0, 22, 49, 88, 153, 657}},
  };
  for (const auto& c : cases) {
    const GameConfig config = applyPreset(baseConfig(), c.preset);
    std::vector<int> found;
    // No chain length is -1, so score 0 is recorded as the first threshold.
    int last = -1;
    for (int p = 0; p <= 800; ++p) {
      const int chain = difficulty(p, config).maxChain;
      if (chain != last) found.push_back(p);
      last = chain;
    }
    EXPECT_EQ(found, c.thresholds) << c.preset;
  }
}

TEST(DifficultyState, ReactionFloorReachedAt) {
  struct Case {
    const char* preset;
    double floor;
    int from;
  };
  for (const Case& c :
       {Case{"cadet", 0.5208, 257}, Case{"pilot", 0.42, 251}, Case{"singularity", 0.3612, 179}}) {
    const GameConfig config = applyPreset(baseConfig(), c.preset);
    EXPECT_NEAR(difficulty(c.from, config).minReactionTime, c.floor, 1e-12) << c.preset;
    // One point lower must still be above the floor, which makes the given score the first to
    // reach it.
    EXPECT_GT(difficulty(c.from - 1, config).minReactionTime, c.floor) << c.preset;
  }
}

TEST(DifficultyState, CeilingAndNegativeScores) {
  const DifficultyState at656 = difficulty(656, baseConfig());
  EXPECT_NEAR(at656.normalized, 0.9989975, 1e-7);
  const DifficultyState at657 = difficulty(657, baseConfig());
  // The curve snaps to exactly 1 here; without that the last chain step, which needs the full
  // value, would not come at 657.
  EXPECT_EQ(at657.normalized, 1.0);
  EXPECT_EQ(at657.maxChain, 6);
  EXPECT_EQ(at657.minReactionTime, 0.42);
  EXPECT_NEAR(at657.speedMultiplier, 1.45, 1e-12);
  const DifficultyState later = difficulty(5000, baseConfig());
  EXPECT_EQ(later.speedMultiplier, at657.speedMultiplier);
  EXPECT_EQ(later.score, 5000);
  const DifficultyState negative = difficulty(-3, baseConfig());
  EXPECT_EQ(negative.score, 0);
  EXPECT_EQ(negative.normalized, 0);
}

}  // namespace
}  // namespace podem
