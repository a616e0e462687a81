// ClipCorner: a polygon corner with a colour, and the cut of a convex polygon to an axis-aligned
// box that keeps colours interpolated along the cut edges. GlCanvas's geometry builders (DiscCover,
// RadialMesh) cut their cells with it so the triangles they hand the rasteriser stay within the
// pixels a draw may touch.
#pragma once

#include <array>
#include <vector>

#include "engine/gl/gl_draw_queue.h"

namespace podem {

struct ClipCorner {
  double x = 0.0;
  double y = 0.0;
  std::array<double, 4> color{};
};

// The part of a convex polygon inside the box. A cut point depends only on the edge it lies on, not
// on the direction the edge is walked, so neighbouring cells sharing an edge are cut at the very
// same point and the rasteriser covers every pixel of their union once.
std::vector<ClipCorner> clipToBox(std::vector<ClipCorner> polygon, const QuadCorners& box);

}  // namespace podem
