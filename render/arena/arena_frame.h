#pragma once
// ArenaFrame: what every arena layer of one displayed frame shares — the drawing context, the context
// through which orbits and hazards glow, the shaken layout, the lane shapes and the run time — and
// the ring path that makes every lane-following stroke bend with warp, resonance and plucks.
#include <cstddef>

#include "core/game_config.h"
#include "core/lane.h"
#include "engine/canvas.h"
#include "render/arena/ring_geometry.h"
#include "render/shared/arena_layout.h"

namespace podem {

struct ArenaFrame {
  Canvas& canvas;
  Canvas& strokeCanvas;  // orbits and hazards: glow by bands, never by blur
  const GameConfig& config;
  LaneList lanes;
  ArenaLayout layout;  // centre already shaken
  RingGeometry rings;
  double runTime = 0;

  double k() const { return layout.scale; }
  std::size_t laneCount() const { return layout.orbitRadii.size(); }
  // The lane's position in the run's lanes, 0 when it is not among them.
  std::size_t orbitIndexOf(Lane lane) const;
  double laneRatio(Lane lane) const;
  double laneRadius(std::size_t lane) const;  // pixels; the outermost for a lane out of range
  double warpOffset(double angle, std::size_t lane) const;
  // A point on lane `lane`'s bent ring at pixel radius `radius` (offset added) or straight (no offset).
  ScreenPoint ringPoint(double angle, double radius, std::size_t lane) const;
  ScreenPoint point(double angle, double radius) const;

  // Begins a new path along lane `lane`'s shape at pixel radius `radius`: a true arc when the lane is
  // not bent, else a polyline whose points carry the displacement at their own angle.
  void ringPath(Canvas& context, double radius, double from, double to, std::size_t lane) const;
};

}  // namespace podem
