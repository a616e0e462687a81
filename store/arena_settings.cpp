/*
 * Keeps the orbit count and difficulty within their lists of allowed values. Stored text is
 * checked against the lists on construction, and each change steps to the next entry and is
 * written back at once. Because both members start as list entries and change only by stepping,
 * the lookups while cycling always find them.
 */
#include "store/arena_settings.h"

#include <algorithm>

#include "core/number_text.h"
#include "store/guarded_store.h"

namespace podem {

namespace {

int readOrbits(KeyValueStore* storage) {
  // A missing value becomes empty text and takes the same path as a number outside the list,
  // ending at 3 orbits.
  auto number = readLeadingInteger(readGuarded(storage, kOrbitsKey).value_or(""));
  bool allowed = number && std::find(kOrbitCounts.begin(), kOrbitCounts.end(), *number) != kOrbitCounts.end();
  return allowed ? static_cast<int>(*number) : 3;
}

std::string readDifficulty(KeyValueStore* storage) {
  std::string stored = readGuarded(storage, kDifficultyKey).value_or("");
  return ArenaSettings::isDifficultyId(stored) ? stored : "pilot";
}

}  // namespace

ArenaSettings::ArenaSettings(KeyValueStore* storage)
    : storage_(storage), orbitCount_(readOrbits(storage)), difficultyId_(readDifficulty(storage)) {}

int ArenaSettings::nextOrbits() {
  auto at = std::find(kOrbitCounts.begin(), kOrbitCounts.end(), orbitCount_);
  // From 3, at position 1, (1 + 1) % 2 gives 0 and so 2 orbits.
  orbitCount_ = kOrbitCounts[(static_cast<size_t>(at - kOrbitCounts.begin()) + 1) % kOrbitCounts.size()];
  persist(kOrbitsKey, std::to_string(orbitCount_));
  return orbitCount_;
}

// The result refers to the member itself, so a later call changes what an earlier caller sees;
// copy it to keep the old value.
const std::string& ArenaSettings::nextDifficulty() {
  auto at = std::find(kDifficultyIds.begin(), kDifficultyIds.end(), difficultyId_);
  difficultyId_ =
      kDifficultyIds[(static_cast<size_t>(at - kDifficultyIds.begin()) + 1) % kDifficultyIds.size()];
  persist(kDifficultyKey, difficultyId_);
  return difficultyId_;
}

void ArenaSettings::persist(const std::string& key, const std::string& value) {
  writeGuarded(storage_, key, value);
}

bool ArenaSettings::isDifficultyId(const std::string& id) {
  // Compares the text, not the pointers, because the searched value is a std::string.
  return std::find(kDifficultyIds.begin(), kDifficultyIds.end(), id) != kDifficultyIds.end();
}

}  // namespace podem
