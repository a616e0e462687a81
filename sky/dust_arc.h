// Six faint dust arcs circling the arena just outside the outer orbit, each turning at its own
// slow rate. Drawn by the sky drawing as thin arc strokes.
#pragma once

#include <array>

namespace podem {

struct DustArc {
  double radius = 0;  // pixels from the arena centre
  double startAngle = 0;
  double length = 0;  // radians
  double alpha = 0;
  double lineWidth = 0;  // before the arena scale
  bool warm = false;
};

std::array<DustArc, 6> dustArcs(double outerRadius, double t);

}  // namespace podem
