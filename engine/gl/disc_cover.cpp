/*
 * Builds the triangle list for a disc cut to a box: a regular polygon around the circle is clipped
 * to the box, then split into a fan from its first corner.
 */
#include "engine/gl/disc_cover.h"

#include <cmath>
#include <numbers>

#include "engine/gl/clip_corner.h"

namespace podem {

std::vector<std::array<float, 2>> DiscCover::triangles(double cx, double cy, double radius,
                                                       const QuadCorners& box) {
  const double step = 2 * std::numbers::pi / kSides;
  // Puts the middles of the sides, not the corners, on the circle: radius 100 gives corners at
  // about 100.48.
  const double corner = radius / std::cos(step / 2);
  std::vector<ClipCorner> polygon(kSides);
  for (int i = 0; i < kSides; ++i)
    polygon[i] = {cx + corner * std::cos(step * i), cy + corner * std::sin(step * i), {}};
  polygon = clipToBox(std::move(polygon), box);
  std::vector<std::array<float, 2>> fan;
  const auto at = [](const ClipCorner& p) {
    return std::array<float, 2>{static_cast<float>(p.x), static_cast<float>(p.y)};
  };
  for (std::size_t i = 2; i < polygon.size(); ++i)
    fan.insert(fan.end(), {at(polygon[0]), at(polygon[i - 1]), at(polygon[i])});
  return fan;
}

}  // namespace podem
