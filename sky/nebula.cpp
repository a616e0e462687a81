/*
 * Moves each nebula round its home point by formulas of sky time, with a hash of its id setting
 * its own drift and pulse rates. The ramp speeds and widens the drift and deepens the pulse.
 */
#include "sky/nebula.h"

#include <algorithm>
#include <cmath>

#include "patterns/keyed_hash.h"
#include "sky/sky_math.h"

namespace podem {

namespace {

PlacedNebula place(const Nebula& nebula, double width, double height, double t, double ramp) {
  const double side = std::max({1.0, width, height});
  const double h = keyedUnit(nebula.id);
  const double angle = t * (0.021 + h * 0.013) * (1 + 1.6 * ramp);
  const double wander = side * 0.045 * (1 + 0.9 * ramp);
  // At ramp 0 the brightness holds at 1; at ramp 1 it swings between 0.6 and 1.4.
  const double brightness = 1 + 0.4 * ramp * std::sin(t * (0.5 + 0.4 * h));
  return {nebula.id,
          nebula.tone,
          width * nebula.atX + std::cos(angle) * wander,
          height * nebula.atY + std::sin(0.73 * angle) * wander,
          side * nebula.span,
          nebula.alpha * brightness};
}

}  // namespace

std::array<PlacedNebula, 3> nebulaeAt(double width, double height, double t, double ramp) {
  const double r = sky::clamp01(ramp);
  std::array<PlacedNebula, 3> placed{};
  std::transform(kNebulae.begin(), kNebulae.end(), placed.begin(),
                 [&](const Nebula& nebula) { return place(nebula, width, height, t, r); });
  return placed;
}

}  // namespace podem
