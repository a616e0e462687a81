// DifficultyState and the difficulty model: a pure function from the progression score
// (patterns completed this run) and the configuration to the craft's speed, the validator's
// limits and the pattern time scale. Exponential saturation towards a ceiling reached at 657
// patterns with the shipped scale. Header-only: the session and the pattern generator both
// evaluate it.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/game_config.h"

namespace podem {

struct DifficultyState {
  double score = 0;
  double normalized = 0;
  double speedMultiplier = 1;
  double minReactionTime = 0;
  double patternTimeScale = 1;
  int maxChain = 0;
  double density = 0.35;
};

inline DifficultyState difficulty(double progressionScore, const GameConfig& config) {
  const DifficultyConfig& c = config.difficulty;
  DifficultyState state;
  state.score = std::max(0.0, progressionScore);
  const double r = 1 - std::exp(-state.score / c.scoreScale);
  state.normalized = r > 0.999 ? 1.0 : std::clamp(r, 0.0, 1.0);
  state.speedMultiplier = c.speedBase + c.speedGrowth * state.normalized;
  state.minReactionTime =
      state.normalized == 1.0
          ? c.reactionFloor
          : std::max(c.reactionFloor, c.reactionBase - c.reactionReduction * state.normalized);
  state.maxChain = static_cast<int>(std::floor(c.maxChainBase + c.maxChainGrowth * state.normalized));
  state.density = std::clamp(0.35 + 0.45 * state.normalized, 0.35, 0.8);
  state.patternTimeScale = c.patternTimeScale;
  return state;
}

}  // namespace podem
