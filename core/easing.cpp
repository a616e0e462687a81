/*
 * Two stateless polynomial eases that clamp progress first and flatten out at p = 1.
 */
#include "core/easing.h"

#include <algorithm>

namespace podem {

double smoothstep(double p) {
  const double x = std::clamp(p, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

double easeOutCubic(double p) {
  // With 0.0 as max's first argument, a NaN p becomes 0.
  const double c = 1.0 - std::min(1.0, std::max(0.0, p));
  return 1.0 - c * c * c;
}

}  // namespace podem
