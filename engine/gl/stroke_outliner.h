// StrokeOutliner: turns polylines into the outline of their stroke — closed polygons whose
// non-zero fill is exactly the stroked area, so a stroke is filled as one shape and its overlaps
// are painted once. Works in the stroke's own user space (line width, dashes and caps are measured
// there); GlCanvas maps the polygons to device space. Joins, caps and dashes follow the canvas.
#pragma once

#include <vector>

#include "engine/canvas_state.h"
#include "engine/gl/device_path.h"

namespace podem {

using Polygon = std::vector<PathPoint>;

struct StrokeStyle {
  double width = 1.0;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  double miterLimit = 10.0;
  std::vector<double> dash;  // even count; a pattern of zero length is solid
  double dashOffset = 0.0;
  double tolerance = DevicePath::kTolerance;  // flattening tolerance of round parts, in user units
};

class StrokeOutliner {
 public:
  explicit StrokeOutliner(StrokeStyle style);

  // Adds the outline of one polyline (closed or open) to `out`.
  void outline(const std::vector<PathPoint>& points, bool closed, std::vector<Polygon>& out) const;

 private:
  void outlineSolid(const std::vector<PathPoint>& points, bool closed, std::vector<Polygon>& out) const;
  void outlineDashed(const std::vector<PathPoint>& points, bool closed, std::vector<Polygon>& out) const;
  void capDot(PathPoint p, PathPoint direction, std::vector<Polygon>& out) const;
  // One side of the polyline (its left, travelling along it), joins included.
  void side(const std::vector<PathPoint>& points, bool closed, Polygon& out) const;
  void join(PathPoint p, PathPoint d0, PathPoint d1, double len0, double len1, Polygon& out) const;
  void cap(PathPoint p, PathPoint d, Polygon& out) const;
  void arcAround(PathPoint centre, double from, double sweep, Polygon& out) const;

  StrokeStyle style_;
  double half_;
};

}  // namespace podem
