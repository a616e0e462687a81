// sineOfCycles: sin(2π·x) from a table with linear interpolation, for the voices that need many
// sines a sample (FM bells, drawbar organs, sine oscillators). Its error (below 3e-7) is far under
// what 16-bit or AAC output can show, and it costs a fraction of the library sine.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace podem::assetgen {

inline constexpr int kSineTableSize = 4096;

inline const std::array<double, kSineTableSize + 1>& sineTable() {
  static const auto table = [] {
    std::array<double, kSineTableSize + 1> values{};
    for (int i = 0; i <= kSineTableSize; ++i)
      values[static_cast<std::size_t>(i)] = std::sin(2.0 * std::numbers::pi * i / kSineTableSize);
    return values;
  }();
  return table;
}

// x in cycles, any sign or size.
inline double sineOfCycles(double x) {
  double wrapped = x - static_cast<double>(static_cast<long long>(x));
  if (wrapped < 0.0) wrapped += 1.0;
  const double position = wrapped * kSineTableSize;
  const auto index = static_cast<std::size_t>(position);
  const double frac = position - static_cast<double>(index);
  const auto& table = sineTable();
  return table[index] + (table[index + 1] - table[index]) * frac;
}

}  // namespace podem::assetgen
