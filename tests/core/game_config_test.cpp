#include "core/game_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace podem {
namespace {

TEST(GameConfig, PresetsScaleOnlyTheirSixFields) {
  struct Case {
    const char* preset;
    double patternTimeScale, speedBase, speedGrowth, reactionBase, reactionFloor, maxChainGrowth;
  };
  const std::vector<Case> cases = {
      {"pilot", 1, 0.88, 0.57, 0.68, 0.42, 4},
      {"cadet", 1.12, 0.7568, 0.4332, 0.782, 0.5208, 3},
      {"singularity", 0.88, 1.0032, 0.6612, 0.5984, 0.3612, 5},
  };
  for (const auto& c : cases) {
    const DifficultyConfig d = applyPreset(baseConfig(), c.preset).difficulty;
    EXPECT_NEAR(d.patternTimeScale, c.patternTimeScale, 1e-12) << c.preset;
    EXPECT_NEAR(d.speedBase, c.speedBase, 1e-12) << c.preset;
    EXPECT_NEAR(d.speedGrowth, c.speedGrowth, 1e-12) << c.preset;
    EXPECT_NEAR(d.reactionBase, c.reactionBase, 1e-12) << c.preset;
    EXPECT_NEAR(d.reactionFloor, c.reactionFloor, 1e-12) << c.preset;
    EXPECT_NEAR(d.maxChainGrowth, c.maxChainGrowth, 1e-12) << c.preset;
    EXPECT_EQ(d.maxChainBase, 2);
    EXPECT_EQ(d.scoreScale, 95);
    EXPECT_EQ(d.reactionReduction, 0.28);
  }
  EXPECT_EQ(baseConfig().difficulty.maxChainGrowth, 4);
}

TEST(GameConfig, ShippedValuesAndLaneRadii) {
  const GameConfig& c = baseConfig();
  EXPECT_EQ(c.version, "podem-mvp-0.8.0");
  EXPECT_EQ(c.generationSalt, "podem-mvp-0.3.0");
  EXPECT_EQ(laneRadius(Lane::Inner, c.player), 64);
  EXPECT_EQ(laneRadius(Lane::Outer, c.player), 108);
  EXPECT_EQ(laneRadius(Lane::Far, c.player), 152);
  EXPECT_EQ(c.bonus.windowDuration, 1.4);
  EXPECT_EQ(c.bonus.postPatternDelayMin, 0.3);
  EXPECT_EQ(c.rush.hazardPadding, 0.28);
  EXPECT_EQ(c.teleport.hazardPadding, 0.3);
  EXPECT_EQ(c.drift.minScore, 22);
  EXPECT_EQ(c.shield.startingCharges, 2);
  EXPECT_TRUE(isDifficultyKey("cadet"));
  EXPECT_FALSE(isDifficultyKey("hard"));
  ASSERT_EQ(difficultyPresets().size(), 3u);
  EXPECT_STREQ(difficultyPresets()[0].label, "SPACE CADET");
}

}  // namespace
}  // namespace podem
