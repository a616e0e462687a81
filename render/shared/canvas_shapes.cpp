/*
 * Draws a filled circle, replacing whatever path the canvas was building before.
 */
#include "render/shared/canvas_shapes.h"

#include <algorithm>

#include "core/angles.h"

namespace podem {

void fillDisc(Canvas& c, double x, double y, double radius) {
  c.beginPath();
  c.arc(x, y, std::max(0.0, radius), 0, kTau);
  c.fill();
}

}  // namespace podem
