#pragma once
// ArenaLayout: the mapping from arena units to surface pixels for one arena frame (centre, scale,
// orbit radii). Built by the renderer each frame.
#include <vector>

namespace podem {

struct ScreenPoint {
  double x = 0;
  double y = 0;
};

struct ArenaLayout {
  double width = 0;
  double height = 0;
  double centerX = 0;
  double centerY = 0;
  double scale = 1;                // surface pixels per arena unit
  std::vector<double> orbitRadii;  // pixels, in lane order

  // laneRadii: the run's lanes in arena units, inner first.
  static ArenaLayout compute(double width, double height, const std::vector<double>& laneRadii);

  // A point at angle a and arena radius r.
  ScreenPoint at(double angle, double arenaRadius) const;
  double innermostRadius() const;
  double outermostRadius() const;
};

// The greatest radial displacement of a bent ring plus the widest glow, in arena units.
inline constexpr double kArenaMargin = 37.1;

}  // namespace podem
