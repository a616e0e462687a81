/*
 * Maps the age of a collapse in seconds to the set of animation levels drawn for that moment,
 * computed afresh from the age alone.
 */
#include "render/collapse_curve.h"

#include <algorithm>
#include <cmath>

#include "render/easing.h"

namespace podem {
namespace {

// A non-finite age counts as not started, and the minimum span avoids division by zero.
double ease(double x, double from, double span) {
  if (!std::isfinite(x) || x <= from) return 0.0;
  return easeOutCubic((x - from) / std::max(0.001, span));
}

}  // namespace

CollapseCurve CollapseCurve::at(double age) {
  CollapseCurve curve;
  curve.collapse = ease(age, 0, 0.62);
  curve.shock = std::isfinite(age) ? clamp01(age / 0.46) : 0.0;
  curve.shockLight = std::pow(1.0 - curve.shock, 2.2);
  curve.drain = 0.86 * ease(age, 0, 0.75);
  curve.dim = 0.3 * ease(age, 0, 0.75);
  // The score waits until 0.58 s, near the end of the collapse ramp, and its own ramp runs until
  // 0.9 s.
  curve.score = ease(age, 0.58, 0.32);
  return curve;
}

}  // namespace podem
