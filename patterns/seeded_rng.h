// SeededRng: the deterministic random source behind every gameplay choice. Its whole state is
// one 32-bit word derived from a seed text, advanced by a 13/17/5 xorshift. The session and the
// pattern generator each hold one source per purpose (see derivedSeed) so that one purpose
// drawing more or fewer numbers never shifts another's sequence. Also home of chooseWeighted,
// the weighted pick used by the pickup spawn arbiter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace podem {

// FNV-1a of the seed text over its UTF-16 code units; the empty text gives 2166136261.
std::uint32_t seedHash(const std::string& seed);

// The seed text of a run's source for a purpose: "seed:salt", or "seed:salt:purpose".
std::string derivedSeed(const std::string& runSeed, const std::string& salt, const std::string& purpose = "");

class SeededRng {
 public:
  // State from the seed hash, or from initialState when given; a zero state becomes 0x9E3779B9.
  explicit SeededRng(std::string seed, std::optional<std::uint32_t> initialState = std::nullopt);

  const std::string& seed() const { return seed_; }
  std::uint32_t state() const { return state_; }

  std::uint32_t nextUint32();
  // In (0, 1): never 0 because the state is never 0.
  double nextFloat();
  double range(double min, double max);
  // An integer from min to max inclusive, one draw.
  int nextInt(int min, int max);
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    if (items.empty()) throw std::invalid_argument("SeededRng.pick requires at least one item");
    return items[static_cast<std::size_t>(nextInt(0, static_cast<int>(items.size()) - 1))];
  }
  // A child source seeded "seed:name"; the parent is neither drawn from nor changed.
  SeededRng fork(const std::string& name) const;

 private:
  std::string seed_;
  std::uint32_t state_;
};

// Index of the weighted choice for u in [0, 1); negative weights count as 0, and an all-zero
// list (or rounding at the end of the walk) gives the last index.
std::size_t chooseWeightedIndex(const std::vector<double>& weights, double u);

template <typename T>
const T& chooseWeighted(const std::vector<std::pair<double, T>>& choices, double u) {
  if (choices.empty()) throw std::invalid_argument("chooseWeighted needs at least one choice");
  std::vector<double> weights;
  weights.reserve(choices.size());
  for (const auto& choice : choices) weights.push_back(choice.first);
  return choices[chooseWeightedIndex(weights, u)].second;
}

}  // namespace podem
