/*
 * Steps a 64-bit state by a fixed amount and scrambles a copy of it for output, so the order of
 * calls decides which number each caller gets.
 */
#include "tools/assetgen/noise_source.h"

namespace podem::assetgen {

std::uint64_t NoiseSource::next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double NoiseSource::unit() {
  // Keeps 53 bits, which a double holds exactly, so the result cannot round up to 1.
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

int NoiseSource::below(int count) {
  // A count of 1 or less gives 0 without advancing the sequence.
  return count <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(count));
}

std::uint64_t seedFromText(std::string_view text, std::uint64_t salt) {
  std::uint64_t hash = 0xCBF29CE484222325ULL ^ salt;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

}  // namespace podem::assetgen
