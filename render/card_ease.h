// The eased ramp the cards and overlays pace their entrances by: 0 until `from`, then an
// ease-out over `span` seconds.
#pragma once

#include <algorithm>
#include <cmath>

#include "render/easing.h"

namespace podem {

inline double easeRamp(double x, double from, double span) {
  if (!std::isfinite(x) || x <= from) return 0.0;
  return easeOutCubic((x - from) / std::max(0.001, span));
}

}  // namespace podem
