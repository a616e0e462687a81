#include "engine/gl/radial_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gl/clip_corner.h"

namespace podem {
namespace {

using Color = std::array<double, 4>;

constexpr double kLevel = 1.0 / 255;
// The most a ring's straight colour ramp may stray from the gradient's bent one, either way.
constexpr double kBendTolerance = 0.35 * kLevel;
// The most the colour may change across the gap between a polygon side and its circle.
constexpr double kChordTolerance = 0.45 * kLevel;
// How far (pixels) a polygon side may stray from the circle where the colour jumps.
constexpr double kJumpTolerance = 0.2;

// A ring between two radii whose colour runs straight from `in` to `out`.
struct Band {
  double inner, outer;
  Color in, out;
};

Color premultiplied(const CssColor& c, double alpha) {
  const double a = std::clamp(c.a * alpha, 0.0, 1.0);
  return {c.r * a, c.g * a, c.b * a, a};
}

double largestChange(const Color& a, const Color& b) {
  double most = 0;
  for (int k = 0; k < 4; ++k) most = std::max(most, std::abs(b[k] - a[k]));
  return most;
}

bool transparent(const Band& band) {
  const auto clear = [](const Color& c) { return c == Color{}; };
  return clear(band.in) && clear(band.out);
}

// Between two stops a premultiplied channel is (c + Δc u)(a + Δa u) α, a parabola: over a ring
// 1/k of the way its chord strays Δc Δa α / (4 k²) from it, on one side.
std::array<double, 3> bows(const CssColor& a, const CssColor& b, double alpha) {
  const double da = (b.a - a.a) * alpha;
  return {(b.r - a.r) * da / 4, (b.g - a.g) * da / 4, (b.b - a.b) * da / 4};
}

// Rings enough that the chord, lowered by half its gap, stays within the tolerance either way.
int ringsFor(const std::array<double, 3>& bow) {
  const double most = std::max({std::abs(bow[0]), std::abs(bow[1]), std::abs(bow[2])});
  return std::max(1, static_cast<int>(std::ceil(std::sqrt(most / (2 * kBendTolerance)))));
}

// The rings from the centre out to `reach`, the pads beyond the first and last stop included.
std::vector<Band> bandsOf(const Gradient& gradient, double alpha, double r0, double r1, double reach) {
  const std::vector<GradientStop>& stops = gradient.stops();
  const auto radius = [&](double t) { return r0 + (r1 - r0) * t; };
  std::vector<Band> bands;
  const auto add = [&](double ra, double rb, const Color& ca, const Color& cb) {
    if (ra > rb) return bands.push_back({rb, ra, cb, ca});
    bands.push_back({ra, rb, ca, cb});
  };
  const Color first = premultiplied(stops.front().color, alpha);
  const Color last = premultiplied(stops.back().color, alpha);
  const double near = radius(stops.front().offset), far = radius(stops.back().offset);
  if (r1 > r0) {
    add(0, near, first, first);
    if (far < reach) add(far, reach, last, last);
  } else {
    if (near < reach) add(near, reach, first, first);
    add(0, far, last, last);
  }
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const GradientStop& a = stops[i];
    const GradientStop& b = stops[i + 1];
    if (!(b.offset > a.offset)) continue;  // a hard edge
    const std::array<double, 3> bow = bows(a.color, b.color, alpha);
    const int rings = ringsFor(bow);
    const auto at = [&](int k) {
      const double t = a.offset + (b.offset - a.offset) * k / rings;
      Color c = premultiplied(k == 0 ? a.color : k == rings ? b.color : gradient.colorAt(t), alpha);
      for (int channel = 0; channel < 3; ++channel) c[channel] -= bow[channel] / (2.0 * rings * rings);
      return std::pair{radius(t), c};
    };
    for (int k = 0; k < rings; ++k) {
      const auto [ra, ca] = at(k);
      const auto [rb, cb] = at(k + 1);
      add(ra, rb, ca, cb);
    }
  }
  std::erase_if(bands, [&](const Band& b) { return !(b.outer > b.inner) || transparent(b); });
  std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.inner < b.inner; });
  return bands;
}

// Corners sit outside their circle by half a side's gap, so a side strays from the circle by at
// most r (1 − cos(π / n)) / 2 either way: the sides needed to keep that within `gap`.
int sidesFor(double radius, double gap) {
  const double x = 2 * gap / radius;
  if (x >= 1) return RadialMesh::kMinSides;
  return static_cast<int>(std::ceil(std::numbers::pi / std::acos(1 - x)));
}

// How much the colour changes from transparent into the first band, when it starts off centre.
double jumpBefore(const std::vector<Band>& bands, std::size_t i) {
  return i == 0 && bands[0].inner > 0 ? largestChange(Color{}, bands[0].in) : 0;
}

// How much the colour changes across a band's outer edge.
double jumpAfter(const std::vector<Band>& bands, std::size_t i) {
  const bool touching = i + 1 < bands.size() && bands[i + 1].inner == bands[i].outer;
  return largestChange(bands[i].out, touching ? bands[i + 1].in : Color{});
}

// The colour changes steepest across a ring, or jumps at its edge (next to a transparent ring
// left out, or where two stops share an offset).
int sidesOf(const std::vector<Band>& bands, double reach) {
  int sides = RadialMesh::kMinSides;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const Band& b = bands[i];
    const double outer = std::min(b.outer, reach);
    const double slope = largestChange(b.in, b.out) / (b.outer - b.inner);
    if (slope > 0) sides = std::max(sides, sidesFor(outer, kChordTolerance / slope));
    if (outer < reach && jumpAfter(bands, i) > kLevel)
      sides = std::max(sides, sidesFor(outer, kJumpTolerance));
    if (jumpBefore(bands, i) > kLevel) sides = std::max(sides, sidesFor(b.inner, kJumpTolerance));
  }
  return std::min(sides, RadialMesh::kMaxSides);
}

double farthestCorner(double cx, double cy, const QuadCorners& box) {
  const double dx = std::max(std::abs(box.x0 - cx), std::abs(box.x1 - cx));
  const double dy = std::max(std::abs(box.y0 - cy), std::abs(box.y1 - cy));
  return std::hypot(dx, dy);
}

}  // namespace

double RadialMesh::steepest(const Gradient& gradient, double alpha, double r0, double r1) {
  if (gradient.stops().empty() || r0 == r1) return INFINITY;
  const double reach = std::max(r0, r1) + 1;
  const std::vector<Band> bands = bandsOf(gradient, alpha, r0, r1, reach);
  double steepest = 0;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const Band& b = bands[i];
    if (jumpBefore(bands, i) > kLevel || (b.outer < reach && jumpAfter(bands, i) > kLevel)) return INFINITY;
    steepest = std::max(steepest, largestChange(b.in, b.out) / (b.outer - b.inner));
  }
  return steepest;
}

std::vector<ShadedCorner> RadialMesh::triangles(const Gradient& gradient, double alpha, double cx, double cy,
                                                double r0, double r1, const QuadCorners& box) {
  std::vector<ShadedCorner> corners;
  if (gradient.stops().empty() || r0 == r1) return corners;
  // Every side of a polygon lies within its circle by at most the factor of the fewest sides: the
  // outermost ring reaches past the box's farthest corner, and rings from there on are left out.
  const double cosine = std::cos(std::numbers::pi / kMinSides);
  const double farthest = farthestCorner(cx, cy, box);
  const double reach = farthest / cosine + 1;
  std::vector<Band> bands = bandsOf(gradient, alpha, r0, r1, reach);
  std::erase_if(bands, [&](const Band& b) { return b.inner * cosine >= farthest; });
  if (bands.empty()) return corners;
  const int sides = sidesOf(bands, reach);
  const double step = 2 * std::numbers::pi / sides;
  const double widen = 2 / (1 + std::cos(step / 2));
  std::vector<std::array<double, 2>> directions(sides + 1);
  for (int i = 0; i <= sides; ++i) directions[i] = {std::cos(step * i), std::sin(step * i)};
  directions[sides] = directions[0];
  const auto at = [&](double radius, int i, const Color& color) {
    return ClipCorner{cx + radius * widen * directions[i][0], cy + radius * widen * directions[i][1], color};
  };
  const auto emit = [&](const ClipCorner& c) {
    corners.push_back({static_cast<float>(c.x),
                       static_cast<float>(c.y),
                       {static_cast<float>(c.color[0]), static_cast<float>(c.color[1]),
                        static_cast<float>(c.color[2]), static_cast<float>(c.color[3])}});
  };
  std::vector<ClipCorner> cell;
  for (const Band& band : bands) {
    for (int i = 0; i < sides; ++i) {
      cell = {at(band.outer, i, band.out), at(band.outer, i + 1, band.out)};
      if (band.inner > 0)
        cell.insert(cell.end(), {at(band.inner, i + 1, band.in), at(band.inner, i, band.in)});
      else
        cell.push_back({cx, cy, band.in});
      double x0 = cell[0].x, y0 = cell[0].y, x1 = x0, y1 = y0;
      for (const ClipCorner& c : cell)
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
      if (x1 <= box.x0 || x0 >= box.x1 || y1 <= box.y0 || y0 >= box.y1) continue;
      if (x0 < box.x0 || x1 > box.x1 || y0 < box.y0 || y1 > box.y1) cell = clipToBox(std::move(cell), box);
      for (std::size_t k = 2; k < cell.size(); ++k) {
        emit(cell[0]);
        emit(cell[k - 1]);
        emit(cell[k]);
      }
    }
  }
  return corners;
}

}  // namespace podem
