// GlWarmUp: one throw-away frame drawn on a new GL canvas surface and presented without a swap,
// touching each kind of drawing the game's frames use (solid, gradient and image paints, paths,
// strokes, dashes, blur shadows from a mask and in closed form, text, every compositing mode) and
// the whole surface. With a software rasteriser the first draw of each kind compiles code of the
// driver's own, and the first touch of a texture maps its memory (or, for the blurred-disc table,
// computes it); done here, on the thread that prepares the GL path, none of it lands on a frame
// the player waits for. The surface is cleared afterwards.
#pragma once

#include "engine/present_target.h"

namespace podem {

class GlPresenter;
class GlSurface;

class GlWarmUp {
 public:
  static void draw(GlSurface& surface, GlPresenter& presenter, const PresentTarget& target);
};

}  // namespace podem
