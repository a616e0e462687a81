// Rasterises a conic gradient (cairo has none) into an ARGB32 image covering one device-space
// rectangle, evaluating the angle of every pixel centre in the gradient's user space. CairoCanvas
// uses the image as the source of fills, strokes and text styled with a conic gradient.
#pragma once

#include <cairo.h>

#include "engine/affine_transform.h"
#include "engine/gradient.h"

namespace podem {

struct DeviceArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// `userToDevice` must be invertible; the returned surface (owned by the caller) is area-sized,
// its pixel (0, 0) being device pixel (area.x, area.y). Colours are multiplied by `alpha`.
cairo_surface_t* rasterizeConicGradient(const Gradient& gradient, double alpha,
                                        const AffineTransform& userToDevice, const DeviceArea& area);

}  // namespace podem
