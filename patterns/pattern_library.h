// The pattern library: the 23 authored hazard patterns as constant data, written against lane
// references (A = entry lane, B = its neighbour, C = the remaining lane) so one definition
// serves every entry lane and both lane counts. The generator picks and times them, the
// validator reads their required answers, and the launch settings accept their ids.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lane.h"

namespace podem {

// One decision of a pattern's answer: "T" switch orbit, "WAIT" hold the orbit through a threat.
enum class Decision { Tap, Wait };

inline constexpr double kDefaultExitGap = 0.35;

struct HazardStep {
  LaneRef lane = LaneRef::A;
  double at = 0;                   // seconds from the pattern start, before time scaling
  std::optional<double> duration;  // held arcs only
  std::optional<double> width;     // short-arc time width; none authored
};

struct PatternDefinition {
  std::string id;
  std::string name;
  int strain = 1;
  double baseDifficulty = 0;
  int minScore = 0;
  std::vector<Decision> requiredSequence;
  std::vector<HazardStep> hazards;
  std::vector<std::string> tags;
  double exitGap = kDefaultExitGap;
};

// Every definition in library order; the order is the generator's candidate order.
const std::vector<PatternDefinition>& patternLibrary();

// Throws std::invalid_argument "Unknown pattern: <id>" for an id not in the library.
const PatternDefinition& patternById(const std::string& id);

const std::vector<std::string>& patternIds();
bool isPatternId(const std::string& id);

// Resolves a reference against the entry lane and the run's lanes; C needs exactly three.
Lane resolveLaneRef(LaneRef ref, Lane entryLane, const LaneList& lanes);

bool usesLaneC(const PatternDefinition& definition);
bool fitsLanes(const PatternDefinition& definition, Lane entryLane, const LaneList& lanes);
bool isEligible(const PatternDefinition& definition, int progressionScore, Lane entryLane,
                const LaneList& lanes);

}  // namespace podem
