/*
 * Paints one frame through the ordinary Canvas calls, presents it and wipes it. The three painters
 * run in turn on the same canvas: shapes with their shadows, then text, then an offscreen layer
 * blended several ways. They change styles freely, relying on the save and restore around them in
 * draw(). The sizes follow the surface, so the background fill reaches every pixel of it.
 */
#include "engine/gl/gl_warm_up.h"

#include <numbers>

#include "engine/canvas.h"
#include "engine/gl/gl_presenter.h"
#include "engine/gl/gl_surface.h"
#include "engine/gradient.h"

namespace podem {

namespace {

void paintShapes(Canvas& c, double width, double height) {
  Gradient linear = Gradient::linear(0, 0, 0, height);
  linear.addColorStop(0, "#102040");
  linear.addColorStop(1, "#402010");
  c.setFillStyle(linear);
  c.fillRect(0, 0, width, height);
  Gradient radial = Gradient::radial(width / 2, height / 2, 0, width / 2, height / 2, width / 2);
  radial.addColorStop(0, "rgba(255, 255, 255, 0.8)");
  radial.addColorStop(1, "rgba(255, 255, 255, 0)");
  c.setFillStyle(radial);
  c.beginPath();
  c.arc(width / 2, height / 2, width / 2, 0, 2 * std::numbers::pi, false);
  c.fill();
  c.setStrokeStyle("#80c0ff");
  c.setLineWidth(3);
  c.setLineDash({6, 4});
  c.beginPath();
  c.moveTo(4, 4);
  c.bezierCurveTo(width, 0, 0, height, width - 4, height - 4);
  c.stroke();
  // An empty list ends the dashing, so the later strokes are solid.
  c.setLineDash({});
  c.setShadowColor("rgba(0, 200, 255, 0.9)");
  // The blur stays on for the rectangle, the disc and the ring, so each is drawn with a shadow.
  c.setShadowBlur(12);
  c.setFillStyle("#ffcc00");
  c.fillRect(width / 4, height / 4, width / 8, height / 8);
  // A glowing disc and ring: the closed-form circle shadow and its blurred-disc table.
  c.beginPath();
  c.arc(width / 2, height / 4, width / 10, 0, 2 * std::numbers::pi, false);
  c.fill();
  c.setLineWidth(2);
  c.stroke();
  // With no blur and no offset a canvas draws no shadow, so the strokes below are plain.
  c.setShadowBlur(0);
  // Separate straight strokes in an opaque colour, drawn as rectangles.
  c.setLineCap(LineCap::Square);
  c.beginPath();
  c.moveTo(4, height - 8);
  c.lineTo(width / 3, height - 12);
  c.moveTo(width / 2, height - 4);
  c.lineTo(width / 2 + 6, height / 2);
  c.stroke();
  c.setLineCap(LineCap::Butt);
}

void paintText(Canvas& c, double width) {
  c.setFont("700 24px Inter, system-ui, sans-serif");
  c.setFillStyle("#ffffff");
  c.fillText("0123456789 PODEM", 10, 40);
  c.setStrokeStyle("#000000");
  c.setLineWidth(1);
  // Stroked text is rasterised apart from filled text, so both are drawn.
  c.strokeText("SCORE", width / 2, 80);
}

void paintLayers(Canvas& c, double width, double height) {
  auto layer = c.createSurface(64, 64);
  layer->canvas().setFillStyle("#40ff80");
  layer->canvas().fillRect(8, 8, 48, 48);
  for (const CompositeOperation operation : {CompositeOperation::SourceOver, CompositeOperation::Lighter,
                                             CompositeOperation::Saturation, CompositeOperation::Copy}) {
    c.save();
    c.setGlobalAlpha(0.7);
    c.setGlobalCompositeOperation(operation);
    // Smoothing is off for Copy alone, so the layer is drawn both with and without it. Copy comes
    // last because it replaces what is beneath instead of blending with it.
    c.setImageSmoothingEnabled(operation != CompositeOperation::Copy);
    c.drawSurface(*layer, 0, height / 2, width / 3, height / 3);
    c.restore();
  }
}

}  // namespace

void GlWarmUp::draw(GlSurface& surface, GlPresenter& presenter, const PresentTarget& target) {
  Canvas& c = surface.canvas();
  const double width = surface.width();
  const double height = surface.height();
  c.save();
  paintShapes(c, width, height);
  paintText(c, width);
  paintLayers(c, width, height);
  c.restore();
  // The queue must be drawn before the presenter samples the texture, or the frame's work would
  // not be in it.
  surface.finish();
  presenter.presentTexture(surface.texture(), target);
  c.clearRect(0, 0, width, height);
  surface.finish();
  // The clear is queued like any other drawing, hence the second finish(); glFinish() then blocks
  // until the GPU has completed everything, so no warm-up work is still running on return.
  glFinish();
}

}  // namespace podem
