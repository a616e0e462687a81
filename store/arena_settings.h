// ArenaSettings: the player's orbit count and difficulty, read once from the store at start and
// written back on every change. The controller creates it and the title menu cycles it; the
// hall of fame takes its shelf order from the same lists.
#pragma once

#include <array>
#include <string>

#include "core/key_value_store.h"

namespace podem {

inline constexpr const char* kOrbitsKey = "podem:orbits";
inline constexpr const char* kDifficultyKey = "podem:difficulty";

// Allowed values, in cycling order.
inline constexpr std::array<int, 2> kOrbitCounts = {2, 3};
inline constexpr std::array<const char*, 3> kDifficultyIds = {"cadet", "pilot", "singularity"};

class ArenaSettings {
 public:
  // The store may be null: defaults (3 orbits, "pilot") are used and nothing is written.
  explicit ArenaSettings(KeyValueStore* storage);

  int orbits() const { return orbitCount_; }
  const std::string& difficulty() const { return difficultyId_; }

  // 2 becomes 3 and 3 becomes 2; stored and returned.
  int nextOrbits();
  // The next of cadet, pilot, singularity; stored and returned.
  const std::string& nextDifficulty();

  // Writes through to the store; a failing write is ignored and the value stays in effect.
  void persist(const std::string& key, const std::string& value);

  static bool isDifficultyId(const std::string& id);

 private:
  KeyValueStore* storage_;
  int orbitCount_;
  std::string difficultyId_;
};

}  // namespace podem
