/*
 * Turns a block of real samples into magnitudes for the lower half of the spectrum. The block is
 * checked and windowed, transformed in place, then scaled. The size check has to come first,
 * because transform only works on a power of two.
 */
#include "tools/assetgen/spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

namespace podem::assetgen {
namespace {

void transform(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  // Bit-reversed reordering: j counts in mirrored binary, so for n = 8 index 1 swaps with 4 and 3
  // with 6. Testing i < j stops a pair being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = data[start + k];
        const std::complex<double> odd = data[start + k + length / 2] * w;
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
        w *= step;
      }
    }
  }
}

}  // namespace

std::vector<double> Spectrum::magnitudes(const std::vector<double>& block) {
  const std::size_t n = block.size();
  if (n < 2 || (n & (n - 1)) != 0) throw std::invalid_argument("spectrum block size must be a power of two");
  std::vector<std::complex<double>> data(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double window =
        0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
    data[i] = block[i] * window;
  }
  transform(data);
  std::vector<double> out(n / 2 + 1);
  // The window averages one half and a sine splits between two mirrored bins, so amplitude 1
  // arrives as n/4 and 4/n restores it.
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = std::abs(data[k]) * 4.0 / static_cast<double>(n);
  return out;
}

}  // namespace podem::assetgen
