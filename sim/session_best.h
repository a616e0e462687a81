// SessionBest: the best score of a session's shelf (its orbit count and preset). It is read
// once when the session is made, raised in memory as points come in, and stored when a pattern
// completes, a pickup pays or the craft dies. A best given at launch is used as it stands and
// never stored. The run session owns one; the pickup and hazard work raise it through the run.
#pragma once

#include <optional>
#include <string>

#include "core/key_value_store.h"

namespace podem {

class SessionBest {
 public:
  // store may be null: the best then reads 0 and is never written.
  SessionBest(KeyValueStore* store, int orbits, std::string difficulty, std::optional<int> launchBest);

  int value() const { return value_; }
  // Raises it in memory only.
  void raiseTo(int score);
  // Raises it, then stores it.
  void raiseAndStore(int score);
  // Keeps it in memory only from now on (for look-ahead copies).
  void detachStore() { store_ = nullptr; }

 private:
  KeyValueStore* store_;
  int orbits_;
  std::string difficulty_;
  bool launchGiven_;
  int value_;
};

}  // namespace podem
