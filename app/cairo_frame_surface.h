// CairoFrameSurface: the game's main drawing surface when drawing goes through cairo. It is the
// EngineSurface the engine frame sizes (a resize clears it and sets round line joins and caps;
// each render starts with image smoothing off), the Canvas the game paints on, and the frame the
// presenter shows.
#pragma once

#include "engine/cairo/cairo_surface.h"
#include "engine/canvas.h"
#include "engine/engine_surface.h"
#include "engine/frame_image.h"

namespace podem {

class CairoFrameSurface : public EngineSurface {
 public:
  CairoFrameSurface();

  void resize(int width, int height) override;
  void beginRender() override;

  Canvas& canvas() { return surface_.canvas(); }
  // The pixels as they stand after all drawing so far.
  FrameImage frame();

 private:
  CairoSurface surface_;
};

}  // namespace podem
