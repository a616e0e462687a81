// PhraseDirector: groups generated patterns into short phrases of one family (two or three
// patterns of the same kind of challenge) and serves the "recovery" family when the generator
// forces a rest after heavy strain. It draws from its own seeded source so phrase choices
// never shift the generator's own draws.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/lane.h"
#include "patterns/seeded_rng.h"

namespace podem {

struct PhraseFamily {
  std::string family;
  int minScore = 0;
  std::optional<int> maxScore;
  int minLength = 1;
  int maxLength = 1;
  double weight = 1;
  std::vector<std::string> patternIds;
};

// The families in the order they are walked.
const std::vector<PhraseFamily>& phraseFamilies();

struct PhraseStep {
  std::string family;
  std::vector<std::string> patternIds;  // the family's ids eligible now, in table order
};

// The family's ids eligible at this score and entry lane, in table order.
PhraseStep eligibleStep(const PhraseFamily& family, int score, Lane entryLane, const LaneList& lanes);

// A family can carry a phrase only with at least three eligible patterns and the score in
// its bounds.
bool familyUsable(const PhraseFamily& family, int score, Lane entryLane, const LaneList& lanes);

class PhraseDirector {
 public:
  PhraseDirector(SeededRng rng, LaneList lanes) : rng_(std::move(rng)), lanes_(std::move(lanes)) {}

  std::optional<PhraseStep> select(int score, Lane entryLane, bool forceRecovery);
  void commit(const PhraseStep& step);

 private:
  struct ActivePhrase {
    std::string family;
    int remaining = 0;
  };

  std::optional<PhraseStep> pickFamily(int score, Lane entryLane);

  SeededRng rng_;
  LaneList lanes_;
  std::optional<ActivePhrase> active_;
  std::deque<std::string> recentFamilies_;
};

}  // namespace podem
