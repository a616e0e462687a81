/*
 * Wraps another canvas and replaces its blur shadows with layered strokes. The shadow colour and
 * blur stay in this object, while other settings, transforms and paths go to the inner canvas.
 * When blur and shadow alpha are both above zero, fill, stroke, fillRect and fillText lay down the
 * glow first and then draw the real shape over it. Because the shadow lives outside the inner
 * canvas, save and restore keep a stack of their own in step with the inner one.
 */
#include "render/shared/glow_band_context.h"

#include <algorithm>
#include <cmath>

namespace podem {

GlowBandContext::GlowBandContext(Canvas& inner, GlowFalloff falloff)
    : inner_(inner), falloff_(std::move(falloff)) {}

std::unique_ptr<Surface> GlowBandContext::createSurface(int width, int height) {
  return inner_.createSurface(width, height);
}

void GlowBandContext::drawSurface(Surface& source, double dx, double dy) {
  inner_.drawSurface(source, dx, dy);
}

void GlowBandContext::drawSurface(Surface& source, double dx, double dy, double dw, double dh) {
  inner_.drawSurface(source, dx, dy, dw, dh);
}

const CanvasState& GlowBandContext::state() const {
  // Callers see the inner state with this object's shadow filled in. The result refers to one
  // shared member, so the next call overwrites what an earlier reference shows.
  view_ = inner_.state();
  view_.shadowBlur = shadow_.blur;
  view_.shadowColor = shadow_.parsed;
  return view_;
}

void GlowBandContext::save() {
  saved_.push_back(shadow_);
  inner_.save();
}

void GlowBandContext::restore() {
  // A restore without a matching save leaves the current shadow alone but is still passed to the
  // inner canvas.
  if (!saved_.empty()) {
    shadow_ = saved_.back();
    saved_.pop_back();
  }
  inner_.restore();
}

void GlowBandContext::setTransform(double a, double b, double c, double d, double e, double f) {
  inner_.setTransform(a, b, c, d, e, f);
}

void GlowBandContext::transform(double a, double b, double c, double d, double e, double f) {
  inner_.transform(a, b, c, d, e, f);
}

void GlowBandContext::setGlobalCompositeOperation(CompositeOperation operation) {
  inner_.setGlobalCompositeOperation(operation);
}

void GlowBandContext::setShadowColor(std::string_view color) {
  // An unreadable colour leaves the previous one in force. The text is kept for setStrokeStyle,
  // the parsed form for the alpha test in glowing and for state.
  if (auto parsed = CssColor::parse(color)) {
    shadow_.colour = std::string(color);
    shadow_.parsed = *parsed;
  }
}

void GlowBandContext::setShadowBlur(double blur) {
  // Negative, infinite and NaN blurs all become 0, which turns the glow off.
  shadow_.blur = std::isfinite(blur) && blur > 0 ? blur : 0.0;
}

void GlowBandContext::quadraticCurveTo(double cpx, double cpy, double x, double y) {
  inner_.quadraticCurveTo(cpx, cpy, x, y);
}

void GlowBandContext::bezierCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y) {
  inner_.bezierCurveTo(cp1x, cp1y, cp2x, cp2y, x, y);
}

void GlowBandContext::arc(double x, double y, double radius, double startAngle, double endAngle,
                          bool anticlockwise) {
  inner_.arc(x, y, radius, startAngle, endAngle, anticlockwise);
}

void GlowBandContext::ellipse(double x, double y, double radiusX, double radiusY, double rotation,
                              double startAngle, double endAngle, bool anticlockwise) {
  inner_.ellipse(x, y, radiusX, radiusY, rotation, startAngle, endAngle, anticlockwise);
}

// Alpha and line width are copied before the loop because each band overwrites them on the inner
// canvas; reading them again inside would compound the fading. A line of width 2 under a blur of
// 10 gets thinness 0.2 + 0.8 * 0.2 = 0.36, while fills keep the full 1.
void GlowBandContext::strokeBands(Around around, const double* rectangle) {
  const CanvasState& real = inner_.state();
  double alpha = real.globalAlpha;
  double width = real.lineWidth;
  double blur = shadow_.blur;
  // Thin lines under a wide glow would otherwise look like a fog: their glow is weakened.
  double thinness = around == Around::Stroke ? 0.2 + 0.8 * std::min(1.0, width / std::max(1.0, blur)) : 1.0;
  inner_.save();
  inner_.setStrokeStyle(shadow_.colour);
  inner_.setLineCap(LineCap::Round);
  inner_.setLineJoin(LineJoin::Round);
  // The bands are centred on the path. With width 2, blur 10 and reach 3, a stroke's band is 2 +
  // 30 = 32 wide; around a fill it is 30, of which 15 lie outside the edge.
  for (const GlowBand& band : falloff_.bands) {
    double bandWidth =
        around == Around::Stroke ? width + blur * band.reach : std::max(1.0, blur * band.reach);
    inner_.setLineWidth(bandWidth);
    inner_.setGlobalAlpha(std::clamp(alpha * band.alpha * thinness, 0.0, 1.0));
    if (rectangle) {
      inner_.strokeRect(rectangle[0], rectangle[1], rectangle[2], rectangle[3]);
    } else {
      // The path is stroked again for each band and stays in place for the caller's own fill or
      // stroke afterwards.
      inner_.stroke();
    }
  }
  inner_.restore();
}

void GlowBandContext::fill() {
  // The glow must come first: its inner half falls inside the shape and would otherwise tint it.
  if (glowing()) strokeBands(Around::Fill);
  inner_.fill();
}

void GlowBandContext::stroke() {
  if (glowing()) strokeBands(Around::Stroke);
  inner_.stroke();
}

void GlowBandContext::fillRect(double x, double y, double width, double height) {
  if (glowing()) {
    // The rectangle is handed over as numbers so that the caller's current path is not replaced.
    const double rectangle[4] = {x, y, width, height};
    strokeBands(Around::Fill, rectangle);
  }
  inner_.fillRect(x, y, width, height);
}

void GlowBandContext::strokeRect(double x, double y, double width, double height) {
  inner_.strokeRect(x, y, width, height);
}

void GlowBandContext::clearRect(double x, double y, double width, double height) {
  inner_.clearRect(x, y, width, height);
}

void GlowBandContext::fillText(std::string_view text, double x, double y, std::optional<double> maxWidth) {
  if (glowing()) {
    inner_.save();
    inner_.setStrokeStyle(shadow_.colour);
    inner_.setGlobalAlpha(std::clamp(0.25 * inner_.state().globalAlpha, 0.0, 1.0));
    inner_.setLineWidth(std::max(1.0, 0.35 * shadow_.blur));
    inner_.strokeText(text, x, y, maxWidth);
    inner_.restore();
  }
  inner_.fillText(text, x, y, maxWidth);
}

void GlowBandContext::strokeText(std::string_view text, double x, double y, std::optional<double> maxWidth) {
  inner_.strokeText(text, x, y, maxWidth);
}

}  // namespace podem
