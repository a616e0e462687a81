/*
 * Lists the selectable difficulty presets and turns a preset key into a tuned copy of a
 * configuration. The key table and the literals in applyPreset must agree: a key added to the
 * table alone passes isDifficultyKey but leaves the configuration unchanged.
 */
#include "core/game_config.h"

#include <algorithm>

namespace podem {
namespace {

struct PresetFactors {
  double patternTimeScale, speedBase, speedGrowth, reactionBase, reactionFloor, maxChainGrowth;
};

// Multiplies in place, so applying a preset to an already scaled record compounds the factors.
void scale(DifficultyConfig& section, const PresetFactors& f) {
  section.patternTimeScale *= f.patternTimeScale;
  section.speedBase *= f.speedBase;
  section.speedGrowth *= f.speedGrowth;
  section.reactionBase *= f.reactionBase;
  section.reactionFloor *= f.reactionFloor;
  section.maxChainGrowth *= f.maxChainGrowth;
}

}  // namespace

const std::vector<DifficultyPreset>& difficultyPresets() {
  static const std::vector<DifficultyPreset> presets = {
      {"cadet", "SPACE CADET"}, {"pilot", "STAR PILOT"}, {"singularity", "SINGULARITY"}};
  return presets;
}

bool isDifficultyKey(const std::string& key) {
  const auto& presets = difficultyPresets();
  return std::any_of(presets.begin(), presets.end(),
                     [&](const DifficultyPreset& preset) { return key == preset.key; });
}

GameConfig applyPreset(const GameConfig& base, const std::string& presetKey) {
  GameConfig config = base;
  // Factors are positional, in PresetFactors order; with the shipped base, speedBase becomes 0.88
  // × 0.86 = 0.7568 and maxChainGrowth 4 × 0.75 = 3.
  if (presetKey == "cadet") scale(config.difficulty, {1.12, 0.86, 0.76, 1.15, 1.24, 0.75});
  if (presetKey == "singularity") scale(config.difficulty, {0.88, 1.14, 1.16, 0.88, 0.86, 1.25});
  return config;
}

}  // namespace podem
