/*
 * Keeps the current drawing state with a stack of saved copies, and filters values before they
 * land there. A setter that takes numbers or text drops an unusable value silently and leaves the
 * previous setting in force, while enum, flag and gradient setters store what they are given.
 * Changes to the transform end in transformChanged, so a backend that tracks the matrix stays in
 * step.
 */
#include "engine/stateful_canvas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace podem {
namespace {

bool allFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

void StatefulCanvas::save() {
  saved_.push_back(current_);
}

void StatefulCanvas::restore() {
  // A restore without a matching save changes nothing.
  if (saved_.empty()) return;
  // Compared before current_ is overwritten; the hook below is skipped when only other settings
  // differ.
  const bool moved = !(saved_.back().transform == current_.transform);
  current_ = std::move(saved_.back());
  saved_.pop_back();
  // Called last, so an override that reads state() sees the restored transform.
  if (moved) transformChanged();
}

void StatefulCanvas::resetState() {
  saved_.clear();
  current_ = CanvasState{};
  // Unlike in restore, the hook runs even when the transform was already the default.
  transformChanged();
}

void StatefulCanvas::setTransformTo(const AffineTransform& transform) {
  current_.transform = transform;
  transformChanged();
}

void StatefulCanvas::resetTransform() {
  setTransformTo(AffineTransform{});
}

void StatefulCanvas::setTransform(double a, double b, double c, double d, double e, double f) {
  // One NaN or infinity among the six rejects the whole call, so the transform is never partly
  // updated.
  if (allFinite({a, b, c, d, e, f})) setTransformTo({a, b, c, d, e, f});
}

void StatefulCanvas::transform(double a, double b, double c, double d, double e, double f) {
  // Composes with the current transform, where setTransform replaces it.
  if (allFinite({a, b, c, d, e, f})) setTransformTo(current_.transform.multiplied({a, b, c, d, e, f}));
}

void StatefulCanvas::translate(double x, double y) {
  if (allFinite({x, y})) setTransformTo(current_.transform.translated(x, y));
}

void StatefulCanvas::rotate(double angle) {
  if (allFinite({angle})) setTransformTo(current_.transform.rotated(angle));
}

void StatefulCanvas::scale(double x, double y) {
  if (allFinite({x, y})) setTransformTo(current_.transform.scaled(x, y));
}

void StatefulCanvas::setGlobalAlpha(double alpha) {
  // NaN fails both comparisons and is dropped like any value outside 0 … 1; both ends are
  // accepted.
  if (alpha >= 0.0 && alpha <= 1.0) current_.globalAlpha = alpha;
}

void StatefulCanvas::setGlobalCompositeOperation(CompositeOperation operation) {
  current_.compositeOperation = operation;
}

void StatefulCanvas::setFillStyle(std::string_view color) {
  // Text that does not parse keeps the previous fill, be it a colour or a gradient.
  if (const auto parsed = CssColor::parse(color)) current_.fillStyle = *parsed;
}

void StatefulCanvas::setFillStyle(const Gradient& gradient) {
  current_.fillStyle = gradient;
}

void StatefulCanvas::setStrokeStyle(std::string_view color) {
  if (const auto parsed = CssColor::parse(color)) current_.strokeStyle = *parsed;
}

void StatefulCanvas::setStrokeStyle(const Gradient& gradient) {
  current_.strokeStyle = gradient;
}

void StatefulCanvas::setLineWidth(double width) {
  // Zero is refused here, whereas setShadowBlur accepts it.
  if (width > 0.0 && std::isfinite(width)) current_.lineWidth = width;
}

void StatefulCanvas::setLineCap(LineCap cap) {
  current_.lineCap = cap;
}

void StatefulCanvas::setLineJoin(LineJoin join) {
  current_.lineJoin = join;
}

void StatefulCanvas::setLineDash(const std::vector<double>& segments) {
  const bool valid =
      std::all_of(segments.begin(), segments.end(), [](double v) { return v >= 0.0 && std::isfinite(v); });
  // A single negative or non-finite entry keeps the whole old pattern. An empty list passes the
  // check and replaces the pattern with none.
  if (!valid) return;
  current_.lineDash = segments;
  // An odd list is repeated once so that dashes and gaps pair up: {5, 3, 2} is stored as {5, 3, 2,
  // 5, 3, 2}.
  if (segments.size() % 2 == 1)
    current_.lineDash.insert(current_.lineDash.end(), segments.begin(), segments.end());
}

void StatefulCanvas::setLineDashOffset(double offset) {
  if (std::isfinite(offset)) current_.lineDashOffset = offset;
}

void StatefulCanvas::setShadowColor(std::string_view color) {
  if (const auto parsed = CssColor::parse(color)) current_.shadowColor = *parsed;
}

void StatefulCanvas::setShadowBlur(double blur) {
  if (blur >= 0.0 && std::isfinite(blur)) current_.shadowBlur = blur;
}

void StatefulCanvas::setFont(std::string_view font) {
  if (const auto parsed = CssFont::parse(font)) current_.font = *parsed;
}

void StatefulCanvas::setTextAlign(TextAlign align) {
  current_.textAlign = align;
}

void StatefulCanvas::setTextBaseline(TextBaseline baseline) {
  current_.textBaseline = baseline;
}

void StatefulCanvas::setLetterSpacing(double pixels) {
  if (std::isfinite(pixels)) current_.letterSpacing = pixels;
}

void StatefulCanvas::setImageSmoothingEnabled(bool enabled) {
  current_.imageSmoothingEnabled = enabled;
}

}  // namespace podem
