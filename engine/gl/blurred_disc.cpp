#include "engine/gl/blurred_disc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podem {
namespace {

// Rows of the plane further than this from the point hold no share worth counting.
constexpr double kFar = 8.0;
constexpr int kSteps = 64;  // Simpson intervals over half the disc's height

double normalCdf(double x) {
  return 0.5 * std::erfc(-x / std::numbers::sqrt2);
}

double normalDensity(double x) {
  return std::exp(-0.5 * x * x) / std::sqrt(2 * std::numbers::pi);
}

}  // namespace

// Row by row (height y = a sin θ, so the disc's round ends are smooth in θ): the point's density
// at that height times its share of the chord there, over the heights within kFar of the point.
double BlurredDisc::value(double a, double b) {
  if (!(a > 0)) return 0.0;
  const double top = std::asin(std::min(1.0, kFar / a));
  const double h = top / kSteps;
  double sum = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const double theta = i * h;
    const double half = a * std::cos(theta);
    const double row =
        normalDensity(a * std::sin(theta)) * (normalCdf(half - b) - normalCdf(-half - b)) * half;
    sum += row * (i == 0 || i == kSteps ? 1 : i % 2 == 1 ? 4 : 2);
  }
  return std::clamp(2 * sum * h / 3, 0.0, 1.0);
}

std::vector<float> BlurredDisc::table() {
  std::vector<float> values;
  values.reserve(static_cast<std::size_t>(kRows) * kColumns);
  for (int row = 0; row < kRows; ++row) {
    const double w = static_cast<double>(row) / (kRows - 1);
    for (int column = 0; column < kColumns; ++column) {
      const double u = kReach * (2.0 * column / (kColumns - 1) - 1);
      const double v = row == 0 ? normalCdf(-u) : value(1 / w - 1, std::abs(1 / w - 1 + u));
      values.push_back(static_cast<float>(v));
    }
  }
  return values;
}

}  // namespace podem
