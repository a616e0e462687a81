/*
 * Turns a seed text into a repeatable number sequence. The text is hashed into the starting state,
 * each draw advances that state once, and the float, range and integer draws are all built on the
 * same 32-bit step, so the order of calls decides the results.
 */
#include "patterns/seeded_rng.h"

#include <algorithm>
#include <cmath>

#include "patterns/text_hash.h"

namespace podem {
namespace {

constexpr std::uint32_t kZeroStateReplacement = 2654435769u;

}  // namespace

std::uint32_t seedHash(const std::string& seed) {
  return hashText(seed);
}

std::string derivedSeed(const std::string& runSeed, const std::string& salt, const std::string& purpose) {
  std::string text = runSeed + ":" + salt;
  if (!purpose.empty()) text += ":" + purpose;
  return text;
}

// The hash reads seed_, not the moved-from parameter, which relies on seed_ being declared before
// state_. A zero state must be replaced because shifts and XORs would keep it at zero forever.
SeededRng::SeededRng(std::string seed, std::optional<std::uint32_t> initialState)
    : seed_(std::move(seed)), state_(initialState.value_or(seedHash(seed_))) {
  if (state_ == 0) state_ = kZeroStateReplacement;
}

// The order of the three shifts defines the sequence; changing it changes every seeded result.
// State 1 becomes 8193, stays so, then ends as 270369.
std::uint32_t SeededRng::nextUint32() {
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

double SeededRng::nextFloat() {
  return static_cast<double>(nextUint32()) / 4294967296.0;
}

double SeededRng::range(double min, double max) {
  return min + (max - min) * nextFloat();
}

// Adding 1 to max gives it a full share: for 2 to 3, a draw of 0.6 gives 3.2 and floors to 3. The
// sum is done in double, so it cannot overflow int.
int SeededRng::nextInt(int min, int max) {
  return static_cast<int>(std::floor(range(min, static_cast<double>(max) + 1.0)));
}

// Built from the seed text, not the current state, so the child is the same however many numbers
// the parent has drawn.
SeededRng SeededRng::fork(const std::string& name) const {
  return SeededRng(seed_ + ":" + name);
}

std::size_t chooseWeightedIndex(const std::vector<double>& weights, double u) {
  if (weights.empty()) throw std::invalid_argument("chooseWeighted needs at least one choice");
  double total = 0;
  for (double weight : weights) total += std::max(0.0, weight);
  const std::size_t last = weights.size() - 1;
  if (total <= 0) return last;
  double r = u * total;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    r -= std::max(0.0, weights[i]);
    // The strict comparison keeps zero weights from being chosen: for 0, 2, 3 and u = 0, index 0
    // leaves r at 0 and index 1 wins.
    if (r < 0) return i;
  }
  return last;
}

}  // namespace podem
