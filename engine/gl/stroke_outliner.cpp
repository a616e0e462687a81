/*
 * A stroke is traced by walking its points and offsetting them to the left by half the width. An
 * open line gives one polygon: one side, a cap, the side of the reversed points, and a second cap.
 * A closed line gives two polygons, one for each direction of travel. Dashed lines are cut into
 * open pieces that go through the same solid path. The helpers append corners in travel order, so
 * the order of calls shapes the polygon, and repeated points are dropped first because directions
 * are divided by segment length.
 */
#include "engine/gl/stroke_outliner.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace podem {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMaxDashPatterns = 100000;

PathPoint operator+(PathPoint a, PathPoint b) {
  return {a.x + b.x, a.y + b.y};
}
PathPoint operator-(PathPoint a, PathPoint b) {
  return {a.x - b.x, a.y - b.y};
}
PathPoint operator*(PathPoint a, double k) {
  return {a.x * k, a.y * k};
}
double cross(PathPoint a, PathPoint b) {
  return a.x * b.y - a.y * b.x;
}
double dot(PathPoint a, PathPoint b) {
  return a.x * b.x + a.y * b.y;
}
double length(PathPoint a) {
  return std::hypot(a.x, a.y);
}
// The vector must not be zero, as its length is the divisor.
PathPoint unit(PathPoint a) {
  const double l = length(a);
  return {a.x / l, a.y / l};
}
// The left normal of a unit direction (its side of a polyline travelled forward).
PathPoint left(PathPoint d) {
  return {-d.y, d.x};
}

std::vector<PathPoint> withoutRepeats(const std::vector<PathPoint>& points, bool closed) {
  std::vector<PathPoint> out;
  for (const PathPoint& p : points)
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  // The closing segment is implied, so a last point equal to the first would give it zero length.
  if (closed)
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
  return out;
}

}  // namespace

StrokeOutliner::StrokeOutliner(StrokeStyle style) : style_(std::move(style)), half_(style_.width / 2) {}

void StrokeOutliner::outline(const std::vector<PathPoint>& points, bool closed,
                             std::vector<Polygon>& out) const {
  const double total = std::accumulate(style_.dash.begin(), style_.dash.end(), 0.0);
  double travelled = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) travelled += length(points[i + 1] - points[i]);
  // Dashes are bounded in number: a pattern far finer than the path draws it solid.
  if (total > 0 && travelled / total < kMaxDashPatterns) {
    outlineDashed(points, closed, out);
  } else {
    outlineSolid(points, closed, out);
  }
}

void StrokeOutliner::arcAround(PathPoint centre, double from, double sweep, Polygon& out) const {
  // A chord over angle s strays half_ * (1 - cos(s / 2)) from the circle, and this is the s at
  // which that equals the tolerance. With half_ 10 and tolerance 0.1 the step is about 0.283, so a
  // half turn takes 12 pieces.
  const double step = half_ > style_.tolerance ? 2 * std::acos(1 - style_.tolerance / half_) : kPi / 2;
  const int n = std::min(4096, static_cast<int>(std::ceil(std::abs(sweep) / step)));
  // Only points strictly inside the arc are added; the callers supply both ends.
  for (int i = 1; i < n; ++i) {
    const double a = from + sweep * i / n;
    out.push_back({centre.x + half_ * std::cos(a), centre.y + half_ * std::sin(a)});
  }
}

// At a corner the inner side meets where the two offset lines cross, or — when the segments are
// too short for that — runs through the corner point itself, which keeps the fill's winding right.
void StrokeOutliner::join(PathPoint p, PathPoint d0, PathPoint d1, double len0, double len1,
                          Polygon& out) const {
  const PathPoint n0 = left(d0) * half_;
  const PathPoint n1 = left(d1) * half_;
  const double turn = cross(d0, d1);
  // Segments running straight on need a single point, and leaving here keeps a near-zero turn out
  // of the divisions below.
  if (std::abs(turn) < 1e-12 && dot(d0, d1) > 0) {
    out.push_back(p + n0);
    return;
  }
  // A positive turn bends towards the left normal, so this side is the inner one.
  if (turn > 0) {
    // t and s are the distances along d0 and d1 from the offset corner points to the crossing. For
    // d0 (1, 0), d1 (0, 1) and half_ 1, t is -1 and s is 1, so the point is p + (-1, 1). The
    // crossing counts only if it falls within both segments.
    const double t = cross(n1 - n0, d1) / turn;
    const double s = cross(n1 - n0, d0) / turn;
    if (t <= 0 && t >= -len0 && s >= 0 && s <= len1) {
      out.push_back(p + n0 + d0 * t);
    } else {
      out.insert(out.end(), {p + n0, p, p + n1});
    }
    return;
  }
  out.push_back(p + n0);
  if (style_.join == LineJoin::Round) {
    // A turn of 0 here means the line doubles back, where the sign of a half turn is ambiguous;
    // -kPi takes the arc round the front of the tip.
    const double sweep = turn == 0 ? -kPi : std::atan2(cross(n0, n1), dot(n0, n1));
    arcAround(p, std::atan2(n0.y, n0.x), sweep, out);
  } else if (style_.join == LineJoin::Miter && turn != 0) {
    // This is the vector to where the outer offset lines meet: normals (0, 1) and (1, 0) give (1,
    // 1). A full reversal is excluded above because its divisor would be 0. Past the miter limit
    // no tip is added, which leaves a bevel.
    const PathPoint miter = (n0 + n1) * (half_ * half_ / (half_ * half_ + dot(n0, n1)));
    if (length(miter) <= style_.miterLimit * half_) out.push_back(p + miter);
  }
  out.push_back(p + n1);
}

// The side traced before and the one traced after supply the cap's two end points, so a butt cap
// adds nothing: the edge between them closes the line.
void StrokeOutliner::cap(PathPoint p, PathPoint d, Polygon& out) const {
  const PathPoint n = left(d) * half_;
  if (style_.cap == LineCap::Square) {
    out.insert(out.end(), {p + n + d * half_, p - n + d * half_});
  } else if (style_.cap == LineCap::Round) {
    arcAround(p, std::atan2(n.y, n.x), -kPi, out);
  }
}

void StrokeOutliner::side(const std::vector<PathPoint>& pts, bool closed, Polygon& out) const {
  const std::size_t n = pts.size();
  const std::size_t segments = closed ? n : n - 1;
  std::vector<PathPoint> dirs(segments);
  std::vector<double> lens(segments);
  for (std::size_t i = 0; i < segments; ++i) {
    const PathPoint delta = pts[(i + 1) % n] - pts[i];
    lens[i] = length(delta);
    dirs[i] = delta * (1 / lens[i]);
  }
  if (!closed) out.push_back(pts[0] + left(dirs[0]) * half_);
  for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
    // For a closed line the corner at point 0 wraps round to the last segment.
    const std::size_t before = (i + segments - 1) % segments;
    join(pts[i], dirs[before], dirs[i], lens[before], lens[i], out);
  }
  if (!closed) out.push_back(pts[n - 1] + left(dirs[segments - 1]) * half_);
}

void StrokeOutliner::capDot(PathPoint p, PathPoint d, std::vector<Polygon>& out) const {
  if (style_.cap == LineCap::Butt) return;
  Polygon shape;
  const PathPoint n = left(d) * half_;
  if (style_.cap == LineCap::Square) {
    const PathPoint f = d * half_;
    shape = {p + n - f, p + n + f, p - n + f, p - n - f};
  } else {
    shape.push_back(p + n);
    arcAround(p, std::atan2(n.y, n.x), -kPi, shape);
    shape.push_back(p - n);
    arcAround(p, std::atan2(-n.y, -n.x), -kPi, shape);
  }
  out.push_back(std::move(shape));
}

void StrokeOutliner::outlineSolid(const std::vector<PathPoint>& points, bool closed,
                                  std::vector<Polygon>& out) const {
  const std::vector<PathPoint> pts = withoutRepeats(points, closed);
  if (pts.size() < 2) {
    // A sub-path of zero length shows as a dot with round or square caps.
    if (points.size() >= 2 && !pts.empty()) capDot(pts[0], {1, 0}, out);
    return;
  }
  if (closed && pts.size() >= 2) {
    Polygon outer;
    side(pts, true, outer);
    Polygon inner;
    // Travelling backwards puts the other edge on the left. The two outlines wind in opposite
    // directions, so their windings cancel inside the loop and the middle stays unfilled.
    side({pts.rbegin(), pts.rend()}, true, inner);
    out.push_back(std::move(outer));
    out.push_back(std::move(inner));
    return;
  }
  Polygon shape;
  side(pts, false, shape);
  cap(pts.back(), unit(pts.back() - pts[pts.size() - 2]), shape);
  const std::vector<PathPoint> back(pts.rbegin(), pts.rend());
  side(back, false, shape);
  cap(back.back(), unit(back.back() - back[back.size() - 2]), shape);
  out.push_back(std::move(shape));
}

// Walks the polyline along the dash pattern, outlining each dash as an open polyline.
void StrokeOutliner::outlineDashed(const std::vector<PathPoint>& points, bool closed,
                                   std::vector<Polygon>& out) const {
  std::vector<PathPoint> pts = withoutRepeats(points, closed);
  if (pts.size() < 2) return;
  // Repeating the first point lets the walk below treat the closing segment like the others.
  if (closed) pts.push_back(pts.front());
  const double total = std::accumulate(style_.dash.begin(), style_.dash.end(), 0.0);
  double phase = std::fmod(style_.dashOffset, total);
  // fmod keeps the sign of the offset. With dashes 4, 2 and offset -1 the phase becomes 5, so the
  // line starts in the gap with 1 left to go.
  if (phase < 0) phase += total;
  std::size_t index = 0;
  while (phase >= style_.dash[index]) {
    phase -= style_.dash[index];
    index = (index + 1) % style_.dash.size();
  }
  double remaining = style_.dash[index] - phase;
  bool on = index % 2 == 0;
  std::vector<PathPoint> dash;
  if (on) dash.push_back(pts[0]);
  const auto finish = [&](PathPoint direction) {
    // A dash of zero length holds the same point twice and becomes a dot turned along its segment.
    if (dash.size() >= 2 && withoutRepeats(dash, false).size() < 2) {
      capDot(dash[0], direction, out);
    } else if (dash.size() >= 2) {
      outlineSolid(dash, false, out);
    }
    dash.clear();
  };
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const PathPoint a = pts[i];
    const PathPoint d = unit(pts[i + 1] - a);
    const double len = length(pts[i + 1] - a);
    double at = 0;
    // A dash that ends exactly on a corner is finished at the start of the next segment; the point
    // this repeats is dropped in outlineSolid.
    while (len - at > remaining) {
      at += remaining;
      if (on) {
        dash.push_back(a + d * at);
        finish(d);
      } else {
        dash.push_back(a + d * at);
      }
      on = !on;
      index = (index + 1) % style_.dash.size();
      remaining = style_.dash[index];
      if (!on) dash.clear();
    }
    // What is left of the dash or gap carries over the corner, and an active dash keeps the corner
    // point so that it is joined there.
    remaining -= len - at;
    if (on) dash.push_back(pts[i + 1]);
  }
  // The path may end inside a dash, which is then capped where the path stops.
  if (on) finish(unit(pts.back() - pts[pts.size() - 2]));
}

}  // namespace podem
