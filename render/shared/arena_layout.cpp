/*
 * Fits a run's lanes into the surface with one uniform scale, so circles stay round. The stored
 * orbit radii and the points computed later share that scale.
 */
#include "render/shared/arena_layout.h"

#include <algorithm>
#include <cmath>

namespace podem {

ArenaLayout ArenaLayout::compute(double width, double height, const std::vector<double>& laneRadii) {
  ArenaLayout layout;
  layout.width = width;
  layout.height = height;
  layout.centerX = width / 2.0;
  layout.centerY = 0.53 * height;
  double outer = laneRadii.empty() ? 1.0 : *std::max_element(laneRadii.begin(), laneRadii.end());
  outer = std::max(outer, 1e-9);
  // The tighter axis decides, and only the width reserves the margin. On a 1000 × 1000 surface
  // with outer lane 200, width allows 480 / 237.1 ≈ 2.02 and height 340 / 200 = 1.7, so 1.7 wins.
  layout.scale =
      std::min(std::max(1.0, width) * 0.48 / (outer + kArenaMargin), std::max(1.0, height) * 0.34 / outer);
  for (double radius : laneRadii) layout.orbitRadii.push_back(radius * layout.scale);
  return layout;
}

ScreenPoint ArenaLayout::at(double angle, double arenaRadius) const {
  return {centerX + std::cos(angle) * arenaRadius * scale, centerY + std::sin(angle) * arenaRadius * scale};
}

double ArenaLayout::innermostRadius() const {
  return orbitRadii.empty() ? 0.0 : orbitRadii.front();
}

double ArenaLayout::outermostRadius() const {
  return orbitRadii.empty() ? 0.0 : orbitRadii.back();
}

}  // namespace podem
