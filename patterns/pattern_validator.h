// PatternValidator: judges a freshly instantiated pattern against the current difficulty
// before it is shown — too many taps, too little warning, switches faster than a switch can be
// made, or a stretch where every lane the craft could reach is closed. The generator rejects
// patterns that fail. Built once per run session with the configuration and the run's lanes.
#pragma once

#include <string>
#include <vector>

#include "core/difficulty_state.h"
#include "core/game_config.h"
#include "core/lane.h"
#include "patterns/pattern_instance.h"

namespace podem {

struct ValidationResult {
  bool solvable = true;
  int routeCount = 1;
  double minWindow = 0;
  std::vector<std::string> reasons;  // failed checks, in check order
};

class PatternValidator {
 public:
  PatternValidator(const GameConfig& config, LaneList lanes);

  ValidationResult validatePattern(const PatternInstance& pattern, const DifficultyState& difficulty,
                                   int direction = 1) const;

 private:
  bool hasUnreachableSafeLane(const PatternInstance& pattern, int direction) const;
  std::vector<Lane> reachableLanes(Lane entryLane, int direction, double elapsed) const;

  double transitionDuration_;
  double minExecutionWindow_;
  LaneList lanes_;
};

}  // namespace podem
