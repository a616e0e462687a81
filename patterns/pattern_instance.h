// PatternInstance: a library pattern turned into timed hazards for one entry lane and start
// time (instantiatePattern). The generator builds it, the validator judges it, and the run
// session keeps it as its current pattern and places its hazards on the orbits.
#pragma once

#include <string>
#include <vector>

#include "core/difficulty_state.h"
#include "core/game_config.h"
#include "core/hazard.h"
#include "patterns/pattern_library.h"

namespace podem {

struct PatternInstance {
  std::string id;
  std::string name;
  int strain = 1;
  double baseDifficulty = 0;
  std::vector<Decision> requiredSequence;
  std::vector<std::string> tags;
  Lane entryLane = Lane::Inner;
  double startTime = 0;
  double endTime = 0;
  std::vector<Hazard> hazards;
};

// The time scale k applied to a pattern's authored timing at this difficulty.
double patternTimeScaleFor(const DifficultyState& difficulty);

// Timing only: angles are the session's to place.
PatternInstance instantiatePattern(const PatternDefinition& definition, Lane entryLane, double startTime,
                                   const DifficultyState& difficulty, const GameConfig& config,
                                   const LaneList& lanes);

}  // namespace podem
