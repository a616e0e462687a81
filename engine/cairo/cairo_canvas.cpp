/*
 * Draws canvas-style paths, images and text through a cairo context. Path calls go straight into
 * cairo's current path, while painting calls work out a device box and give draw a closure that
 * paints the shape. draw runs the closure on the canvas and, if there is a shadow, first on a
 * mask, so a closure must set its own source on whichever context it gets. The box bounds shadow
 * masks and rasterised gradients, so a box that is too small cuts them off. Calls that need their
 * own path hold a PathGuard meanwhile.
 */
#include "engine/cairo/cairo_canvas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <stdexcept>

#include "engine/cairo/cairo_surface.h"
#include "engine/cairo/cairo_line_settings.h"
#include "engine/cairo/gaussian_blur.h"

namespace podem {
namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// Canvas calls with a NaN or infinite argument do nothing; on cairo such a number could put the
// whole context into an error state.
bool allFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Keeps the current path across a call that builds its own (rectangles, text): on a canvas those
// calls leave the path alone, while cairo has one path per context.
// It refers to the canvas's context pointer, which a failed call may have replaced meanwhile.
class PathGuard {
 public:
  explicit PathGuard(cairo_t*& cr) : cr_(cr), path_(cairo_copy_path(cr)) { cairo_new_path(cr_); }
  ~PathGuard() {
    cairo_new_path(cr_);
    // Cairo copies a path in user coordinates, so the transform must be the same here as in the
    // constructor, or the path comes back in another place.
    cairo_append_path(cr_, path_);
    cairo_path_destroy(path_);
  }
  PathGuard(const PathGuard&) = delete;
  PathGuard& operator=(const PathGuard&) = delete;

 private:
  cairo_t*& cr_;
  cairo_path_t* path_;
};

cairo_operator_t cairoOperator(CompositeOperation operation) {
  switch (operation) {
    case CompositeOperation::Lighter:
      return CAIRO_OPERATOR_ADD;
    case CompositeOperation::Copy:
      return CAIRO_OPERATOR_SOURCE;
    case CompositeOperation::Saturation:
      return CAIRO_OPERATOR_HSL_SATURATION;
    case CompositeOperation::SourceOver:
      break;
  }
  return CAIRO_OPERATOR_OVER;
}

// Canvas arcs sweep at most one full turn, taking the angles modulo a turn otherwise.
double arcSweep(double startAngle, double endAngle, bool anticlockwise) {
  const double delta = anticlockwise ? startAngle - endAngle : endAngle - startAngle;
  // floor brings negative differences into one turn: clockwise from 0 to minus a quarter turn
  // gives -0.25 + 1, so three quarters of a turn.
  const double sweep = delta >= kTurn ? kTurn : delta - kTurn * std::floor(delta / kTurn);
  return anticlockwise ? -sweep : sweep;
}

void addStops(cairo_pattern_t* pattern, const Gradient& gradient, double alpha) {
  for (const auto& stop : gradient.stops())
    cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color.r, stop.color.g, stop.color.b,
                                      stop.color.a * alpha);
}

// The whole pixels of `area` that the box (x0, y0)–(x1, y1) touches.
DeviceArea intersect(const DeviceArea& area, double x0, double y0, double x1, double y1) {
  const auto within = [](double v, int lo, int hi) {
    // Clamped while still a double, since converting a value outside the range of int is
    // undefined.
    return static_cast<int>(std::clamp(v, double(lo), double(hi)));
  };
  const int left = within(std::floor(x0), area.x, area.x + area.width);
  const int top = within(std::floor(y0), area.y, area.y + area.height);
  const int right = within(std::ceil(x1), area.x, area.x + area.width);
  const int bottom = within(std::ceil(y1), area.y, area.y + area.height);
  // A box wholly outside the area has both edges clamped to the same side, which gives a size of
  // zero.
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* copyOf(cairo_surface_t* source) {
  cairo_surface_t* copy = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(source), cairo_image_surface_get_height(source));
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

}  // namespace

CairoCanvas::CairoCanvas(CairoSurface& surface) : surface_(surface) {
  retarget();
}

CairoCanvas::~CairoCanvas() {
  cairo_destroy(cr_);
}

void CairoCanvas::retarget() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  // A cairo context stays bound to the surface it was created for, so another target needs a new
  // context. The current path is lost with the old one.
  cr_ = cairo_create(surface_.cairoSurface());
  resetState();
}

// Cairo stops drawing for good once a context fails (say, on a number it cannot represent); a
// canvas only skips that call. A fresh context keeps the state, and loses the path.
void CairoCanvas::recoverFromError() {
  if (cairo_status(cr_) == CAIRO_STATUS_SUCCESS) return;
  cairo_destroy(cr_);
  cr_ = cairo_create(surface_.cairoSurface());
  // Only the transform has to be put back; source, operator and line settings are set anew by the
  // calls that draw.
  transformChanged();
}

void CairoCanvas::transformChanged() {
  const AffineTransform& t = state().transform;
  singular_ = !t.isInvertible();
  // A matrix without an inverse would put the cairo context into an error state, so the last
  // usable one stays set and only the flag records the change.
  if (singular_) return;
  const cairo_matrix_t m = cairoMatrix(t);
  cairo_set_matrix(cr_, &m);
}

Surface& CairoCanvas::surface() {
  return surface_;
}

std::unique_ptr<Surface> CairoCanvas::createSurface(int width, int height) {
  // Sizes below 1 are raised to 1, so a request for 0 by 20 gives a surface of 1 by 20.
  return std::make_unique<CairoSurface>(std::max(1, width), std::max(1, height));
}

DeviceArea CairoCanvas::surfaceArea() const {
  return {0, 0, surface_.width(), surface_.height()};
}

// ---- paths ----

void CairoCanvas::beginPath() {
  cairo_new_path(cr_);
}

void CairoCanvas::moveTo(double x, double y) {
  if (ready() && allFinite({x, y})) cairo_move_to(cr_, x, y);
}

void CairoCanvas::lineTo(double x, double y) {
  if (!ready() || !allFinite({x, y})) return;
  if (cairo_has_current_point(cr_)) {
    cairo_line_to(cr_, x, y);
  } else {
    cairo_move_to(cr_, x, y);
  }
}

// The canvas starts a sub-path at the control point when there is no current point.
void CairoCanvas::quadraticCurveTo(double cpx, double cpy, double x, double y) {
  if (!ready() || !allFinite({cpx, cpy, x, y})) return;
  if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, cpx, cpy);
  double x0 = 0;
  double y0 = 0;
  cairo_get_current_point(cr_, &x0, &y0);
  // Writes the quadratic curve as a cubic one, whose control points lie two thirds of the way from
  // each end to cp. From (0, 0) through (30, 60) to (60, 0) they are (20, 40) and (40, 40).
  cairo_curve_to(cr_, x0 + 2.0 / 3.0 * (cpx - x0), y0 + 2.0 / 3.0 * (cpy - y0), x + 2.0 / 3.0 * (cpx - x),
                 y + 2.0 / 3.0 * (cpy - y), x, y);
}

void CairoCanvas::bezierCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y) {
  if (!ready() || !allFinite({cp1x, cp1y, cp2x, cp2y, x, y})) return;
  if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, cp1x, cp1y);
  cairo_curve_to(cr_, cp1x, cp1y, cp2x, cp2y, x, y);
}

void CairoCanvas::closePath() {
  if (cairo_has_current_point(cr_)) cairo_close_path(cr_);
}

void CairoCanvas::arc(double x, double y, double radius, double startAngle, double endAngle,
                      bool anticlockwise) {
  ellipse(x, y, radius, radius, 0.0, startAngle, endAngle, anticlockwise);
}

void CairoCanvas::ellipse(double x, double y, double radiusX, double radiusY, double rotation,
                          double startAngle, double endAngle, bool anticlockwise) {
  if (!ready() || !allFinite({x, y, radiusX, radiusY, rotation, startAngle, endAngle})) return;
  if (radiusX < 0 || radiusY < 0) return;
  const double sweep = arcSweep(startAngle, endAngle, anticlockwise);
  // Cairo's saved state does not include the path, so points added under the temporary matrix stay
  // in place after the restore.
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_rotate(cr_, rotation);
  // Handled apart because scaling by a zero radius would make the matrix singular and fail the
  // context.
  if (radiusX == 0 || radiusY == 0) {
    // A flat ellipse is the straight line through its end points.
    const auto point = [&](double a) { return std::pair{radiusX * std::cos(a), radiusY * std::sin(a)}; };
    const auto [sx, sy] = point(startAngle);
    const auto [ex, ey] = point(startAngle + sweep);
    cairo_has_current_point(cr_) ? cairo_line_to(cr_, sx, sy) : cairo_move_to(cr_, sx, sy);
    cairo_line_to(cr_, ex, ey);
  } else {
    cairo_scale(cr_, radiusX, radiusY);
    // cairo_arc moves the end angle up by whole turns until it is past the start, and
    // cairo_arc_negative moves it down, so the sign of the sweep has to pick the call.
    if (sweep >= 0) {
      cairo_arc(cr_, 0, 0, 1, startAngle, startAngle + sweep);
    } else {
      cairo_arc_negative(cr_, 0, 0, 1, startAngle, startAngle + sweep);
    }
  }
  cairo_restore(cr_);
}

void CairoCanvas::rect(double x, double y, double width, double height) {
  if (ready() && allFinite({x, y, width, height})) cairo_rectangle(cr_, x, y, width, height);
}

// ---- the compositing pipeline ----

CairoCanvas::DeviceBox CairoCanvas::userToDeviceBox(double x0, double y0, double x1, double y1) const {
  DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  // All four corners are needed, because under rotation any of them can be the outermost: a unit
  // square turned by 45 degrees has a box about 1.41 wide.
  for (auto [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
    cairo_user_to_device(cr_, &x, &y);
    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
  }
  return box;
}

CairoCanvas::DeviceBox CairoCanvas::pathBox(bool stroked) const {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (stroked) {
    // The stroke's extents depend on line width, caps, joins and dashes, so these must be set
    // before measuring.
    applyLineSettings(cr_);
    cairo_stroke_extents(cr_, &x0, &y0, &x1, &y1);
  } else {
    cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
  }
  return userToDeviceBox(x0, y0, x1, y1);
}

// The canvas drawing model: the shape's shadow is composited first, then the shape, both with the
// current compositing mode; copy replaces the whole surface with the shape alone.
void CairoCanvas::draw(const DeviceBox& box, const ShapeFn& shape) {
  const CanvasState& s = state();
  if (s.compositeOperation == CompositeOperation::Copy) {
    // The shape is drawn into an empty group, and the group then replaces every pixel. Drawing the
    // shape directly with the source operator would leave the pixels around it as they were. This
    // branch draws no shadow.
    cairo_push_group(cr_);
    shape(cr_, surfaceArea());
    cairo_pop_group_to_source(cr_);
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr_);
    cairo_restore(cr_);
    recoverFromError();
    return;
  }
  if (s.hasShadow()) drawShadow(box, shape);
  cairo_set_operator(cr_, cairoOperator(s.compositeOperation));
  shape(cr_, surfaceArea());
  // Back to cairo's default, so that the chosen mode does not leak into later drawing.
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  recoverFromError();
}

// The shape's alpha, blurred, tints the shadow colour. The mask covers the shape's box grown by the
// blur's reach, limited to what can reach the surface.
void CairoCanvas::drawShadow(const DeviceBox& box, const ShapeFn& shape) {
  const CanvasState& s = state();
  const GaussianBlur blur(s.shadowSigma(surface_.width(), surface_.height()));
  const int reach = blur.reach();
  // Blur carries ink up to reach pixels, so shapes just outside the surface still count. With a
  // reach of 6, a 100 by 50 surface grows to 112 by 62, starting at (-6, -6).
  const DeviceArea grown{-reach, -reach, surface_.width() + 2 * reach, surface_.height() + 2 * reach};
  const DeviceArea area = intersect(grown, box.x0 - reach, box.y0 - reach, box.x1 + reach, box.y1 + reach);
  if (area.width == 0 || area.height == 0) return;

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, area.width, area.height);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {  // out of memory: the shape goes without
    cairo_surface_destroy(mask);
    return;
  }
  // Lets the closure draw in the canvas's device coordinates: with area.x at -6, device column -6
  // lands in mask column 0.
  cairo_surface_set_device_offset(mask, -area.x, -area.y);
  cairo_t* mc = cairo_create(mask);
  const cairo_matrix_t m = cairoMatrix(s.transform);
  // The path is copied in user coordinates, so the mask needs the canvas's transform before the
  // path is appended.
  cairo_set_matrix(mc, &m);
  cairo_path_t* path = cairo_copy_path(cr_);
  cairo_append_path(mc, path);
  cairo_path_destroy(path);
  shape(mc, area);
  cairo_destroy(mc);
  // Cairo must finish its drawing before the blur touches the pixels directly, and must be told
  // afterwards that they changed.
  cairo_surface_flush(mask);
  blur.apply(cairo_image_surface_get_data(mask), area.width, area.height,
             cairo_image_surface_get_stride(mask));
  cairo_surface_mark_dirty(mask);
  // cairo_mask_surface below places the mask at the area's origin itself; leaving the offset set
  // would shift it twice.
  cairo_surface_set_device_offset(mask, 0, 0);

  cairo_save(cr_);
  // The mask is already in device pixels, so the canvas's transform must not act on it again.
  cairo_identity_matrix(cr_);
  cairo_set_source_rgba(cr_, s.shadowColor.r, s.shadowColor.g, s.shadowColor.b, s.shadowColor.a);
  cairo_set_operator(cr_, cairoOperator(s.compositeOperation));
  cairo_mask_surface(cr_, mask, area.x, area.y);
  cairo_restore(cr_);
  cairo_surface_destroy(mask);
}

// The part of `box` inside `target` a rasterised gradient can colour: no further than its outer
// circle when it fades out there (a sky's nebula spans the whole screen but colours a disc).
DeviceArea CairoCanvas::rasterArea(const Gradient& gradient, const DeviceBox& box, const DeviceArea& target) const {
  const DeviceArea area = intersect(target, box.x0, box.y0, box.x1, box.y1);
  if (!gradient.endsAtOuterCircle()) return area;
  const auto& g = gradient.geometry();
  // The square around the outer circle goes through the transform, so the box still encloses the
  // circle when it is rotated or skewed.
  const DeviceBox circle = userToDeviceBox(g[3] - g[5], g[4] - g[5], g[3] + g[5], g[4] + g[5]);
  return intersect(area, circle.x0, circle.y0, circle.x1, circle.y1);
}

// Sets `paint` as the source in the current user space of `cr`, its alpha scaled by global alpha.
// Gradients cairo lacks or draws slowly are rasterised over the part of `box` inside `target`.
void CairoCanvas::setSource(cairo_t* cr, const Paint& paint, const DeviceBox& box,
                            const DeviceArea& target) const {
  const double alpha = state().globalAlpha;
  if (const auto* color = std::get_if<CssColor>(&paint)) {
    cairo_set_source_rgba(cr, color->r, color->g, color->b, color->a * alpha);
    return;
  }
  const auto& gradient = std::get<Gradient>(paint);
  const auto& g = gradient.geometry();
  cairo_pattern_t* pattern = nullptr;
  if (gradient.paintsNothing()) {
    pattern = cairo_pattern_create_rgba(0, 0, 0, 0);
  } else if (rasterizesGradient(gradient)) {
    const DeviceArea area = rasterArea(gradient, box, target);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);  // lets go of the last gradient, so its pixels are reused
    cairo_surface_t* image = rasterizeGradient(gradient, alpha, state().transform, area, gradientScratch_);
    pattern = cairo_pattern_create_for_surface(image);
    // The pattern holds its own reference, so the image lives on until the pattern lets go of it.
    cairo_surface_destroy(image);
    cairo_matrix_t userToImage;
    cairo_get_matrix(cr, &userToImage);
    // A pattern matrix leads from user space to image pixels: first the canvas's transform, then
    // minus the area's origin. With area.x at 40, device column 45 reads image column 5.
    userToImage.x0 -= area.x;
    userToImage.y0 -= area.y;
    cairo_pattern_set_matrix(pattern, &userToImage);
  } else if (gradient.kind() == Gradient::Kind::Linear) {
    pattern = cairo_pattern_create_linear(g[0], g[1], g[2], g[3]);
  } else {
    pattern = cairo_pattern_create_radial(g[0], g[1], g[2], g[3], g[4], g[5]);
  }
  // Only real cairo gradients take stops, and adding them to another pattern would be an error.
  // The rasterised image has been given the global alpha already.
  if (cairo_pattern_get_type(pattern) == CAIRO_PATTERN_TYPE_LINEAR ||
      cairo_pattern_get_type(pattern) == CAIRO_PATTERN_TYPE_RADIAL) {
    addStops(pattern, gradient, alpha);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  }
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

void CairoCanvas::applyLineSettings(cairo_t* cr) const {
  const CanvasState& s = state();
  applyCairoLineSettings(cr, s.lineWidth, s.lineCap, s.lineJoin, s.lineDash, s.lineDashOffset);
}

// ---- drawing ----

void CairoCanvas::paintPath(bool stroked) {
  if (!ready()) return;
  const DeviceBox box = pathBox(stroked);
  const Paint& paint = stroked ? state().strokeStyle : state().fillStyle;
  // With a shadow this closure runs twice, first on the mask with the mask's area as target and
  // then on the canvas. It uses the path already present in the context it is given.
  draw(box, [&](cairo_t* cr, const DeviceArea& target) {
    setSource(cr, paint, box, target);
    if (stroked) {
      applyLineSettings(cr);
      // The preserving calls keep the current path, so that it can be filled and then stroked
      // without being built again.
      cairo_stroke_preserve(cr);
    } else {
      cairo_fill_preserve(cr);
    }
  });
}

void CairoCanvas::fill() {
  paintPath(false);
}

void CairoCanvas::stroke() {
  paintPath(true);
}

void CairoCanvas::fillRect(double x, double y, double width, double height) {
  if (!ready() || !allFinite({x, y, width, height}) || width == 0 || height == 0) return;
  PathGuard guard(cr_);
  cairo_rectangle(cr_, x, y, width, height);
  paintPath(false);
}

void CairoCanvas::strokeRect(double x, double y, double width, double height) {
  if (!ready() || !allFinite({x, y, width, height}) || (width == 0 && height == 0)) return;
  PathGuard guard(cr_);
  // With one side zero the rectangle collapses to a single line, which is still stroked: width 30
  // and height 0 draw from (x, y) to (x + 30, y).
  if (width == 0 || height == 0) {
    cairo_move_to(cr_, x, y);
    cairo_line_to(cr_, x + width, y + height);
  } else {
    cairo_rectangle(cr_, x, y, width, height);
  }
  paintPath(true);
}

void CairoCanvas::clearRect(double x, double y, double width, double height) {
  if (!ready() || !allFinite({x, y, width, height})) return;
  PathGuard guard(cr_);
  cairo_save(cr_);
  // Clearing bypasses draw, so shadow, global alpha and compositing mode have no effect on it. The
  // restore brings the operator back.
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr_, x, y, width, height);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void CairoCanvas::drawSurface(Surface& source, double dx, double dy) {
  drawSurface(source, dx, dy, source.width(), source.height());
}

void CairoCanvas::drawSurface(Surface& source, double dx, double dy, double dw, double dh) {
  auto* image = dynamic_cast<CairoSurface*>(&source);
  if (image == nullptr) throw std::invalid_argument("CairoCanvas can only draw surfaces it created");
  if (!ready() || !allFinite({dx, dy, dw, dh}) || dw == 0 || dh == 0) return;
  if (image->width() == 0 || image->height() == 0) return;
  // A negative size moves the origin and does not mirror the image: dx 50 with dw -20 becomes dx
  // 30 with dw 20.
  if (dw < 0) dx += dw, dw = -dw;
  if (dh < 0) dy += dh, dh = -dh;
  // Drawing a surface onto itself reads from a copy.
  cairo_surface_t* pixels =
      image == &surface_ ? copyOf(image->cairoSurface()) : cairo_surface_reference(image->cairoSurface());
  const double sx = dw / image->width();
  const double sy = dh / image->height();
  const cairo_filter_t filter = state().imageSmoothingEnabled ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST;
  const double alpha = state().globalAlpha;
  PathGuard guard(cr_);
  cairo_rectangle(cr_, dx, dy, dw, dh);
  draw(userToDeviceBox(dx, dy, dx + dw, dy + dh), [&](cairo_t* cr, const DeviceArea&) {
    cairo_save(cr);
    // The rectangle set as the path becomes the clip, because the paint below would otherwise
    // cover the whole target. Clipping uses up the path, which is harmless since the shadow pass
    // works on its own copy.
    cairo_clip(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, pixels, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    // Smoothing at the border then blends with repeated edge pixels instead of transparent ones,
    // which would leave a faded rim.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  });
  // Drops either the copy or the extra reference, so both cases end the same way.
  cairo_surface_destroy(pixels);
}

// ---- text ----

// Top and middle are those of the em square, which the font's ascent and descent divide in
// proportion (as browsers place canvas text).
double CairoCanvas::baselineShift() const {
  const double size = state().font.sizePx;
  const double extent = text_.ascent() + text_.descent();
  // With size 20, ascent 30 and descent 10 the em ascent is 15, so Top puts the baseline 15 below
  // y and Middle puts it 5 below.
  const double emAscent = extent > 0 ? size * text_.ascent() / extent : size;
  switch (state().textBaseline) {
    case TextBaseline::Top:
      return emAscent;
    case TextBaseline::Middle:
      return emAscent - size / 2.0;
    case TextBaseline::Alphabetic:
      break;
  }
  return 0.0;
}

void CairoCanvas::drawText(std::string_view text, double x, double y, std::optional<double> maxWidth,
                           bool stroked) {
  // The negated comparison also rejects a NaN maxWidth. Without a maxWidth the text keeps its
  // natural width.
  if (!ready() || !allFinite({x, y}) || (maxWidth && !(*maxWidth > 0))) return;
  const CanvasState& s = state();
  // Must come before the measurements and the drawing below, which all read the text prepared
  // last.
  text_.prepare(text, s.font, s.letterSpacing);
  const double width = text_.width();
  // Text 200 wide with a maxWidth of 150 is scaled by 0.75, horizontally only. place scales around
  // x, so the alignment point stays where it is.
  const double squeeze = maxWidth && width > *maxWidth ? *maxWidth / width : 1.0;
  const double align = s.textAlign == TextAlign::Center ? 0.5 : s.textAlign == TextAlign::Right ? 1.0 : 0.0;
  const double left = -width * align;
  const double baseline = baselineShift();
  const auto place = [&](cairo_t* cr) {
    cairo_translate(cr, x, y);
    cairo_scale(cr, squeeze, 1.0);
  };
  // Glyphs may overhang their advance box; half the font size covers italics and accents.
  const double pad = s.font.sizePx * 0.5 + (stroked ? s.lineWidth : 0.0);
  cairo_save(cr_);
  place(cr_);
  const DeviceBox box = userToDeviceBox(left - pad, baseline - text_.ascent() - pad, left + width + pad,
                                        baseline + text_.descent() + pad);
  // The plain transform has to be back before draw, because the shadow pass and rasterised
  // gradients work from the canvas's own transform.
  cairo_restore(cr_);
  PathGuard guard(cr_);
  draw(box, [&](cairo_t* cr, const DeviceArea& target) {
    // Set before place, because cairo fixes a source to the matrix in force at that moment. Set
    // afterwards, a gradient would move and shrink with the text.
    setSource(cr, stroked ? s.strokeStyle : s.fillStyle, box, target);
    cairo_save(cr);
    place(cr);
    if (stroked) {
      cairo_new_path(cr);
      text_.outline(cr, left, baseline);
      cairo_restore(cr);  // the outline stays; the line width is the canvas's, unsqueezed
      applyLineSettings(cr);
      cairo_stroke(cr);
    } else {
      text_.show(cr, left, baseline);
      cairo_restore(cr);
    }
  });
}

void CairoCanvas::fillText(std::string_view text, double x, double y, std::optional<double> maxWidth) {
  drawText(text, x, y, maxWidth, false);
}

void CairoCanvas::strokeText(std::string_view text, double x, double y, std::optional<double> maxWidth) {
  drawText(text, x, y, maxWidth, true);
}

double CairoCanvas::measureText(std::string_view text) {
  // Replaces the text held in text_, which does no harm to drawing because drawText prepares its
  // own each time. The width is in user units, before any transform or maxWidth.
  text_.prepare(text, state().font, state().letterSpacing);
  return text_.width();
}

}  // namespace podem
