/*
 * Builds a glow's bands from a bell curve, widest first, then scales their alphas so that changing
 * the count keeps the summed alpha.
 */
#include "render/shared/glow_falloff.h"

#include <algorithm>
#include <cmath>

namespace podem {
namespace {

constexpr int kDefaultBands = 12;

double gauss(double r) {
  return std::exp(-r * r / 2.0);
}

std::vector<GlowBand> rawBands(int n) {
  std::vector<GlowBand> bands;
  for (int k = 0; k < n; ++k) {
    double reach = 3.0 * (1.0 - static_cast<double>(k) / n);
    // reach + 3 / n is the reach of the band before, so each band adds only the curve's rise since
    // then. Twelve bands reach 3, 2.75 and so on down to 0.25.
    double previous = k == 0 ? 0.0 : gauss(reach + 3.0 / n);
    bands.push_back({reach, 0.23 * (gauss(reach) - previous)});
  }
  return bands;
}

double alphaSum(const std::vector<GlowBand>& bands) {
  double sum = 0;
  for (const GlowBand& band : bands) sum += band.alpha;
  return sum;
}

}  // namespace

GlowFalloff GlowFalloff::build(double bandCount) {
  // Rounds to the nearest count but never below one; NaN also takes the default.
  int n = bandCount > 0 ? std::max(1, static_cast<int>(std::floor(bandCount + 0.5))) : kDefaultBands;
  std::vector<GlowBand> bands = rawBands(n);
  double target = alphaSum(rawBands(kDefaultBands));
  double sum = alphaSum(bands);
  if (sum > 0) {
    for (GlowBand& band : bands) band.alpha *= target / sum;
  }
  return {bands};
}

}  // namespace podem
