/*
 * Turns an authored pattern into hazards with absolute times. One scale, derived from the
 * difficulty, stretches or shrinks the authored offsets and durations, while hazard widths and the
 * exit gap keep their size.
 */
#include "patterns/pattern_instance.h"

#include <algorithm>

namespace podem {

double patternTimeScaleFor(const DifficultyState& difficulty) {
  // A normalized difficulty of 0.5 gives 0.92 for the first factor, which never drops below 0.82.
  // The floor of 0.1 on the second keeps the scale positive.
  return std::max(0.82, 1 - 0.16 * difficulty.normalized) * std::max(0.1, difficulty.patternTimeScale);
}

namespace {

Hazard timedHazard(const PatternDefinition& definition, std::size_t index, Lane entryLane, double startTime,
                   double k, const DifficultyState& difficulty, const GameConfig& config,
                   const LaneList& lanes) {
  const HazardStep& step = definition.hazards[index];
  Hazard hazard;
  hazard.id = definition.id + ":" + std::to_string(index);
  hazard.patternId = definition.id;
  hazard.lane = resolveLaneRef(step.lane, entryLane, lanes);
  hazard.laneRef = step.lane;
  hazard.localAt = step.at * k;
  hazard.at = startTime + hazard.localAt;
  hazard.width = step.width.value_or(config.hazards.defaultWidth);
  // A step with a duration starts at its time and runs on from there. Otherwise the width is
  // centred on it: width 0.2 at time 3 covers 2.9 to 3.1.
  if (step.duration) {
    hazard.startTime = hazard.at;
    hazard.endTime = hazard.at + *step.duration * k;
  } else {
    hazard.startTime = hazard.at - hazard.width / 2;
    hazard.endTime = hazard.at + hazard.width / 2;
  }
  // The deadline cannot precede the pattern: with a start of 10, a hazard at 10.5 and a reaction
  // time of 0.8, it is 10, not 9.7.
  hazard.visibleDeadline = std::max(startTime, hazard.at - difficulty.minReactionTime);
  return hazard;
}

}  // namespace

PatternInstance instantiatePattern(const PatternDefinition& definition, Lane entryLane, double startTime,
                                   const DifficultyState& difficulty, const GameConfig& config,
                                   const LaneList& lanes) {
  PatternInstance pattern;
  pattern.id = definition.id;
  pattern.name = definition.name;
  pattern.strain = definition.strain;
  pattern.baseDifficulty = definition.baseDifficulty;
  pattern.requiredSequence = definition.requiredSequence;
  pattern.tags = definition.tags;
  pattern.entryLane = entryLane;
  pattern.startTime = startTime;
  const double k = patternTimeScaleFor(difficulty);
  double latestEnd = startTime;
  for (std::size_t i = 0; i < definition.hazards.size(); ++i) {
    pattern.hazards.push_back(timedHazard(definition, i, entryLane, startTime, k, difficulty, config, lanes));
    // A long early hazard can outlast a later one, so the maximum is kept instead of the last end.
    // Without hazards the pattern lasts just its exit gap.
    latestEnd = std::max(latestEnd, pattern.hazards.back().endTime);
  }
  pattern.endTime = latestEnd + definition.exitGap;
  return pattern;
}

}  // namespace podem
