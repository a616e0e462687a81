// Small numeric helpers shared by the sky functions: the wrap used for drifting stars and
// the clamp every fade and progress value goes through. Kept inside the sky module so its
// formulas read the same way everywhere.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace podem::sky {

inline double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

// v folded into [0, m); 0 for an empty range, so a zero-sized surface puts everything at 0.
inline double wrap(double v, double m) {
  if (!(m > 0)) return 0;
  const double r = std::fmod(std::fmod(v, m) + m, m);
  return r < m ? r : 0;
}

// sin(π x) raised to a power, with the sine kept from dipping below 0 by rounding at the
// ends of an arch (a negative base would give NaN).
inline double sineArch(double x, double power) {
  return std::pow(std::max(0.0, std::sin(kPi * x)), power);
}

}  // namespace podem::sky
