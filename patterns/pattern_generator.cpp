/*
 * Chooses the next pattern by weighted random draw, builds and validates it, and retries with a
 * new draw when it is refused. The seeded random source, the recent ids and the recovery state
 * carry over between calls, so a result depends on the calls before it. Without a forced id list,
 * a phrase step narrows the candidates first, and recovery that is due is passed into that choice.
 * Accepted patterns and fallbacks both pass through one finishing step, which updates the history
 * and then commits the phrase step.
 */
#include "patterns/pattern_generator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>

namespace podem {
namespace {

constexpr std::size_t kRecentPatternCount = 8;
constexpr std::size_t kRepetitionLookback = 5;
constexpr int kRepetitionLimit = 2;
constexpr int kHeavyStrain = 6;
constexpr int kStrainBudget = 8;
constexpr int kRecoveredStrain = 2;
constexpr const char* kDefaultFallback = "first_switch";

// Maps the last published id to the ids that may not directly follow it.
const std::map<std::string, std::vector<std::string>>& forbiddenSuccessors() {
  static const std::map<std::string, std::vector<std::string>> table = {
      {"gauntlet", {"gauntlet", "syncopation"}},
      {"compression", {"gauntlet"}},
      {"trap_return", {"trap_return"}},
      {"fake_rhythm", {"trap_return"}},
  };
  return table;
}

std::string joined(const std::vector<std::string>& codes) {
  std::string text;
  for (const auto& code : codes) text += (text.empty() ? "" : "_") + code;
  return text;
}

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

double candidateWeight(const std::string& id, double target) {
  const double d = std::abs(patternById(id).baseDifficulty - target);
  // The 0.08 keeps an exact match from dividing by zero and caps the weight at 12.5. A distance of
  // 0.2 gives 1 / 0.28, about 3.6, so distant patterns become unlikely but stay possible.
  return 1 / (0.08 + 5 * (d * d));
}

}  // namespace

RecoveryState nextRecoveryState(const RecoveryState& state, int strain,
                                const std::optional<std::string>& phraseFamily) {
  if (phraseFamily == "recovery" || (state.forceRecovery && strain <= 1)) {
    // Rest restarts the sum at 2, not 0, so a following strain of 6 reaches the budget of 8 as
    // well as the heavy limit.
    return {kRecoveredStrain, false};
  }
  const int sum = state.strainSinceRecovery + strain;
  return {sum, strain >= kHeavyStrain || sum >= kStrainBudget};
}

PatternGenerator::PatternGenerator(LaneList lanes, const std::string& runSeed, const GameConfig& config,
                                   std::optional<std::vector<std::string>> forcedPatternIds)
    : lanes_(std::move(lanes)),
      config_(config),
      rng_(derivedSeed(runSeed, config.generationSalt)),
      allowedPatternIds_(forcedPatternIds.value_or(patternIds())),
      namedPatternIds_(std::move(forcedPatternIds)) {
  if (!namedPatternIds_) phraseDirector_.emplace(rng_.fork("phrases"), lanes_);
}

GenerationResult PatternGenerator::nextValidatedPattern(int progressionScore, Lane entryLane,
                                                        const PatternValidator& validator, double startTime,
                                                        int switchingDirection) {
  const DifficultyState difficultyState = difficulty(progressionScore, config_);
  // Drawn once per call, so all retries aim at the same target. The drift leans towards easier: a
  // normalized difficulty of 0.5 gives a target from 0.35 to 0.6.
  const double target = std::clamp(difficultyState.normalized + rng_.range(-0.15, 0.1), 0.0, 1.0);
  std::vector<std::string> reasons;
  std::optional<PhraseStep> step;
  if (phraseDirector_) {
    step = phraseDirector_->select(progressionScore, entryLane, recoveryState_.forceRecovery);
  }
  auto build = [&](const std::string& id) {
    GenerationResult result;
    result.pattern =
        instantiatePattern(patternById(id), entryLane, startTime, difficultyState, config_, lanes_);
    result.validation = validator.validatePattern(result.pattern, difficultyState, switchingDirection);
    result.targetDifficulty = target;
    return result;
  };
  // Captures the reasons by reference, so codes added right up to the call are included. The
  // phrase family must be set on the result beforehand, because publish uses it to update
  // recovery.
  auto finish = [&](GenerationResult result) {
    result.rejectionReasons = reasons;
    publish(result);
    if (step && phraseDirector_) phraseDirector_->commit(*step);
    return result;
  };

  // A refused candidate stays in the pool and may be drawn again, so the attempts need a limit.
  for (int attempt = 0; attempt < kMaxRetries; ++attempt) {
    const std::optional<std::string> candidate = pickCandidate(progressionScore, entryLane, target, step);
    if (!candidate) {
      reasons.push_back("NO_ELIGIBLE_CANDIDATE");
      // Score, lane and step stay the same within this loop, so another attempt would find nothing
      // either.
      break;
    }
    if (refusedAsRepetition(*candidate)) {
      reasons.push_back("REJECTED_" + *candidate + "_RECENT_OR_FORBIDDEN");
      continue;
    }
    GenerationResult result = build(*candidate);
    if (result.validation.solvable) {
      if (step) result.phraseFamily = step->family;
      return finish(std::move(result));
    }
    reasons.push_back("REJECTED_" + *candidate + "_" + joined(result.validation.reasons));
  }
  const std::string fallback = fallbackId(entryLane);
  reasons.push_back("FALLBACK_" + upperCase(fallback));
  // The fallback is published whatever its validation says, and the verdict stays in the result.
  // It carries no phrase family, so it rests the player only if recovery is due and its strain is
  // at most 1.
  GenerationResult result = build(fallback);
  result.usedFallback = true;
  return finish(std::move(result));
}

std::optional<std::string> PatternGenerator::pickCandidate(int score, Lane entryLane, double target,
                                                           const std::optional<PhraseStep>& step) {
  const std::vector<std::string>& source = step ? step->patternIds : allowedPatternIds_;
  std::vector<std::string> eligible;
  for (const std::string& id : source) {
    const PatternDefinition& definition = patternById(id);
    // A forced list skips the score-dependent eligibility test and needs only a lane fit.
    const bool ok = namedPatternIds_ ? fitsLanes(definition, entryLane, lanes_)
                                     : isEligible(definition, score, entryLane, lanes_);
    if (ok) eligible.push_back(id);
  }
  if (eligible.empty()) return std::nullopt;
  std::vector<double> weights;
  double total = 0;
  for (const std::string& id : eligible) {
    weights.push_back(candidateWeight(id, target));
    total += weights.back();
  }
  // Walks the weights until the draw is used up. With weights 12.5 and 3.5, a draw of 14 leaves
  // 1.5 after the first and falls below zero at the second, which is chosen.
  double u = rng_.range(0, total);
  for (std::size_t i = 0; i < eligible.size(); ++i) {
    u -= weights[i];
    if (u <= 0) return eligible[i];
  }
  // Rounding can leave a sliver of the draw after the last weight, so the last candidate takes it.
  return eligible.back();
}

bool PatternGenerator::refusedAsRepetition(const std::string& id) const {
  if (namedPatternIds_) return false;
  const std::size_t lookback = std::min(kRepetitionLookback, recentPatternIds_.size());
  const auto recentBegin = recentPatternIds_.end() - static_cast<std::ptrdiff_t>(lookback);
  // Two uses among the last five refuse a third: after a, b, a, c, d the id a is refused.
  if (std::count(recentBegin, recentPatternIds_.end(), id) >= kRepetitionLimit) return true;
  if (recentPatternIds_.empty()) return false;
  const auto forbidden = forbiddenSuccessors().find(recentPatternIds_.back());
  if (forbidden == forbiddenSuccessors().end()) return false;
  const auto& banned = forbidden->second;
  return std::find(banned.begin(), banned.end(), id) != banned.end();
}

std::string PatternGenerator::fallbackId(Lane entryLane) const {
  if (namedPatternIds_) {
    // The first fitting id in list order wins, with no random draw.
    for (const std::string& id : *namedPatternIds_) {
      if (fitsLanes(patternById(id), entryLane, lanes_)) return id;
    }
  }
  return kDefaultFallback;
}

void PatternGenerator::publish(const GenerationResult& result) {
  recentPatternIds_.push_back(result.pattern.id);
  if (recentPatternIds_.size() > kRecentPatternCount) recentPatternIds_.pop_front();
  recoveryState_ = nextRecoveryState(recoveryState_, result.pattern.strain, result.phraseFamily);
}

}  // namespace podem
