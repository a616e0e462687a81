// Spectrum: magnitudes of a windowed block of samples by a radix-2 FFT, for the listening pictures'
// spectrograms and the tests' tone checks.
#pragma once

#include <vector>

namespace podem::assetgen {

class Spectrum {
 public:
  // Magnitudes of bins 0 … size/2 of `block` (size a power of two), Hann-windowed and scaled so a
  // full-scale sine reads about 1 in its bin.
  static std::vector<double> magnitudes(const std::vector<double>& block);
};

}  // namespace podem::assetgen
