// DevicePath: the current path of a GlCanvas, kept as a canvas keeps it — in device space, each
// point transformed when it is added — with curves and arcs flattened into polylines on the way in
// (to a tenth of a pixel, as cairo flattens). A sub-path that is exactly one circular arc also
// remembers the circle, so the canvas can draw it with the analytic arc shader, and is flattened
// only if something needs its points.
#pragma once

#include <optional>
#include <vector>

#include "engine/affine_transform.h"

namespace podem {

struct PathPoint {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

// A circle arc in device space: centre, radius, start angle and signed sweep (radians, y down).
struct DeviceArc {
  double cx = 0.0;
  double cy = 0.0;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
};

// A sweep this large is a whole circle.
constexpr double kFullTurn = 6.283185307179586 - 1e-9;

// An ellipse arc as added to a path: in the user space of `transform`.
struct UserEllipse {
  AffineTransform transform;
  double cx, cy, rx, ry, rotation, start, sweep;
};

struct SubPath {
  std::vector<PathPoint> points;
  bool closed = false;
  std::optional<DeviceArc> arc;  // set while the sub-path is that arc alone
  // A circle drawn analytically need not be flattened; it is, the first time its points are needed.
  std::optional<UserEllipse> unflattened;
};

class DevicePath {
 public:
  static constexpr double kTolerance = 0.1;
  // Curves get an extra point this share of a flattening step from each end, so their end
  // segments follow the curve's own tangent there, as caps and dashes need.
  static constexpr double kTangentStep = 1e-3;

  void clear() { subPaths_.clear(); }
  bool empty() const { return subPaths_.empty(); }
  // The sub-paths, every curve flattened.
  const std::vector<SubPath>& subPaths() const;
  // The circle arc, when the path is one circle arc and nothing else.
  std::optional<DeviceArc> onlyArc() const;
  bool hasCurrentPoint() const { return !subPaths_.empty() && !subPaths_.back().points.empty(); }
  PathPoint currentPoint() const { return subPaths_.back().points.back(); }

  void moveTo(PathPoint p);
  void lineTo(PathPoint p);
  // Control points already in device space.
  void cubicTo(PathPoint c1, PathPoint c2, PathPoint p);
  void close();
  // The ellipse (cx, cy, rx, ry) rotated by `rotation`, from `start` over `sweep`, all in the user
  // space of `transform`; a line joins it to the current point as on a canvas.
  void ellipse(const AffineTransform& transform, double cx, double cy, double rx, double ry, double rotation,
               double start, double sweep);

 private:
  SubPath& open();
  static void flatten(SubPath& sub);

  mutable std::vector<SubPath> subPaths_;
};

// The largest factor by which `transform` stretches a length.
double maxScale(const AffineTransform& transform);

}  // namespace podem
