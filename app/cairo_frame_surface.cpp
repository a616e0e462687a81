#include "app/cairo_frame_surface.h"

namespace podem {

CairoFrameSurface::CairoFrameSurface() : surface_(1, 1) {}

void CairoFrameSurface::resize(int width, int height) {
  surface_.setSize(width, height);
  Canvas& context = surface_.canvas();
  context.setLineJoin(LineJoin::Round);
  context.setLineCap(LineCap::Round);
}

void CairoFrameSurface::beginRender() {
  surface_.canvas().setImageSmoothingEnabled(false);
}

FrameImage CairoFrameSurface::frame() {
  return {surface_.width(), surface_.height(), surface_.stride(), surface_.pixels()};
}

}  // namespace podem
