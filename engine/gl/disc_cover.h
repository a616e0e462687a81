// DiscCover: the triangles that cover a disc's share of a rectangle, for GlCanvas to draw a paint
// that leaves everything beyond a circle unchanged (a radial gradient fading out at its outer
// circle) over fewer pixels than the rectangle holds. A regular polygon circumscribing the circle is
// cut to the rectangle, so every point within the circle and the rectangle is covered; on a software
// rasteriser the pixels left out are work saved.
#pragma once

#include <array>
#include <vector>

#include "engine/gl/gl_draw_queue.h"

namespace podem {

struct DiscCover {
  // Sides of the circumscribing polygon: it covers 0.3 % more than the disc.
  static constexpr int kSides = 32;
  // A fan of triangles, three corners each; empty when the disc misses the rectangle.
  static std::vector<std::array<float, 2>> triangles(double cx, double cy, double radius,
                                                     const QuadCorners& box);
};

}  // namespace podem
