/*
 * Computes the coefficients of each filter shape from a frequency, a Q and a sample rate, dividing
 * all of them by a0 because process() assumes a0 is 1. Q must not be zero, since it divides.
 */
#include "tools/assetgen/biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podem::assetgen {
namespace {

struct Angle {
  double cosine;
  double alpha;
};

// The analogue prototype's frequency warped onto the sample rate; the cutoff is kept below Nyquist.
Angle angleOf(double frequency, double q, double rate) {
  const double w = 2.0 * std::numbers::pi * std::clamp(frequency, 1.0, rate * 0.49) / rate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

Biquad Biquad::fromCoefficients(double b0, double b1, double b2, double a1, double a2) {
  return Biquad(b0, b1, b2, a1, a2);
}

Biquad Biquad::highPass(double cutoff, double q, double rate) {
  const auto [c, alpha] = angleOf(cutoff, q, rate);
  const double a0 = 1.0 + alpha;
  // The three b terms sum to zero, so a constant offset is removed entirely, while the gain at
  // Nyquist is 1.
  return Biquad((1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0,
                (1.0 - alpha) / a0);
}

Biquad Biquad::bandPass(double centre, double q, double rate) {
  const auto [c, alpha] = angleOf(centre, q, rate);
  const double a0 = 1.0 + alpha;
  return Biquad(alpha / a0, 0.0, -alpha / a0, -2.0 * c / a0, (1.0 - alpha) / a0);
}

Biquad Biquad::peaking(double centre, double q, double gainDb, double rate) {
  const auto [c, alpha] = angleOf(centre, q, rate);
  // Dividing by 40 gives the square root of the gain, since boost and cut each contribute it once:
  // +6 dB gives a ≈ 1.41 and about 2 at the centre.
  const double a = std::pow(10.0, gainDb / 40.0);
  const double a0 = 1.0 + alpha / a;
  return Biquad((1.0 + alpha * a) / a0, -2.0 * c / a0, (1.0 - alpha * a) / a0, -2.0 * c / a0,
                (1.0 - alpha / a) / a0);
}

}  // namespace podem::assetgen
