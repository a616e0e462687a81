/*
 * Stateless curves that turn times, indices and strengths into factors for drawing.
 */
#include "render/shared/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podem {

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

double clamp(double x, double lo, double hi) {
  return std::min(hi, std::max(lo, x));
}

double clamp01(double x) {
  return clamp(x, 0.0, 1.0);
}

double expiryBlink(double x, double floor) {
  // The negated test also sends NaN to full brightness.
  if (!(x > 0)) return 1.0;
  double i = std::min(1.0, x);
  // The wave dips deeper as i grows: with floor 0.35 it gives 0.87 at i = 0.2, 1 at 0.4 and 0.35
  // at 1.
  double r = 0.5 + 0.5 * std::cos(5.0 * std::numbers::pi * i);
  return 1.0 - (1.0 - floor) * i * (1.0 - r);
}

double indexRatio(std::size_t i, std::size_t n) {
  if (n <= 1) return 0.0;
  return static_cast<double>(i) / static_cast<double>(n - 1);
}

double desaturation(double slowmoIntensity, double rushIntensity) {
  return clamp01(slowmoIntensity) * (1.0 - 0.6 * clamp01(rushIntensity));
}

double easeRamp(double x, double from, double span) {
  // Infinite or NaN times count as not started.
  if (!std::isfinite(x) || x <= from) return 0.0;
  return easeOutCubic((x - from) / std::max(0.001, span));
}

}  // namespace podem
