/*
 * Judges a timed pattern against the craft's switching limits and collects a reason for each check
 * that fails. One check counts taps, and two work on hazard times alone: the lead before the entry
 * lane's first hazard and the gaps between hazards on different lanes. The last cuts the pattern
 * into time slices and compares the closed lanes with those reachable by then. The validator holds
 * only settings taken at construction, so judging one pattern leaves no trace on the next.
 */
#include "patterns/pattern_validator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace podem {
namespace {

// Guards the floor of (elapsed / T) against a quotient a hair below a whole number.
constexpr double kSwitchCountEpsilon = 0.000000001;

int tapCount(const PatternInstance& pattern) {
  return static_cast<int>(
      std::count(pattern.requiredSequence.begin(), pattern.requiredSequence.end(), Decision::Tap));
}

// Measures from the pattern start to the earliest hazard on the entry lane, whatever order the
// hazards are stored in. With a start of 10, entry-lane hazards at 11.5 and 10.7 and another
// lane's at 10.2, the result is 0.7. Without taps, or without an entry-lane hazard, the full
// pattern length is used.
double reactionWindow(const PatternInstance& pattern) {
  const double whole = pattern.endTime - pattern.startTime;
  if (tapCount(pattern) == 0) return whole;
  std::optional<double> firstAt;
  for (const Hazard& hazard : pattern.hazards) {
    if (hazard.lane == pattern.entryLane && (!firstAt || hazard.at < *firstAt)) firstAt = hazard.at;
  }
  return firstAt ? *firstAt - pattern.startTime : whole;
}

// Sorts pointers by hazard time, leaving the pattern untouched, and keeps only the gaps where the
// lane changes. Lanes A, B, B, A at 0.6, 1.12, 1.64, 2.26 give 0.52 and 0.62; the B to B pair asks
// for no switch and is skipped.
std::vector<double> executionGaps(const PatternInstance& pattern) {
  std::vector<const Hazard*> sorted;
  for (const Hazard& hazard : pattern.hazards) sorted.push_back(&hazard);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Hazard* a, const Hazard* b) { return a->at < b->at; });
  std::vector<double> gaps;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i]->lane != sorted[i - 1]->lane) gaps.push_back(sorted[i]->at - sorted[i - 1]->at);
  }
  return gaps;
}

// One hazard must span the whole interval. That is exact for the slices used below, because they
// are cut at every hazard start and end, so no hazard covers a slice only in part.
bool laneCovered(const PatternInstance& pattern, Lane lane, double a, double b) {
  return std::any_of(pattern.hazards.begin(), pattern.hazards.end(), [&](const Hazard& hazard) {
    return hazard.lane == lane && hazard.startTime <= a && hazard.endTime >= b;
  });
}

}  // namespace

PatternValidator::PatternValidator(const GameConfig& config, LaneList lanes)
    : transitionDuration_(config.player.transitionDuration),
      minExecutionWindow_(config.hazards.minExecutionWindow),
      lanes_(std::move(lanes)) {}

// Runs every check even after one has failed, so reasons can hold several codes. The smallest of
// the reaction window and the lane-change gaps is reported as minWindow for failing patterns too.
ValidationResult PatternValidator::validatePattern(const PatternInstance& pattern,
                                                   const DifficultyState& difficulty, int direction) const {
  const double reaction = reactionWindow(pattern);
  const std::vector<double> gaps = executionGaps(pattern);
  ValidationResult result;
  if (tapCount(pattern) > difficulty.maxChain) result.reasons.push_back("CHAIN_TOO_LONG");
  if (reaction < difficulty.minReactionTime) result.reasons.push_back("REACTION_WINDOW_TOO_SHORT");
  if (std::any_of(gaps.begin(), gaps.end(), [&](double gap) { return gap < minExecutionWindow_; })) {
    result.reasons.push_back("EXECUTION_WINDOW_TOO_SHORT");
  }
  if (hasUnreachableSafeLane(pattern, direction)) result.reasons.push_back("UNREACHABLE_SAFE_LANE");
  result.solvable = result.reasons.empty();
  result.routeCount = result.solvable ? 1 : 0;
  result.minWindow = reaction;
  for (double gap : gaps) result.minWindow = std::min(result.minWindow, gap);
  return result;
}

// Starts from the entry lane and applies the switching rule once per transition that fits into the
// elapsed time, carrying the direction along. Lanes passed earlier stay in the result, and the
// walk stops early once it holds as many lanes as the run has.
std::vector<Lane> PatternValidator::reachableLanes(Lane entryLane, int direction, double elapsed) const {
  const double transition = std::max(0.001, transitionDuration_);
  // In doubles 0.3 / 0.1 falls just below 3, and a plain floor would lose the third switch. The
  // lower limit on transition keeps the division away from zero.
  const auto switches = static_cast<long>(std::floor(elapsed / transition + kSwitchCountEpsilon));
  std::vector<Lane> reached = {entryLane};
  LaneSwitch at = {entryLane, direction};
  for (long i = 0; i < switches && reached.size() < lanes_.size(); ++i) {
    at = switchingRule(at.lane, at.direction, lanes_);
    if (std::find(reached.begin(), reached.end(), at.lane) == reached.end()) {
      reached.push_back(at.lane);
    }
  }
  return reached;
}

bool PatternValidator::hasUnreachableSafeLane(const PatternInstance& pattern, int direction) const {
  const double transition = std::max(0.001, transitionDuration_);
  std::vector<double> instants = {pattern.startTime};
  for (const Hazard& hazard : pattern.hazards) {
    instants.push_back(hazard.startTime);
    instants.push_back(hazard.endTime);
  }
  // The reachable set can grow only at whole multiples of the transition time, so these are cut
  // points too. Within a slice neither the reachable lanes nor the coverage then changes.
  for (int n = 1; pattern.startTime + n * transition <= pattern.endTime; ++n) {
    instants.push_back(pattern.startTime + n * transition);
  }
  std::sort(instants.begin(), instants.end());
  instants.erase(std::unique(instants.begin(), instants.end()), instants.end());

  // Start of the current unbroken run of blocked slices; empty while some reachable lane is open.
  // Runs add up across slices: with a minimum window of 0.2, blocked slices 1.0 to 1.1 and 1.1 to
  // 1.25 make 0.25 and fail the pattern, though neither would alone.
  std::optional<double> blockedSince;
  for (std::size_t i = 1; i < instants.size(); ++i) {
    const double a = instants[i - 1];
    const double b = instants[i];
    const auto reachable = reachableLanes(pattern.entryLane, direction, a - pattern.startTime);
    const bool anyOpen = std::any_of(reachable.begin(), reachable.end(),
                                     [&](Lane lane) { return !laneCovered(pattern, lane, a, b); });
    if (anyOpen) {
      blockedSince.reset();
      continue;
    }
    if (!blockedSince) blockedSince = a;
    if (b - *blockedSince >= minExecutionWindow_) return true;
  }
  return false;
}

}  // namespace podem
