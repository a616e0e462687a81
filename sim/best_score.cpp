/*
 * Reads and writes one best score per shelf as text in a key-value store. Store exceptions are
 * swallowed on both paths, so a failing store costs persistence but does not interrupt the caller.
 */
#include "sim/best_score.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "core/number_text.h"

namespace podem {
namespace {

constexpr const char* kLegacyBestKey = "podem:bestScore";
constexpr int kDefaultShelfOrbits = 3;
constexpr const char* kDefaultShelfDifficulty = "pilot";

std::optional<std::string> readQuietly(KeyValueStore& store, const std::string& key) {
  try {
    return store.get(key);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

int positiveIntegerOrZero(const std::string& text) {
  const std::optional<double> value = readLeadingInteger(text);
  if (!value || !std::isfinite(*value) || *value <= 0) return 0;
  // The cap is applied as a double, because casting a value beyond int's range is undefined:
  // 3000000000 becomes 2147483647.
  const double cap = std::numeric_limits<int>::max();
  return static_cast<int>(std::min(*value, cap));
}

}  // namespace

std::string bestKey(int orbits, const std::string& difficulty) {
  return "podem:best:" + std::to_string(orbits) + ":" + difficulty;
}

int readBest(KeyValueStore* store, int orbits, const std::string& difficulty) {
  if (store == nullptr) return 0;
  std::optional<std::string> value = readQuietly(*store, bestKey(orbits, difficulty));
  // The legacy key is tried only when the shelf's own value is absent. An empty or damaged own
  // value gives 0 without consulting it.
  if (!value && orbits == kDefaultShelfOrbits && difficulty == kDefaultShelfDifficulty) {
    value = readQuietly(*store, kLegacyBestKey);
  }
  if (!value || value->empty()) return 0;
  return positiveIntegerOrZero(*value);
}

void writeBest(KeyValueStore* store, int orbits, const std::string& difficulty, int best) {
  if (store == nullptr) return;
  try {
    store->set(bestKey(orbits, difficulty), std::to_string(best));
  } catch (const std::exception&) {
    // The best stays in the session's memory; the next raise tries again.
  }
}

}  // namespace podem
