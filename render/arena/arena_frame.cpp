/*
 * Converts lanes, angles and radii into screen positions and paths for the arena. Ring points and
 * bent paths take their displacement from the same warpOffset at the frame's run time, so shapes
 * drawn on one lane bend together.
 */
#include "render/arena/arena_frame.h"

#include <algorithm>
#include <cmath>

#include "render/shared/easing.h"

namespace podem {

std::size_t ArenaFrame::orbitIndexOf(Lane lane) const {
  auto found = std::find(lanes.begin(), lanes.end(), lane);
  return found == lanes.end() ? 0 : static_cast<std::size_t>(found - lanes.begin());
}

double ArenaFrame::laneRatio(Lane lane) const {
  return indexRatio(orbitIndexOf(lane), lanes.size());
}

// The empty check must come first, since size() - 1 would wrap around on an empty list.
double ArenaFrame::laneRadius(std::size_t lane) const {
  if (layout.orbitRadii.empty()) return 0.0;
  return layout.orbitRadii[std::min(lane, layout.orbitRadii.size() - 1)];
}

double ArenaFrame::warpOffset(double angle, std::size_t lane) const {
  return rings.warpOffset(angle, runTime, k(), lane);
}

ScreenPoint ArenaFrame::ringPoint(double angle, double radius, std::size_t lane) const {
  return point(angle, radius + warpOffset(angle, lane));
}

ScreenPoint ArenaFrame::point(double angle, double radius) const {
  return {layout.centerX + std::cos(angle) * radius, layout.centerY + std::sin(angle) * radius};
}

// Only builds the path; stroking is left to the caller, and any path already begun on the context
// is replaced.
void ArenaFrame::ringPath(Canvas& context, double radius, double from, double to, std::size_t lane) const {
  context.beginPath();
  if (!rings.orbitIsBent(lane, runTime)) {
    context.arc(layout.centerX, layout.centerY, std::max(0.0, radius), from, to);
    return;
  }
  int segments = RingGeometry::segmentCount(from, to);
  // Runs through j == segments so that both ends are included: from 0 to 1 in four segments gives
  // points at 0, 0.25, 0.5, 0.75 and 1.
  for (int j = 0; j <= segments; ++j) {
    double angle = from + (to - from) * j / segments;
    ScreenPoint p = ringPoint(angle, radius, lane);
    if (j == 0) {
      context.moveTo(p.x, p.y);
    } else {
      context.lineTo(p.x, p.y);
    }
  }
}

}  // namespace podem
