// RadialMesh: triangles coloured at their corners that paint a radial gradient whose two circles
// share a centre, over a box of whole pixels. GlCanvas draws them with a program that writes the
// interpolated colour as it is; on a software rasteriser that costs a fraction of finding the
// colour per pixel. Rings follow the stops, with more of them where the premultiplied colour bends
// between two stops; the number of sides follows the steepest colour change, so the colour stays
// within a fraction of a level of the gradient's. Rings whose colour is transparent carry no
// triangles, and every cell is cut to the box, so each point of the box is covered at most once.
#pragma once

#include <vector>

#include "engine/gl/gl_draw_queue.h"
#include "engine/gradient.h"

namespace podem {

struct RadialMesh {
  static constexpr int kMinSides = 16;
  static constexpr int kMaxSides = 128;
  // The largest change of any premultiplied channel (0…1) per pixel of radius, or infinity where
  // the colour jumps (stops sharing an offset, or a colour next to a transparent centre or edge).
  static double steepest(const Gradient& gradient, double alpha, double r0, double r1);
  // The gradient's circles have radii r0 and r1 (r0 ≠ r1) about (cx, cy), all in target pixels;
  // colours are premultiplied and scaled by `alpha`. Three corners per triangle.
  static std::vector<ShadedCorner> triangles(const Gradient& gradient, double alpha, double cx, double cy,
                                             double r0, double r1, const QuadCorners& box);
};

}  // namespace podem
