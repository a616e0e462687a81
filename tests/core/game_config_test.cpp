#include "core/game_config.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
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

// Each orbit lies further out than the one inside it, with room for the craft between them and
// between the innermost orbit and the centre, so a craft on one orbit never overlaps another.
TEST(GameConfig, OrbitsRiseOutwardWithRoomForTheCraft) {
  const PlayerConfig& player = baseConfig().player;
  const double craft = 2 * player.playerRadius;
  EXPECT_GT(laneRadius(Lane::Inner, player), craft);
  for (std::size_t i = 0; i + 1 < kAllLanes.size(); ++i) {
    EXPECT_GT(laneRadius(kAllLanes[i + 1], player) - laneRadius(kAllLanes[i], player), craft) << i;
  }
}

// The sections every pickup kind reads, by name.
std::vector<std::pair<const char*, const PickupConfig*>> pickupSections(const GameConfig& c) {
  return {{"bonus", &c.bonus}, {"slowmo", &c.slowmo}, {"rush", &c.rush},           {"fire", &c.fire},
          {"warp", &c.warp},   {"bolt", &c.bolt},     {"shield", &c.shield},       {"teleport", &c.teleport},
          {"resonance", &c.resonance}, {"reverse", &c.reverse}, {"drift", &c.drift}};
}

// A pickup starts after the pattern ends and every hazard of a pattern ends at least 0.35 s
// before it does, so a padding below the earliest start plus that gap never reaches a hazard;
// and the bonus, at 3 patterns, is the first kind that can appear.
TEST(GameConfig, PickupsWaitForThePatternAndTheBonusComesFirst) {
  const GameConfig& c = baseConfig();
  for (const auto& [name, section] : pickupSections(c)) {
    EXPECT_GT(section->postPatternDelayMin, 0) << name;
    EXPECT_LE(section->postPatternDelayMin, section->postPatternDelayMax) << name;
    EXPECT_LT(section->hazardPadding, section->postPatternDelayMin + 0.35) << name;
    EXPECT_GT(section->spawnChance, 0) << name;
    EXPECT_LE(section->spawnChance, 1) << name;
    EXPECT_LT(section->missGrace, section->windowDuration) << name;
    if (section != &c.bonus) {
      EXPECT_GT(section->minScore, c.bonus.minScore) << name;
    }
  }
  EXPECT_GT(c.bonus.minScore, 2);
}

// Each timed effect warns of its end within its own length, and a run starts with shield charges
// it may hold.
TEST(GameConfig, EffectsWarnWithinTheirLengthAndShieldsStartWithinTheirLimit) {
  const GameConfig& c = baseConfig();
  const std::vector<std::pair<double, double>> windows = {{c.slowmo.expiringWindow, c.slowmo.duration},
                                                          {c.rush.expiringWindow, c.rush.duration},
                                                          {c.fire.expiringWindow, c.fire.duration},
                                                          {c.bolt.expiringWindow, c.bolt.duration},
                                                          {c.resonance.expiringWindow, c.resonance.duration}};
  for (const auto& [window, duration] : windows) {
    EXPECT_GT(window, 0);
    EXPECT_LT(window, duration);
  }
  EXPECT_GE(c.shield.startingCharges, 0);
  EXPECT_LE(c.shield.startingCharges, c.shield.maxCharges);
}

// Every preset in the menu is a known key, the default is one of them, and an unknown key plays
// the base configuration.
TEST(GameConfig, PresetKeysAreKnownAndAnUnknownOneChangesNothing) {
  for (const DifficultyPreset& preset : difficultyPresets()) EXPECT_TRUE(isDifficultyKey(preset.key));
  EXPECT_TRUE(isDifficultyKey(kDefaultDifficulty));
  EXPECT_FALSE(isDifficultyKey("hard"));
  const DifficultyConfig unknown = applyPreset(baseConfig(), "hard").difficulty;
  const DifficultyConfig pilot = applyPreset(baseConfig(), kDefaultDifficulty).difficulty;
  for (const DifficultyConfig* d : {&unknown, &pilot}) {
    EXPECT_EQ(d->speedBase, baseConfig().difficulty.speedBase);
    EXPECT_EQ(d->reactionFloor, baseConfig().difficulty.reactionFloor);
    EXPECT_EQ(d->patternTimeScale, baseConfig().difficulty.patternTimeScale);
  }
}

}  // namespace
}  // namespace podem
