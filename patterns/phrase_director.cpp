/*
 * Chooses which family of patterns the next step may draw from, keeping to one family for a short
 * phrase. select offers a family with its eligible ids, and commit must follow for a step that is
 * used, since only commit counts the phrase down and records the family as recent. A family is
 * picked by weighted draw, with recently used ones made less likely. Recovery steps stand outside
 * this: they neither start, shorten nor end a phrase.
 */
#include "patterns/phrase_director.h"

#include <algorithm>

#include "patterns/pattern_library.h"

namespace podem {
namespace {

constexpr std::size_t kPhraseMinimum = 3;
constexpr std::size_t kRecentFamilyCount = 4;
constexpr double kRecentFamilyFactor = 0.35;
constexpr const char* kRecovery = "recovery";

// The name must be in the table, as the search result is dereferenced directly. Callers pass the
// recovery name or one that pickFamily copied from the table.
const PhraseFamily& familyNamed(const std::string& name) {
  const auto& families = phraseFamilies();
  return *std::find_if(families.begin(), families.end(),
                       [&](const PhraseFamily& f) { return f.family == name; });
}

}  // namespace

// Rows follow PhraseFamily's field order, with nullopt for no upper score. Every id must exist in
// the pattern library, or eligibleStep throws through patternById.
const std::vector<PhraseFamily>& phraseFamilies() {
  static const std::vector<PhraseFamily> families = {
      {"teach", 16, 36, 2, 2, 1.1, {"first_switch", "stay_put", "bridge", "middle_gate"}},
      {"swing", 22, std::nullopt, 2, 3, 0.95, {"return", "alternator", "long_lane", "late_gate"}},
      {"cross", 36, std::nullopt, 2, 3, 1, {"bridge", "middle_gate", "far_commit", "return_through_middle"}},
      {"corridor", 81, std::nullopt, 2, 3, 0.75, {"middle_gate", "corridor_cut", "safe_middle"}},
      {"hold",
       36,
       std::nullopt,
       2,
       3,
       0.9,
       {"long_lane", "safe_middle", "commitment", "far_commit", "return_through_middle"}},
      {"squeeze",
       58,
       std::nullopt,
       2,
       3,
       0.7,
       {"early_gate", "double_threat", "fake_rhythm", "staircase", "compression"}},
      {"fake", 81, std::nullopt, 2, 2, 0.65, {"fake_rhythm", "overshoot_bait", "syncopation"}},
      {kRecovery, 0, std::nullopt, 1, 1, 1, {"first_switch", "stay_put", "return", "late_gate"}},
  };
  return families;
}

PhraseStep eligibleStep(const PhraseFamily& family, int score, Lane entryLane, const LaneList& lanes) {
  PhraseStep step{family.family, {}};
  for (const std::string& id : family.patternIds) {
    if (isEligible(patternById(id), score, entryLane, lanes)) step.patternIds.push_back(id);
  }
  return step;
}

// Being inside the score bounds is not enough. "fake" opens at 81, but "syncopation" needs 108, so
// on three lanes the family has its three patterns only from 108.
bool familyUsable(const PhraseFamily& family, int score, Lane entryLane, const LaneList& lanes) {
  if (score < family.minScore || (family.maxScore && score > *family.maxScore)) return false;
  return eligibleStep(family, score, entryLane, lanes).patternIds.size() >= kPhraseMinimum;
}

// A forced recovery returns whatever is eligible, even fewer than three ids, and leaves the active
// phrase to resume later. A running phrase is rechecked for three eligible patterns but not
// against its family's score bounds, so "teach" may finish above 36. If too few remain, a new
// family replaces it.
std::optional<PhraseStep> PhraseDirector::select(int score, Lane entryLane, bool forceRecovery) {
  if (forceRecovery) return eligibleStep(familyNamed(kRecovery), score, entryLane, lanes_);
  if (active_ && active_->remaining > 0) {
    PhraseStep step = eligibleStep(familyNamed(active_->family), score, entryLane, lanes_);
    if (step.patternIds.size() >= kPhraseMinimum) return step;
  }
  return pickFamily(score, entryLane);
}

// The three vectors run in parallel, so one index finds a family, its step and its weight. An
// empty result means no family is usable, and any old phrase is dropped.
std::optional<PhraseStep> PhraseDirector::pickFamily(int score, Lane entryLane) {
  std::vector<const PhraseFamily*> usable;
  std::vector<PhraseStep> steps;
  std::vector<double> weights;
  for (const PhraseFamily& family : phraseFamilies()) {
    if (family.family == kRecovery) continue;
    if (!familyUsable(family, score, entryLane, lanes_)) continue;
    const bool recent =
        std::find(recentFamilies_.begin(), recentFamilies_.end(), family.family) != recentFamilies_.end();
    usable.push_back(&family);
    steps.push_back(eligibleStep(family, score, entryLane, lanes_));
    weights.push_back(family.weight * (recent ? kRecentFamilyFactor : 1));
  }
  if (usable.empty()) {
    active_.reset();
    return std::nullopt;
  }
  double total = 0;
  for (double weight : weights) total += weight;
  double u = rng_.range(0, total);
  // Subtracting weights from u finds the band it falls in: with 1.1 and 0.95 and u at 1.5, the
  // first leaves 0.4 and the second goes below zero, so index 1 wins. The last index is the
  // fallback should rounding leave u above zero.
  std::size_t chosen = usable.size() - 1;
  for (std::size_t i = 0; i < usable.size(); ++i) {
    u -= weights[i];
    if (u <= 0) {
      chosen = i;
      break;
    }
  }
  const PhraseFamily& family = *usable[chosen];
  active_ = ActivePhrase{family.family, rng_.nextInt(family.minLength, family.maxLength)};
  return steps[chosen];
}

// The recent list holds committed steps, not distinct families, so a three-step phrase takes three
// of its four places.
void PhraseDirector::commit(const PhraseStep& step) {
  if (step.family != kRecovery) {
    recentFamilies_.push_back(step.family);
    if (recentFamilies_.size() > kRecentFamilyCount) recentFamilies_.pop_front();
  }
  if (active_ && active_->family == step.family) {
    active_->remaining -= 1;
    if (active_->remaining <= 0) active_.reset();
  }
}

}  // namespace podem
