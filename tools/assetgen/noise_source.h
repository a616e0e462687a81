// NoiseSource: the seeded random numbers behind every noise burst, humanised note and generated
// phrase of the asset builder. A splitmix generator: the same seed gives the same numbers on every
// run, so the assets come out byte for byte the same.
#pragma once

#include <cstdint>
#include <string_view>

namespace podem::assetgen {

class NoiseSource {
 public:
  explicit NoiseSource(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next();
  // Uniform in [0, 1).
  double unit();
  // Uniform in [-1, 1).
  double bipolar() { return unit() * 2.0 - 1.0; }
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // Uniform integer in [0, count).
  int below(int count);
  bool chance(double probability) { return unit() < probability; }

 private:
  std::uint64_t state_;
};

// A stable seed from a text key (FNV-1a), so every sound and track draws from a source of its own.
std::uint64_t seedFromText(std::string_view text, std::uint64_t salt = 0);

}  // namespace podem::assetgen
