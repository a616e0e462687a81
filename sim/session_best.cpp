/*
 * Keeps a best that can rise but not fall, since each change passes through raiseTo.
 */
#include "sim/session_best.h"

#include <algorithm>
#include <utility>

#include "sim/best_score.h"

namespace podem {

// value_ is declared last, so orbits_ and difficulty_ are already initialised when readBest uses
// them.
SessionBest::SessionBest(KeyValueStore* store, int orbits, std::string difficulty, std::optional<int> launchBest)
    : store_(store),
      orbits_(orbits),
      difficulty_(std::move(difficulty)),
      launchGiven_(launchBest.has_value()),
      value_(launchBest ? *launchBest : readBest(store, orbits_, difficulty_)) {}

void SessionBest::raiseTo(int score) {
  value_ = std::max(value_, score);
}

void SessionBest::raiseAndStore(int score) {
  raiseTo(score);
  if (!launchGiven_) writeBest(store_, orbits_, difficulty_, value_);
}

}  // namespace podem
