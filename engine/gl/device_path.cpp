#include "engine/gl/device_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podem {

double maxScale(const AffineTransform& t) {
  // The larger singular value of the linear part.
  const double p = t.a * t.a + t.b * t.b + t.c * t.c + t.d * t.d;
  const double q = t.a * t.d - t.b * t.c;
  return std::sqrt(std::max(0.0, (p + std::sqrt(std::max(0.0, p * p - 4 * q * q))) / 2));
}

SubPath& DevicePath::open() {
  if (subPaths_.empty() || subPaths_.back().closed) {
    const PathPoint start = subPaths_.empty() ? PathPoint{} : subPaths_.back().points.front();
    const bool hadPoint = !subPaths_.empty();
    subPaths_.push_back({});
    if (hadPoint) subPaths_.back().points.push_back(start);
  }
  return subPaths_.back();
}

void DevicePath::moveTo(PathPoint p) {
  if (!subPaths_.empty() && !subPaths_.back().closed && subPaths_.back().points.size() == 1) {
    subPaths_.back().points[0] = p;
    subPaths_.back().arc.reset();
    return;
  }
  subPaths_.push_back({{p}, false, std::nullopt});
}

void DevicePath::lineTo(PathPoint p) {
  if (!hasCurrentPoint()) return moveTo(p);
  SubPath& sub = open();
  sub.arc.reset();
  sub.points.push_back(p);
}

void DevicePath::cubicTo(PathPoint c1, PathPoint c2, PathPoint p) {
  if (!hasCurrentPoint()) moveTo(c1);
  SubPath& sub = open();
  sub.arc.reset();
  const PathPoint p0 = sub.points.back();
  // Wang's bound on the segments a cubic needs for the tolerance.
  const double ddx = std::max(std::abs(p0.x - 2 * c1.x + c2.x), std::abs(c1.x - 2 * c2.x + p.x));
  const double ddy = std::max(std::abs(p0.y - 2 * c1.y + c2.y), std::abs(c1.y - 2 * c2.y + p.y));
  const double bound = std::sqrt(0.75 * std::hypot(ddx, ddy) / kTolerance);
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

void DevicePath::ellipse(const AffineTransform& t, double cx, double cy, double rx, double ry,
                         double rotation, double start, double sweep) {
  const double cr = std::cos(rotation), sr = std::sin(rotation);
  const auto at = [&](double angle) {
    double x = cx + rx * std::cos(angle) * cr - ry * std::sin(angle) * sr;
    double y = cy + rx * std::cos(angle) * sr + ry * std::sin(angle) * cr;
    t.apply(x, y);
    return PathPoint{x, y};
  };
  const double radius = std::max(rx, ry) * maxScale(t);
  const double step = radius > kTolerance ? 2 * std::acos(1 - kTolerance / radius) : std::numbers::pi / 2;
  const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 1, 8192);
  const bool fresh = !hasCurrentPoint() || subPaths_.back().closed;
  const PathPoint first = at(start);
  if (fresh || !(currentPoint() == first)) lineTo(first);
  SubPath& sub = subPaths_.back();
  const bool alone = sub.points.size() == 1;
  const double hair = sweep / n * kTangentStep;
  sub.points.push_back(at(start + hair));
  for (int i = 1; i < n; ++i) sub.points.push_back(at(start + sweep * i / n));
  sub.points.push_back(at(start + sweep - hair));
  sub.points.push_back(at(start + sweep));
  // The analytic arc needs a circle under a similarity that keeps angles clockwise.
  const double scale = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
  const bool similar = std::abs(t.a - t.d) < 1e-9 * scale && std::abs(t.b + t.c) < 1e-9 * scale;
  if (alone && rx == ry && similar && scale > 0) {
    double x = cx, y = cy;
    t.apply(x, y);
    sub.arc = DeviceArc{x, y, rx * scale, start + std::atan2(t.b, t.a), sweep};
  } else {
    sub.arc.reset();
  }
}

}  // namespace podem
