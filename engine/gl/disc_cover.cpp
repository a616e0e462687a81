#include "engine/gl/disc_cover.h"

#include <cmath>
#include <numbers>

namespace podem {
namespace {

using Point = std::array<double, 2>;

// Keeps the part of a convex polygon where coordinate `axis`, times `sense`, is at most `limit`.
std::vector<Point> cut(const std::vector<Point>& polygon, int axis, double sense, double limit) {
  std::vector<Point> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    const double da = a[axis] * sense - limit, db = b[axis] * sense - limit;
    if (da <= 0) kept.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      const double t = da / (da - db);
      kept.push_back({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t});
    }
  }
  return kept;
}

}  // namespace

std::vector<std::array<float, 2>> DiscCover::triangles(double cx, double cy, double radius,
                                                       const QuadCorners& box) {
  const double step = 2 * std::numbers::pi / kSides;
  const double corner = radius / std::cos(step / 2);
  std::vector<Point> polygon(kSides);
  for (int i = 0; i < kSides; ++i)
    polygon[i] = {cx + corner * std::cos(step * i), cy + corner * std::sin(step * i)};
  polygon = cut(polygon, 0, -1, -box.x0);
  polygon = cut(polygon, 0, 1, box.x1);
  polygon = cut(polygon, 1, -1, -box.y0);
  polygon = cut(polygon, 1, 1, box.y1);
  std::vector<std::array<float, 2>> fan;
  const auto at = [](const Point& p) {
    return std::array<float, 2>{static_cast<float>(p[0]), static_cast<float>(p[1])};
  };
  for (std::size_t i = 2; i < polygon.size(); ++i)
    fan.insert(fan.end(), {at(polygon[0]), at(polygon[i - 1]), at(polygon[i])});
  return fan;
}

}  // namespace podem
