// Angle helpers shared by the simulation and the pattern code: angles grow without bound, so
// every comparison first brings them into [0, 2π).
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podem {

inline constexpr double kTau = 2 * std::numbers::pi;

// x mod 2π, made non-negative.
inline double normalizeAngle(double angle) {
  const double wrapped = std::fmod(angle, kTau);
  return wrapped < 0 ? wrapped + kTau : wrapped;
}

inline double shortestAngularDistance(double a, double b) {
  const double d = std::abs(normalizeAngle(a) - normalizeAngle(b));
  return std::min(d, kTau - d);
}

}  // namespace podem
