// Rasterises a gradient into an ARGB32 image covering one device-space rectangle, evaluating the
// gradient at every pixel centre in its own user space through a colour table. CairoCanvas uses it
// for conic gradients, which cairo lacks, and for radial gradients between concentric circles (the
// common glow), which it draws about twice as fast as cairo's general two-circle code.
#pragma once

#include <cairo.h>

#include "engine/affine_transform.h"
#include "engine/cairo/gradient_scratch.h"
#include "engine/gradient.h"

namespace podem {

struct DeviceArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// True for the gradients rasterizeGradient draws: conic ones, and radial ones with one centre.
bool rasterizesGradient(const Gradient& gradient);

// The returned surface (owned by the caller, its pixels taken from `scratch`) is area-sized, its
// pixel (0, 0) being device pixel (area.x, area.y); transparent when `userToDevice` is not
// invertible. Colours are multiplied by `alpha`.
cairo_surface_t* rasterizeGradient(const Gradient& gradient, double alpha, const AffineTransform& userToDevice,
                                   const DeviceArea& area, GradientScratch& scratch);

}  // namespace podem
