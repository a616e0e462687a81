/*
 * Turns an effect's remaining time into fade values between 0 and 1.
 */
#include "sim/effect_timing.h"

#include <algorithm>

namespace podem {

double expiringWindowFor(double expiringWindow, double duration) {
  // The cap leaves short effects most of their run at full strength: 5 seconds with a window of 3
  // gets 2.
  return std::max(0.0, std::min(expiringWindow, 0.4 * duration));
}

double expiring(double remaining, double window) {
  if (window <= 0) return 0;
  if (remaining <= 0) return 1;
  if (remaining >= window) return 0;
  return 1 - remaining / window;
}

double effectIntensity(double remaining, double window) {
  if (remaining <= 0) return 0;
  return 1 - smoothstep(expiring(remaining, window));
}

}  // namespace podem
