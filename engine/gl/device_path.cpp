/*
 * Collects sub-paths as device-space points, keeping a lone circular arc in its exact form for as
 * long as possible. ellipse() stores only the end points and the ellipse's parameters; flatten()
 * fills in the points between once another segment follows or subPaths() is read, while onlyArc()
 * answers without them. Code that appends to a sub-path must therefore flatten it first and then
 * drop its arc, or points would land in the wrong order.
 */
#include "engine/gl/device_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podem {

double maxScale(const AffineTransform& t) {
  // The larger singular value of the linear part.
  const double p = t.a * t.a + t.b * t.b + t.c * t.c + t.d * t.d;
  // p is the sum of the squared singular values and q their product up to sign. Scaling by 3 and 2
  // gives p = 13, q = 6, a root of 5, and sqrt((13 + 5) / 2) = 3.
  const double q = t.a * t.d - t.b * t.c;
  return std::sqrt(std::max(0.0, (p + std::sqrt(std::max(0.0, p * p - 4 * q * q))) / 2));
}

SubPath& DevicePath::open() {
  if (subPaths_.empty() || subPaths_.back().closed) {
    // After a closed sub-path the next one begins at that one's first point. It is copied before
    // push_back, which may move the vector's storage.
    const PathPoint start = subPaths_.empty() ? PathPoint{} : subPaths_.back().points.front();
    const bool hadPoint = !subPaths_.empty();
    subPaths_.push_back({});
    if (hadPoint) subPaths_.back().points.push_back(start);
  }
  return subPaths_.back();
}

void DevicePath::moveTo(PathPoint p) {
  // A move straight after a move replaces the lone point, so no empty sub-path is left behind.
  if (!subPaths_.empty() && !subPaths_.back().closed && subPaths_.back().points.size() == 1) {
    subPaths_.back().points[0] = p;
    subPaths_.back().arc.reset();
    return;
  }
  subPaths_.push_back({{p}, false, std::nullopt, std::nullopt});
}

void DevicePath::lineTo(PathPoint p) {
  if (!hasCurrentPoint()) return moveTo(p);
  SubPath& sub = open();
  flatten(sub);
  sub.arc.reset();
  sub.points.push_back(p);
}

void DevicePath::cubicTo(PathPoint c1, PathPoint c2, PathPoint p) {
  if (!hasCurrentPoint()) moveTo(c1);
  SubPath& sub = open();
  flatten(sub);
  sub.arc.reset();
  const PathPoint p0 = sub.points.back();
  // Wang's bound on the segments a cubic needs for the tolerance.
  const double ddx = std::max(std::abs(p0.x - 2 * c1.x + c2.x), std::abs(c1.x - 2 * c2.x + p.x));
  const double ddy = std::max(std::abs(p0.y - 2 * c1.y + c2.y), std::abs(c1.y - 2 * c2.y + p.y));
  const double bound = std::sqrt(0.75 * std::hypot(ddx, ddy) / kTolerance);
  // Evenly spaced control points on a line give a bound of 0; the lower limit of 1 keeps the
  // divisions by n valid.
  const int n = std::clamp(static_cast<int>(std::ceil(bound)), 1, 4096);
  const auto point = [&](double t) {
    const double u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return PathPoint{b0 * p0.x + b1 * c1.x + b2 * c2.x + b3 * p.x,
                     b0 * p0.y + b1 * c1.y + b2 * c2.y + b3 * p.y};
  };
  sub.points.push_back(point(kTangentStep / n));
  for (int i = 1; i < n; ++i) sub.points.push_back(point(static_cast<double>(i) / n));
  sub.points.push_back(point(1 - kTangentStep / n));
  sub.points.push_back(p);
}

void DevicePath::close() {
  if (!hasCurrentPoint()) return;
  SubPath& sub = subPaths_.back();
  sub.closed = true;
  // Closing a part of a circle adds its chord.
  if (sub.arc && std::abs(sub.arc->sweep) < kFullTurn) sub.arc.reset();
}

namespace {

PathPoint pointOn(const UserEllipse& e, double angle) {
  const double ex = e.rx * std::cos(angle), ey = e.ry * std::sin(angle);
  double x = e.cx + ex * std::cos(e.rotation) - ey * std::sin(e.rotation);
  double y = e.cy + ex * std::sin(e.rotation) + ey * std::cos(e.rotation);
  e.transform.apply(x, y);
  return {x, y};
}

}  // namespace

const std::vector<SubPath>& DevicePath::subPaths() const {
  for (SubPath& sub : subPaths_) flatten(sub);
  return subPaths_;
}

std::optional<DeviceArc> DevicePath::onlyArc() const {
  if (subPaths_.size() != 1) return std::nullopt;
  return subPaths_[0].arc;
}

// The points between the arc's ends (which the sub-path already holds), with one a hair inside
// each end so that the end segments follow the curve's own tangent there, as caps and dashes need.
void DevicePath::flatten(SubPath& sub) {
  if (!sub.unflattened) return;
  const UserEllipse e = *sub.unflattened;
  sub.unflattened.reset();
  const PathPoint last = sub.points.back();
  sub.points.pop_back();
  const double radius = std::max(e.rx, e.ry) * maxScale(e.transform);
  // A chord spanning this angle strays from the circle by radius * (1 - cos(step / 2)), which is
  // exactly kTolerance. Radii no larger than the tolerance take quarter turns, which also avoids
  // dividing by zero.
  const double step = radius > kTolerance ? 2 * std::acos(1 - kTolerance / radius) : std::numbers::pi / 2;
  const int n = std::clamp(static_cast<int>(std::ceil(std::abs(e.sweep) / step)), 1, 8192);
  const double hair = e.sweep / n * kTangentStep;
  sub.points.push_back(pointOn(e, e.start + hair));
  for (int i = 1; i < n; ++i) sub.points.push_back(pointOn(e, e.start + e.sweep * i / n));
  sub.points.push_back(pointOn(e, e.start + e.sweep - hair));
  sub.points.push_back(last);
}

void DevicePath::ellipse(const AffineTransform& t, double cx, double cy, double rx, double ry,
                         double rotation, double start, double sweep) {
  const UserEllipse e{t, cx, cy, rx, ry, rotation, start, sweep};
  // Tested first because currentPoint() is only wanted when a sub-path is open. After a closed
  // one, lineTo() draws a line from its start to the arc.
  const bool fresh = !hasCurrentPoint() || subPaths_.back().closed;
  const PathPoint first = pointOn(e, start);
  if (fresh || !(currentPoint() == first)) lineTo(first);
  SubPath& sub = subPaths_.back();
  flatten(sub);
  // Must be read before the end point is added: a single point means nothing precedes the arc.
  const bool alone = sub.points.size() == 1;
  sub.points.push_back(pointOn(e, start + sweep));
  sub.unflattened = e;
  // The analytic arc needs a circle under a similarity that keeps angles clockwise.
  const double scale = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
  // Rotation with even scaling has a = d and b = -c; a mirror image fails this. A zero scale fails
  // too, as the comparisons are strict.
  const bool similar = std::abs(t.a - t.d) < 1e-9 * scale && std::abs(t.b + t.c) < 1e-9 * scale;
  if (alone && rx == ry && similar && scale > 0) {
    double x = cx, y = cy;
    t.apply(x, y);
    sub.arc = DeviceArc{x, y, rx * scale, start + std::atan2(t.b, t.a), sweep};
  } else {
    sub.arc.reset();
    flatten(sub);
  }
}

}  // namespace podem
