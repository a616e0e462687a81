// PatternGenerator: decides which pattern comes next and times it. A phrase director shapes
// the run into short families of challenges and forces recovery after heavy strain; a picker
// weights eligible patterns by closeness to a wandering target difficulty; a repetition filter
// and the validator reject candidates, with a safe fallback after twelve attempts. The run
// session builds a new generator at every run start and asks it for one pattern at a time.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "patterns/pattern_instance.h"
#include "patterns/pattern_validator.h"
#include "patterns/phrase_director.h"
#include "patterns/seeded_rng.h"

namespace podem {

struct RecoveryState {
  int strainSinceRecovery = 0;
  bool forceRecovery = false;
};

// The recovery bookkeeping after publishing a pattern of this strain: a recovery pattern (or
// a strain-1 pattern while recovery is due) rests the player; otherwise strain accumulates and
// recovery becomes due after a strain of 6 or a sum of 8.
RecoveryState nextRecoveryState(const RecoveryState& state, int strain,
                                const std::optional<std::string>& phraseFamily);

struct GenerationResult {
  PatternInstance pattern;
  double targetDifficulty = 0;
  bool usedFallback = false;
  std::vector<std::string> rejectionReasons;
  std::optional<std::string> phraseFamily;
  ValidationResult validation;
};

class PatternGenerator {
 public:
  static constexpr int kMaxRetries = 12;

  // A forced id list restricts the choice to it and turns phrases and the repetition filter off.
  PatternGenerator(LaneList lanes, const std::string& runSeed, const GameConfig& config,
                   std::optional<std::vector<std::string>> forcedPatternIds = std::nullopt);

  GenerationResult nextValidatedPattern(int progressionScore, Lane entryLane,
                                        const PatternValidator& validator, double startTime,
                                        int switchingDirection);

  const std::deque<std::string>& recentPatternIds() const { return recentPatternIds_; }
  const RecoveryState& recoveryState() const { return recoveryState_; }

 private:
  std::optional<std::string> pickCandidate(int score, Lane entryLane, double target,
                                           const std::optional<PhraseStep>& step);
  bool refusedAsRepetition(const std::string& id) const;
  std::string fallbackId(Lane entryLane) const;
  void publish(const GenerationResult& result);

  LaneList lanes_;
  GameConfig config_;
  SeededRng rng_;
  std::vector<std::string> allowedPatternIds_;
  std::optional<std::vector<std::string>> namedPatternIds_;
  std::deque<std::string> recentPatternIds_;
  std::optional<PhraseDirector> phraseDirector_;
  RecoveryState recoveryState_;
};

}  // namespace podem
