// Angle helpers shared by every part of the game: π and 2π under one name each, and the wrap
// rules. Angles grow without bound, so every comparison first brings them into [0, 2π).
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podem {

inline constexpr double kPi = std::numbers::pi;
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
