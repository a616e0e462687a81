/*
 * Holds the authored hazard patterns as one constant table and answers lookups on it. The table is
 * built on first use and the id list is derived from it, so both share one content and one order.
 * Lane references stay symbolic in the table and become real lanes only when a caller supplies an
 * entry lane and a lane list. The eligibility tests read the same symbolic references, so a caller
 * can filter by lanes and score before resolving anything.
 */
#include "patterns/pattern_library.h"

#include <algorithm>
#include <stdexcept>

namespace podem {
namespace {

constexpr LaneRef A = LaneRef::A;
constexpr LaneRef B = LaneRef::B;
constexpr LaneRef C = LaneRef::C;
constexpr Decision T = Decision::Tap;
constexpr Decision W = Decision::Wait;

// A step whose duration stays empty, which is what tells it apart from a held one. Width is left
// empty here and in hold, so no table row sets it.
HazardStep arc(LaneRef lane, double at) {
  return {lane, at, std::nullopt, std::nullopt};
}
HazardStep hold(LaneRef lane, double at, double duration) {
  return {lane, at, duration, std::nullopt};
}

// Each row is filled by position in PatternDefinition's field order: id, name, strain,
// baseDifficulty, minScore, requiredSequence, hazards, tags, exitGap. Reordering or inserting
// fields there shifts the values here. A row that stops after its tags keeps the default exit gap;
// the rows from "bridge" on give their own. Decisions and hazards need not match in number:
// "long_lane" has three decisions, T, W, T, for two hazards. Ids must stay unique, because
// patternById returns the first match.
std::vector<PatternDefinition> buildLibrary() {
  return {
      {"first_switch", "First Switch", 1, 0.05, 0, {T}, {arc(A, 1)}, {"reaction"}},
      {"stay_put", "Stay Put", 1, 0.08, 0, {W}, {arc(B, 0.98)}, {"reaction"}},
      {"return", "Return", 2, 0.16, 2, {T, T}, {arc(A, 0.82), arc(B, 1.58)}, {"rhythm"}},
      {"alternator",
       "Alternator",
       2,
       0.24,
       28,
       {T, T, T},
       {arc(A, 0.68), arc(B, 1.32), arc(A, 1.96)},
       {"rhythm"}},
      {"long_lane",
       "Long Lane",
       2,
       0.28,
       22,
       {T, W, T},
       {hold(A, 0.66, 0.78), arc(B, 1.72)},
       {"hold", "planning"}},
      {"late_gate", "Late Gate", 2, 0.3, 8, {W, T}, {arc(B, 0.44), arc(A, 1.08)}, {"planning", "fake"}},
      {"early_gate",
       "Early Gate",
       3,
       0.42,
       45,
       {T, T},
       {arc(A, 0.62), arc(B, 1.08)},
       {"planning", "reaction"}},
      {"double_threat", "Double Threat", 3, 0.48, 50, {T, T}, {arc(A, 0.62), arc(B, 0.98)}, {"reaction"}},
      {"fake_rhythm",
       "Fake Rhythm",
       3,
       0.54,
       58,
       {T, T, W, T},
       {arc(A, 0.6), arc(B, 1.12), arc(B, 1.64), arc(A, 2.26)},
       {"rhythm", "fake"}},
      {"staircase",
       "Staircase",
       4,
       0.58,
       70,
       {T, T, T, T},
       {arc(A, 0.6), arc(B, 1.04), arc(A, 1.48), arc(B, 1.92)},
       {"rhythm", "planning"}},
      {"compression",
       "Compression",
       4,
       0.68,
       88,
       {T, T, T, T},
       {arc(A, 0.58), arc(B, 1.06), arc(A, 1.46), arc(B, 1.8)},
       {"rhythm", "planning"}},
      {"commitment",
       "Commitment",
       4,
       0.7,
       95,
       {T, W, T},
       {hold(A, 0.56, 1.12), arc(B, 1.98)},
       {"hold", "planning"}},
      {"trap_return",
       "Trap Return",
       5,
       0.78,
       100,
       {T, T, W, T},
       {arc(A, 0.56), arc(B, 1.04), arc(A, 1.46), arc(B, 2.02)},
       {"fake", "planning"}},
      {"syncopation",
       "Syncopation",
       5,
       0.84,
       108,
       {T, T, W, T, T},
       {arc(A, 0.56), arc(B, 0.94), arc(B, 1.36), arc(A, 2.04), arc(B, 2.46)},
       {"rhythm", "fake", "planning"}},
      {"gauntlet",
       "Gauntlet",
       6,
       0.94,
       132,
       {T, T, T, W, T, T},
       {arc(A, 0.54), arc(B, 0.88), arc(A, 1.22), hold(A, 1.58, 0.54), arc(B, 2.24), arc(A, 2.6)},
       {"reaction", "hold", "fake", "planning"}},
      {"bridge",
       "Bridge",
       3,
       0.34,
       16,
       {T, T},
       {arc(A, 0.88), arc(B, 1.34), arc(C, 1.9)},
       {"planning", "rhythm"},
       0.45},
      {"middle_gate",
       "Middle Gate",
       3,
       0.38,
       24,
       {W, T, T},
       {hold(B, 0.64, 0.3), arc(A, 1.18), arc(C, 1.78)},
       {"planning", "fake"},
       0.45},
      {"far_commit",
       "Far Commit",
       4,
       0.46,
       36,
       {T, W, T},
       {hold(A, 0.78, 0.94), hold(B, 1.34, 0.34), arc(C, 2.06)},
       {"hold", "planning"},
       0.5},
      {"corridor_cut",
       "Corridor Cut",
       4,
       0.6,
       81,
       {T, W, T},
       {arc(A, 0.74), hold(B, 1.1, 0.62), arc(C, 1.92), arc(A, 2.34)},
       {"hold", "planning"},
       0.5},
      {"safe_middle",
       "Safe Middle",
       3,
       0.42,
       30,
       {T, W},
       {arc(A, 0.86), arc(C, 1.42), arc(A, 2.02)},
       {"hold", "planning"},
       0.45},
      {"overshoot_bait",
       "Overshoot Bait",
       4,
       0.66,
       81,
       {T, T, W, T},
       {arc(A, 0.78), arc(B, 1.18), arc(A, 1.74), arc(C, 2.34), arc(B, 2.78)},
       {"rhythm", "fake", "planning"},
       0.5},
      {"return_through_middle",
       "Return Through Middle",
       5,
       0.72,
       90,
       {T, T, W, T, T},
       {arc(A, 0.8), arc(B, 1.26), hold(C, 1.88, 0.5), arc(B, 2.6), arc(A, 3.1)},
       {"hold", "planning", "rhythm"},
       0.55},
      {"trident",
       "Trident",
       6,
       0.88,
       112,
       {T, T, T, W, T},
       {hold(A, 0.74, 0.56), hold(B, 1.12, 0.56), hold(C, 1.5, 0.56), arc(A, 2.18), arc(C, 2.62),
        arc(B, 3.06)},
       {"reaction", "hold", "planning"},
       0.65},
  };
}

// Goes through patternLibrary() rather than buildLibrary(), so the ids come from the shared table
// and the table is built here if nothing has asked for it yet.
std::vector<std::string> buildIds() {
  std::vector<std::string> ids;
  for (const auto& definition : patternLibrary()) ids.push_back(definition.id);
  return ids;
}

}  // namespace

const std::vector<PatternDefinition>& patternLibrary() {
  // A function-local static is initialised once, on the first call, even when several threads call
  // together. References to the table and its rows stay valid until static objects are destroyed
  // at exit.
  static const std::vector<PatternDefinition> library = buildLibrary();
  return library;
}

const std::vector<std::string>& patternIds() {
  static const std::vector<std::string> ids = buildIds();
  return ids;
}

// Scans the table in order and returns a reference into it, not a copy. An unknown id ends in an
// exception, so a caller unsure of an id can ask isPatternId first.
const PatternDefinition& patternById(const std::string& id) {
  for (const auto& definition : patternLibrary()) {
    if (definition.id == id) return definition;
  }
  throw std::invalid_argument("Unknown pattern: " + id);
}

bool isPatternId(const std::string& id) {
  const auto& ids = patternIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Works by elimination: A is answered without looking at the lane list, B is whatever
// neighbourLane gives, and C is the first listed lane that is neither. With three distinct lanes,
// the entry lane second and its neighbour third, C is the first.
Lane resolveLaneRef(LaneRef ref, Lane entryLane, const LaneList& lanes) {
  if (ref == LaneRef::A) return entryLane;
  const Lane b = neighbourLane(entryLane, lanes);
  if (ref == LaneRef::B) return b;
  if (lanes.size() != 3) throw std::invalid_argument("C lane ref requires exactly three lanes");
  for (Lane lane : lanes) {
    if (lane != entryLane && lane != b) return lane;
  }
  // Reached when the three listed lanes contain nothing besides the entry lane and its neighbour,
  // for example because one is repeated.
  throw std::invalid_argument("C lane ref could not resolve a remaining lane");
}

bool usesLaneC(const PatternDefinition& definition) {
  return std::any_of(definition.hazards.begin(), definition.hazards.end(),
                     [](const HazardStep& step) { return step.lane == LaneRef::C; });
}

// Tests the lane conditions before any reference is resolved: the entry lane must be one of the
// run's lanes, and a C step needs three of them. On two lanes "bridge" is dropped while
// "alternator" stays.
bool fitsLanes(const PatternDefinition& definition, Lane entryLane, const LaneList& lanes) {
  const bool entryInList = std::find(lanes.begin(), lanes.end(), entryLane) != lanes.end();
  return entryInList && (!usesLaneC(definition) || lanes.size() == 3);
}

// The score bound is inclusive: "compression", with minScore 88, is eligible at 88 but not at 87.
// There is no upper bound here; phrase families add their own.
bool isEligible(const PatternDefinition& definition, int progressionScore, Lane entryLane,
                const LaneList& lanes) {
  return fitsLanes(definition, entryLane, lanes) && definition.minScore <= progressionScore;
}

}  // namespace podem
