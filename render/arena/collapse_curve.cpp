/*
 * Computes all the collapse effect's levels from its age alone.
 */
#include "render/arena/collapse_curve.h"

#include <algorithm>
#include <cmath>

#include "render/shared/easing.h"

namespace podem {

CollapseCurve CollapseCurve::at(double age) {
  CollapseCurve curve;
  curve.collapse = easeRamp(age, 0, 0.62);
  // A non-finite age counts as no shock. At 0.23 shock is 0.5, and shockLight below is about 0.22.
  curve.shock = std::isfinite(age) ? clamp01(age / 0.46) : 0.0;
  curve.shockLight = std::pow(1.0 - curve.shock, 2.2);
  curve.drain = 0.86 * easeRamp(age, 0, 0.75);
  curve.dim = 0.3 * easeRamp(age, 0, 0.75);
  curve.score = easeRamp(age, 0.58, 0.32);
  return curve;
}

}  // namespace podem
