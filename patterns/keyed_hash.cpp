/*
 * Hashes text, mixes the bits further and scales the result to a fraction, with no state between
 * calls.
 */
#include "patterns/keyed_hash.h"

#include <cstdint>

#include "patterns/text_hash.h"

namespace podem {

double keyedUnit(std::string_view key) {
  std::uint32_t h = hashText(key);
  h ^= h >> 15;
  h *= 2246822507u;
  h ^= h >> 13;
  h *= 3266489909u;
  h ^= h >> 16;
  // Dividing by 2^32 keeps the largest hash, 4294967295, just below 1.
  return static_cast<double>(h) / 4294967296.0;
}

double keyedRange(std::string_view key, long long index, std::string_view name, double min, double max) {
  std::string text;
  // The 24 covers two colons and the 20 characters of the longest index.
  text.reserve(name.size() + key.size() + 24);
  text.append(name).append(":").append(key).append(":").append(std::to_string(index));
  return min + (max - min) * keyedUnit(text);
}

}  // namespace podem
