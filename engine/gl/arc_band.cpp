/*
 * Places inner and outer corners at the same evenly spaced angles, one more than there are
 * segments.
 */
#include "engine/gl/arc_band.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podem {

ArcBand ArcBand::around(double cx, double cy, double inner, double outer, double from, double spread) {
  const bool whole = spread >= 2 * std::numbers::pi;
  const double rout = outer + 1;
  // Segments short enough that the chord strays less than a few pixels from the circle.
  const int segments =
      std::clamp(static_cast<int>(std::ceil(spread / std::sqrt(16 / rout))), whole ? 4 : 1, 128);
  const double step = spread / segments;
  // A chord's middle lies at cos(step / 2) times its corner radius, so this division puts the
  // middle on rout. With four segments in a whole turn the corners move out to about 1.41 * rout.
  const double rOuter = rout / std::cos(step / 2);
  const double rInner = std::max(0.0, inner - 1);
  ArcBand band;
  band.reach = rOuter;
  band.outer.resize(segments + 1);
  band.inner.resize(rInner > 0 ? segments + 1 : 1);
  for (int i = 0; i <= segments; ++i) {
    const double c = std::cos(from + step * i), s = std::sin(from + step * i);
    band.outer[i] = {static_cast<float>(cx + rOuter * c), static_cast<float>(cy + rOuter * s)};
    if (rInner > 0)
      band.inner[i] = {static_cast<float>(cx + rInner * c), static_cast<float>(cy + rInner * s)};
  }
  if (rInner == 0) band.inner[0] = {static_cast<float>(cx), static_cast<float>(cy)};
  return band;
}

}  // namespace podem
