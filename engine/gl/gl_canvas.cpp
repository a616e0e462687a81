/*
 * Turns canvas calls into queued GL draws. Paths collect in device space; fills, strokes, text and
 * images each choose a cheap shape (box, ring, segments, glyph bitmap) or fall back to polygons,
 * and hand draw() a callback that paints the shape at a given placement. draw() first lets
 * canvases that still read this surface finish, then runs the callback for shadow masks and for
 * the surface itself. Draws wait in queue_ until flush() sends them to the framebuffer. An ink
 * function supplies the setup for a coverage and placement, so the same geometry code serves
 * colours, gradients, images and erasing.
 */
#include "engine/gl/gl_canvas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <stdexcept>

#include "engine/gl/arc_band.h"
#include "engine/gl/disc_cover.h"
#include "engine/gl/gl_resources.h"
#include "engine/gl/gl_surface.h"
#include "engine/gl/radial_mesh.h"

namespace podem {
namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
// Boxes of fewer pixels are drawn in one piece.
constexpr float kSmallBox = 4096;
// The most any channel of a gradient may change across one pixel of the coarse backdrop, so that
// stretching it strays from the full-size colour by well under a level.
constexpr double kBackdropChange = 2.0 / 255;

bool allFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// A canvas arc turns at most once; beyond that the angles count modulo a turn.
double sweepOf(double startAngle, double endAngle, bool anticlockwise) {
  // The floor brings the difference into one turn: clockwise from 0 to −π/2 asks for −π/2,
  // floor(−0.25) is −1, and the sweep becomes 3π/2. A whole turn or more in the drawing direction
  // gives a full circle, while exactly one turn the other way gives 0.
  const double asked = anticlockwise ? startAngle - endAngle : endAngle - startAngle;
  const double sweep = asked >= kTurn ? kTurn : asked - kTurn * std::floor(asked / kTurn);
  return anticlockwise ? -sweep : sweep;
}

// The transform turns circles into circles: a rotation and a uniform scale.
bool isSimilarity(const AffineTransform& t) {
  // The tolerance grows with the scale, so large and small transforms are judged alike. A
  // mirroring transform fails: scale(2, −2) has a − d = 4.
  const double scale = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
  return std::abs(t.a - t.d) <= 1e-9 * scale && std::abs(t.b + t.c) <= 1e-9 * scale;
}

bool dashed(const CanvasState& s) {
  // A pattern of zeros counts as a solid line; one positive entry makes it dashed.
  return std::any_of(s.lineDash.begin(), s.lineDash.end(), [](double d) { return d > 0; });
}

// A premultiplied channel as the reference rasteriser holds a flat colour: rounded to 16 bits, then
// cut to 8. A faint colour (a glow built of many strokes at alpha 1/400) therefore adds what it
// adds there instead of building up where the reference shows nothing.
float asEightBits(double v) {
  // The cut rounds down: 0.5 becomes 32768 and then 128, 1/400 becomes 164 and then 0, and 1.0
  // becomes 65535 and then 255. Anything below 256/65535, about 0.0039, vanishes.
  const long wide = std::lround(std::clamp(v, 0.0, 1.0) * 65535.0);
  return static_cast<float>(wide >> 8) / 255.0f;
}

std::array<float, 4> premultiplied(const CssColor& c, double alpha) {
  // Each channel is multiplied by the combined alpha before it is rounded: pure red at alpha 0.5
  // gives (128/255, 0, 0, 128/255).
  const double a = c.a * alpha;
  return {asEightBits(c.r * a), asEightBits(c.g * a), asEightBits(c.b * a), asEightBits(a)};
}

void setRows(PaintSetup& paint, const AffineTransform& t) {
  // Each array holds one row of the matrix, as in x' = a·x + c·y + e, so the members are picked
  // across the (a, b), (c, d), (e, f) columns.
  paint.x = {static_cast<float>(t.a), static_cast<float>(t.c), static_cast<float>(t.e)};
  paint.y = {static_cast<float>(t.b), static_cast<float>(t.d), static_cast<float>(t.f)};
}

// Cuts a quad (and its texture rectangle) to the clip box.
bool clipQuad(QuadCorners& quad, QuadCorners& uv, const PixelBox& clip) {
  // The originals are kept because both arguments are overwritten. A quad from 0 to 10 with
  // texture 0 to 1, clipped at x = 5, keeps texture 0.5 to 1. When nothing is left the result is
  // false and both arguments stay as they were.
  const QuadCorners q = quad;
  const auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float x0 = std::max(q.x0, static_cast<float>(clip.x0));
  const float y0 = std::max(q.y0, static_cast<float>(clip.y0));
  const float x1 = std::min(q.x1, static_cast<float>(clip.x1));
  const float y1 = std::min(q.y1, static_cast<float>(clip.y1));
  if (x1 <= x0 || y1 <= y0) return false;
  const QuadCorners u = uv;
  uv = {lerp(u.x0, u.x1, (x0 - q.x0) / (q.x1 - q.x0)), lerp(u.y0, u.y1, (y0 - q.y0) / (q.y1 - q.y0)),
        lerp(u.x0, u.x1, (x1 - q.x0) / (q.x1 - q.x0)), lerp(u.y0, u.y1, (y1 - q.y0) / (q.y1 - q.y0))};
  quad = {x0, y0, x1, y1};
  return true;
}

// The polygon is one rectangle with sides along the axes.
bool isAxisBox(const std::vector<Polygon>& polygons) {
  // Corners must follow each other around the outline, starting along a row or along a column, in
  // either direction. The comparison is exact, so a box turned by the slightest angle goes the
  // polygon way.
  if (polygons.size() != 1 || polygons[0].size() != 4) return false;
  const Polygon& p = polygons[0];
  const bool rowsFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool columnsFirst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  return rowsFirst || columnsFirst;
}

}  // namespace

QuadCorners GlCanvas::Placement::map(const QuadCorners& q) const {
  // Scales first, then shifts: with scale 0.5 and dx 10, x = 40 lands on 30.
  const auto x = [&](float v) { return static_cast<float>(v * scale + dx); };
  const auto y = [&](float v) { return static_cast<float>(v * scale + dy); };
  return {x(q.x0), y(q.y0), x(q.x1), y(q.y1)};
}

GlCanvas::GlCanvas(GlSurface& surface)
    : surface_(surface), resources_(*surface.resources()), queue_(resources_), text_(resources_) {
  // Paired with detach() in the destructor, so resources_ has to outlive the canvas.
  resources_.attach(this);
  resetState();
}

GlCanvas::~GlCanvas() {
  // Readers may still have queued draws that sample this surface, so they are flushed before it
  // goes. An exception leaving a destructor would end the program.
  try {
    beforeChange();
  } catch (const std::exception&) {
    // A reader that cannot draw any more loses those draws; the surface goes away regardless.
  }
  resources_.detach(this);
  // GL ignores texture name 0, so a canvas that never copied itself needs no check here.
  glDeleteTextures(1, &selfCopy_);
}

void GlCanvas::flush() {
  // A surface with a zero side is passed as one pixel, so the target size is at least 1 × 1. The
  // shadow atlas is given up only after the draws that sample it have been submitted.
  queue_.flush(surface_.framebuffer(), std::max(1, surface_.width()), std::max(1, surface_.height()));
  resources_.releaseShadowAtlas(this);
}

void GlCanvas::retire() {
  // Readers go first: their queued draws must sample this surface before this canvas's own queue
  // changes it.
  beforeChange();
  flush();
}

void GlCanvas::retarget() {
  // Path points are already in device space and mean nothing for another target, so they are
  // dropped along with the drawing state.
  path_.clear();
  resetState();
}

void GlCanvas::clearAll() {
  clearTo({0, 0, 0, 0});
}

void GlCanvas::clearTo(const std::array<float, 4>& color) {
  // A clear changes the surface as a draw does, so readers must have used the old content first.
  beforeChange();
  queue_.clearTarget(color);
}

void GlCanvas::addReader(GlCanvas* reader) {
  // Keeps each reader once, however many times it draws this surface, so beforeChange() flushes it
  // once.
  if (std::find(readers_.begin(), readers_.end(), reader) == readers_.end()) readers_.push_back(reader);
}

void GlCanvas::forget(GlCanvas* reader) {
  std::erase(readers_, reader);
}

void GlCanvas::beforeChange() {
  surface_.forgetContent();
  // The list is emptied before the flushes start, so a reader is flushed for the draws it has
  // queued by now and has to register again with its next drawSurface().
  std::vector<GlCanvas*> readers;
  readers.swap(readers_);
  for (GlCanvas* reader : readers) reader->flush();
}

void GlCanvas::transformChanged() {
  // Caches the test so drawing calls need not repeat it; it has to run after each change of the
  // transform, or singular_ would describe the previous matrix.
  singular_ = !state().transform.isInvertible();
}

Surface& GlCanvas::surface() {
  return surface_;
}

std::unique_ptr<Surface> GlCanvas::createSurface(int width, int height) {
  // The surface can differ from the request: a width of 0 becomes 1, and one beyond the texture
  // limit becomes the limit.
  const int limit = resources_.maxTextureSize();
  return std::make_unique<GlSurface>(surface_.resources(), std::clamp(width, 1, limit),
                                     std::clamp(height, 1, limit));
}

PathPoint GlCanvas::toDevice(double x, double y) const {
  // apply() rewrites its arguments in place; x and y are this method's own copies.
  state().transform.apply(x, y);
  return {x, y};
}

GlCanvas::Placement GlCanvas::surfacePlacement() const {
  // Device and target pixels coincide here: scale 1, no shift, clipped to the whole surface, not a
  // shadow mask.
  return {1.0, 0.0, 0.0, {0, 0, surface_.width(), surface_.height()}, false};
}

bool GlCanvas::axisAligned() const {
  // Exact zeros are required, so a quarter turn, which has b and c set, does not count.
  return state().transform.b == 0 && state().transform.c == 0;
}

// ---- paths ----

void GlCanvas::beginPath() {
  path_.clear();
}

void GlCanvas::moveTo(double x, double y) {
  // The point is transformed now, so a later change of transform leaves it where it is. A NaN or
  // infinite coordinate drops the call and leaves the path unchanged.
  if (ready() && allFinite({x, y})) path_.moveTo(toDevice(x, y));
}

void GlCanvas::lineTo(double x, double y) {
  if (ready() && allFinite({x, y})) path_.lineTo(toDevice(x, y));
}

void GlCanvas::quadraticCurveTo(double cpx, double cpy, double x, double y) {
  if (!ready() || !allFinite({cpx, cpy, x, y})) return;
  const PathPoint c = toDevice(cpx, cpy);
  const PathPoint p = toDevice(x, y);
  // currentPoint() reads the last point without a check, so an empty path first gets one, at the
  // control point.
  if (!path_.hasCurrentPoint()) path_.moveTo(c);
  const PathPoint p0 = path_.currentPoint();
  constexpr double k = 2.0 / 3.0;
  // The same curve as a cubic: each new control point lies two thirds of the way from an end to
  // the old one. Ends 0 and 6 with control 3 give 2 and 4. Affine maps keep such ratios, so this
  // works on device points.
  path_.cubicTo({p0.x + k * (c.x - p0.x), p0.y + k * (c.y - p0.y)},
                {p.x + k * (c.x - p.x), p.y + k * (c.y - p.y)}, p);
}

void GlCanvas::bezierCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y) {
  if (ready() && allFinite({cp1x, cp1y, cp2x, cp2y, x, y}))
    path_.cubicTo(toDevice(cp1x, cp1y), toDevice(cp2x, cp2y), toDevice(x, y));
}

void GlCanvas::closePath() {
  path_.close();
}

void GlCanvas::arc(double x, double y, double radius, double startAngle, double endAngle,
                   bool anticlockwise) {
  ellipse(x, y, radius, radius, 0.0, startAngle, endAngle, anticlockwise);
}

void GlCanvas::ellipse(double x, double y, double radiusX, double radiusY, double rotation, double startAngle,
                       double endAngle, bool anticlockwise) {
  // Invalid numbers and negative radii leave the path untouched.
  if (!ready() || !allFinite({x, y, radiusX, radiusY, rotation, startAngle, endAngle})) return;
  if (radiusX < 0 || radiusY < 0) return;
  const double sweep = sweepOf(startAngle, endAngle, anticlockwise);
  if (radiusX > 0 && radiusY > 0) {
    // Radii are passed in user space with the transform, because a scaled or skewed circle may be
    // an ellipse in device space.
    path_.ellipse(state().transform, x, y, radiusX, radiusY, rotation, startAngle, sweep);
    return;
  }
  // A flat ellipse is the straight line through its end points.
  const auto point = [&](double a) {
    // The point is found on the unrotated ellipse first, then turned by rotation about the centre
    // (x, y).
    const double ex = radiusX * std::cos(a), ey = radiusY * std::sin(a);
    return toDevice(x + ex * std::cos(rotation) - ey * std::sin(rotation),
                    y + ex * std::sin(rotation) + ey * std::cos(rotation));
  };
  path_.lineTo(point(startAngle));
  path_.lineTo(point(startAngle + sweep));
}

void GlCanvas::rect(double x, double y, double width, double height) {
  if (!ready() || !allFinite({x, y, width, height})) return;
  // Corners are transformed one by one, so a rotated or skewed transform gives a parallelogram.
  // Negative sizes only reverse the direction of the outline.
  path_.moveTo(toDevice(x, y));
  path_.lineTo(toDevice(x + width, y));
  path_.lineTo(toDevice(x + width, y + height));
  path_.lineTo(toDevice(x, y + height));
  path_.close();
}

// ---- recording ----

// A flat colour whose alpha holds no step of eight bits changes no pixel in the blending modes,
// and neither does its shadow (the mask is the shape's alpha): the shape need not be worked out.
bool GlCanvas::leavesNoMark(const Paint& paint) const {
  // The other modes are left out because they may act even without colour: copy still has to clear
  // the surface.
  const CompositeOperation mode = state().compositeOperation;
  if (mode != CompositeOperation::SourceOver && mode != CompositeOperation::Lighter) return false;
  const auto* flat = std::get_if<CssColor>(&paint);
  return flat != nullptr && premultiplied(*flat, state().globalAlpha)[3] == 0;
}

std::optional<std::array<float, 4>> GlCanvas::replacingColor(const Paint& paint) const {
  const CompositeOperation mode = state().compositeOperation;
  const auto* flat = std::get_if<CssColor>(&paint);
  if (flat == nullptr || (mode != CompositeOperation::SourceOver && mode != CompositeOperation::Copy))
    return {};
  // The test is on the rounded alpha, so 0.999 counts as opaque: 65469 cut to eight bits is 255,
  // which gives exactly 1.
  const std::array<float, 4> color = premultiplied(*flat, state().globalAlpha);
  if (color[3] != 1) return {};
  return color;
}

bool GlCanvas::coversSurface(const Polygon& rect) const {
  // Opposite corners 0 and 2 span the box, and min and max allow for flipped ones. On an 800 × 600
  // surface, (0, 0) to (800, 600) covers, and a box starting at x = 0.5 does not.
  if (!isAxisBox({rect})) return false;
  return std::min(rect[0].x, rect[2].x) <= 0 && std::min(rect[0].y, rect[2].y) <= 0 &&
         std::max(rect[0].x, rect[2].x) >= surface_.width() &&
         std::max(rect[0].y, rect[2].y) >= surface_.height();
}

Blend GlCanvas::blend() const {
  switch (state().compositeOperation) {
    case CompositeOperation::Lighter:
      return Blend::Lighter;
    case CompositeOperation::Saturation:
      return Blend::Saturation;
    case CompositeOperation::SourceOver:
    // draw() clears the target before a copy, and source-over onto transparent pixels leaves just
    // the source.
    case CompositeOperation::Copy:
      break;
  }
  return Blend::SourceOver;
}

DrawSetup GlCanvas::drawSetup(Coverage coverage, const Paint& paint, const Placement& placement,
                              std::array<float, 4>& color) {
  DrawSetup s;
  s.coverage = coverage;
  // A mask only gathers the shape's alpha; the canvas mode is applied later, when drawShadow()
  // composites the blurred mask.
  s.blend = placement.toMask ? Blend::SourceOver : blend();
  s.toMask = placement.toMask;
  const double alpha = state().globalAlpha;
  if (const auto* flat = std::get_if<CssColor>(&paint)) {
    // A flat colour carries the global alpha itself and needs neither matrix nor ramp.
    color = premultiplied(*flat, alpha);
    return s;
  }
  const auto& gradient = std::get<Gradient>(paint);
  if (gradient.paintsNothing()) {
    color = {0, 0, 0, 0};
    return s;
  }
  const auto& g = gradient.geometry();
  // Target pixel → device pixel → the gradient's user space → the shader's paint space.
  const AffineTransform toDevice{1 / placement.scale,
                                 0,
                                 0,
                                 1 / placement.scale,
                                 -placement.dx / placement.scale,
                                 -placement.dy / placement.scale};
  // Matrices apply from right to left. With scale 1/4 and dx 20, target pixel 30 is device pixel
  // (30 − 20) · 4 = 40, which the inverse then takes to user space.
  const AffineTransform toUser =
      state().transform.inverted().value_or(AffineTransform{}).multiplied(toDevice);
  AffineTransform toPaint;
  switch (gradient.kind()) {
    case Gradient::Kind::Linear: {
      // Projects a point onto the gradient's line so that the start gives 0 and the end 1. From
      // (10, 0) to (110, 0), length2 is 10000, the factor 0.01 and the shift −0.1, so x = 60 gives
      // 0.5.
      const double ux = g[2] - g[0], uy = g[3] - g[1];
      const double length2 = ux * ux + uy * uy;
      s.paint.kind = PaintKind::Linear;
      toPaint = {ux / length2, 0, uy / length2, 0, -(g[0] * ux + g[1] * uy) / length2, 0};
      break;
    }
    case Gradient::Kind::Radial:
      toPaint = AffineTransform{}.translated(-g[0], -g[1]);
      if (gradient.concentric()) {
        s.paint.kind = PaintKind::Concentric;
        // Holds the inner radius and the reciprocal of the radius difference: radii 20 and 60 give
        // 20 and 0.025.
        s.paint.gradient = {static_cast<float>(g[2]), static_cast<float>(1 / (g[5] - g[2])), 0, 0};
      } else {
        s.paint.kind = PaintKind::Radial;
        // With different centres, the second circle is stored relative to the first, whose centre
        // toPaint has moved to the origin.
        s.paint.gradient = {static_cast<float>(g[3] - g[0]), static_cast<float>(g[4] - g[1]),
                            static_cast<float>(g[2]), static_cast<float>(g[5] - g[2])};
      }
      break;
    case Gradient::Kind::Conic:
      s.paint.kind = PaintKind::Conic;
      // The rightmost step comes first: the centre moves to the origin, then the start angle is
      // turned away.
      toPaint = AffineTransform{}.rotated(-g[0]).translated(-g[1], -g[2]);
      break;
  }
  setRows(s.paint, toPaint.multiplied(toUser));
  s.paint.rampRow = resources_.rampRow(gradient);
  // The ramp supplies the colour, so the draw colour holds only the global alpha, in all four
  // channels as premultiplied colours need.
  const float a = static_cast<float>(alpha);
  color = {a, a, a, a};
  return s;
}

GlCanvas::InkFn GlCanvas::inkOf(const Paint& paint) {
  // The paint is held by reference, not copied, so the returned function must not outlive it;
  // callers use it within their own call.
  return [this, &paint](Coverage coverage, const Placement& placement, std::array<float, 4>& color) {
    return drawSetup(coverage, paint, placement, color);
  };
}

// A large box is drawn as its whole-pixel interior, which needs no coverage at all, and the
// partly covered border around it.
void GlCanvas::fillBox(const DeviceBox& rect, const InkFn& ink, const Placement& placement,
                       const Disc* support, const Concentric* concentric) {
  const QuadCorners exact = placement.map({static_cast<float>(rect.x0), static_cast<float>(rect.y0),
                                           static_cast<float>(rect.x1), static_cast<float>(rect.y1)});
  const PixelBox& clip = placement.clip;
  const auto within = [&](float x0, float y0, float x1, float y1) {
    return QuadCorners{std::max(x0, static_cast<float>(clip.x0)), std::max(y0, static_cast<float>(clip.y0)),
                       std::min(x1, static_cast<float>(clip.x1)), std::min(y1, static_cast<float>(clip.y1))};
  };
  const auto empty = [](const QuadCorners& q) { return q.x1 <= q.x0 || q.y1 <= q.y0; };
  // The outer box takes in each pixel touched, the inner one only whole pixels: edges at 10.3 and
  // 20.6 give 10 to 21 outside and 11 to 20 inside.
  const QuadCorners outer =
      within(std::floor(exact.x0), std::floor(exact.y0), std::ceil(exact.x1), std::ceil(exact.y1));
  if (empty(outer)) return;
  const std::array<float, 4> box{exact.x0, exact.y0, exact.x1, exact.y1};
  std::array<float, 4> color{};
  const QuadCorners inner =
      within(std::ceil(exact.x0), std::ceil(exact.y0), std::floor(exact.x1), std::floor(exact.y1));
  // Below 4096 pixels, such as a 60 × 60 box, or without a whole pixel inside, one quad with box
  // coverage replaces up to five.
  if (empty(inner) || (outer.x1 - outer.x0) * (outer.y1 - outer.y0) < kSmallBox) {
    queue_.quad(ink(Coverage::Box, placement, color), outer, box, color);
    return;
  }
  DrawSetup interior = ink(Coverage::Interior, placement, color);
  if (concentric && !placement.toMask) {
    const Concentric& g = *concentric;
    const double k = placement.scale;
    // The mesh carries its colours at its corners, global alpha included, so the gradient's matrix
    // and ramp are dropped from the setup.
    interior.paint = PaintSetup{};
    interior.paint.kind = PaintKind::Shaded;
    const std::vector<ShadedCorner> mesh =
        RadialMesh::triangles(*g.gradient, state().globalAlpha, g.cx * k + placement.dx,
                              g.cy * k + placement.dy, g.r0 * k, g.r1 * k, inner);
    // coarse_ is set by fillRect() alone, for gradients gentle enough to be stretched from a
    // smaller picture.
    if (coarse_ && queue_.backdropOpen()) {
      // The box is the surface's, or the gradient's outer circle's, where only its transparent
      // last stop lies: the border strips would change nothing.
      queue_.backdropTriangles(mesh, surface_.width(), surface_.height());
      return;
    }
    queue_.shadedTriangles(interior, mesh);
  } else if (support) {
    const double k = placement.scale;
    // Only the part of the interior under the gradient's disc is drawn; the mesh is cut to inner
    // so it stays off the border strips.
    queue_.triangles(interior,
                     DiscCover::triangles(support->cx * k + placement.dx, support->cy * k + placement.dy,
                                          support->radius * k, inner),
                     box, color, {});
  } else {
    queue_.quad(interior, inner, box, color);
  }
  const DrawSetup border = ink(Coverage::Box, placement, color);
  // The top and bottom strips take the full width, the side strips only the rows between them. No
  // pixel is drawn twice, which a translucent colour would show. A side on a pixel boundary gives
  // an empty strip.
  for (const QuadCorners& strip : {QuadCorners{outer.x0, outer.y0, outer.x1, inner.y0},
                                   QuadCorners{outer.x0, inner.y1, outer.x1, outer.y1},
                                   QuadCorners{outer.x0, inner.y0, inner.x0, inner.y1},
                                   QuadCorners{inner.x1, inner.y0, outer.x1, inner.y1}}) {
    if (!empty(strip)) queue_.quad(border, strip, box, color);
  }
}

void GlCanvas::fillPolygons(const std::vector<Polygon>& polygons, const InkFn& ink,
                            const Placement& placement) {
  const ShapeCoverage* shape = nullptr;
  // At the identity placement the polygons can be used as they are, without a copy.
  if (placement.scale == 1 && placement.dx == 0 && placement.dy == 0) {
    shape = &bands_.add(polygons, placement.clip, queue_.texels());
  } else {
    // The same polygons are drawn again for other placements, so the mapping works on a copy.
    std::vector<Polygon> mapped = polygons;
    for (Polygon& polygon : mapped)
      for (PathPoint& p : polygon)
        p = {p.x * placement.scale + placement.dx, p.y * placement.scale + placement.dy};
    shape = &bands_.add(mapped, placement.clip, queue_.texels());
  }
  const auto corners = [](const PixelBox& box) {
    return QuadCorners{static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.x1),
                       static_cast<float>(box.y1)};
  };
  std::array<float, 4> color{};
  if (!shape->edgeSpans.empty()) {
    const DrawSetup s = ink(Coverage::Edges, placement, color);
    // A span's quad does not carry its edges: it names where they start in the queue's texels, how
    // many there are and the winding there.
    for (const EdgeSpan& span : shape->edgeSpans)
      queue_.quad(s, corners(span.box),
                  {static_cast<float>(span.first), static_cast<float>(span.count),
                   static_cast<float>(span.winding), 0},
                  color);
  }
  if (!shape->interiors.empty()) {
    // Pixels wholly inside need no edge work, so they get the cheaper coverage, and a setup of
    // their own.
    const DrawSetup s = ink(Coverage::Interior, placement, color);
    for (const PixelBox& box : shape->interiors) queue_.quad(s, corners(box), {}, color);
  }
}

std::optional<GlCanvas::Disc> GlCanvas::supportOf(const Paint& paint) const {
  const auto* gradient = std::get_if<Gradient>(&paint);
  if (gradient == nullptr || gradient->paintsNothing() || !gradient->endsAtOuterCircle()) return {};
  const auto& g = gradient->geometry();
  double cx = g[3], cy = g[4];
  state().transform.apply(cx, cy);
  // The largest stretch gives a circle that encloses the transformed one even under uneven
  // scaling, plus a pixel for rounding: radius 50 at scale 2 gives 101.
  return Disc{cx, cy, g[5] * maxScale(state().transform) + 1};
}

std::optional<GlCanvas::Concentric> GlCanvas::concentricOf(const Paint& paint) const {
  const auto* gradient = std::get_if<Gradient>(&paint);
  // The mesh needs circles that stay circles in device space, hence the similarity test. The
  // result points into paint, which must outlive it.
  if (gradient == nullptr || !gradient->concentric() || gradient->paintsNothing() ||
      blend() == Blend::Saturation || !isSimilarity(state().transform))
    return {};
  const auto& g = gradient->geometry();
  double cx = g[0], cy = g[1];
  state().transform.apply(cx, cy);
  const double scale = maxScale(state().transform);
  return Concentric{gradient, cx, cy, g[2] * scale, g[5] * scale};
}

void GlCanvas::paintPolygons(const std::vector<Polygon>& polygons, const InkFn& ink, const Paint* paint) {
  // Starts inside out, so the first point sets all four sides.
  DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const Polygon& polygon : polygons)
    for (const PathPoint& p : polygon)
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
  // Without points the box is still inside out, and nothing is drawn.
  if (!(box.x0 <= box.x1)) return;
  const std::optional<Disc> support = paint ? supportOf(*paint) : std::nullopt;
  const std::optional<Concentric> concentric = paint ? concentricOf(*paint) : std::nullopt;
  if (support) {
    const double r = support->radius;
    // Shrinks the box to the gradient's disc, which also limits the area drawShadow() works
    // through.
    box = {std::max(box.x0, support->cx - r), std::max(box.y0, support->cy - r),
           std::min(box.x1, support->cx + r), std::min(box.y1, support->cy + r)};
  }
  // Pixels outside the box keep their colour (or, for copy, end transparent as the clear left them).
  const auto limited = [&](const Placement& placement) {
    Placement p = placement;
    if (!support) return p;
    const QuadCorners q = placement.map({static_cast<float>(box.x0), static_cast<float>(box.y0),
                                         static_cast<float>(box.x1), static_cast<float>(box.y1)});
    // Rounded outwards so partly covered pixels stay in. The box is mapped through the placement
    // first, because a mask has its own scale and origin.
    p.clip = {std::max(p.clip.x0, static_cast<int>(std::floor(q.x0))),
              std::max(p.clip.y0, static_cast<int>(std::floor(q.y0))),
              std::min(p.clip.x1, static_cast<int>(std::ceil(q.x1))),
              std::min(p.clip.y1, static_cast<int>(std::ceil(q.y1)))};
    return p;
  };
  if (isAxisBox(polygons)) {
    // draw() runs even if the clip turns out empty, since a copy must still clear the surface. The
    // callback tests the clip for each placement.
    draw(box, [&](const Placement& placement) {
      const Placement p = limited(placement);
      if (!p.clip.empty())
        fillBox(box, ink, p, support ? &*support : nullptr, concentric ? &*concentric : nullptr);
    });
  } else {
    draw(box, [&](const Placement& placement) {
      const Placement p = limited(placement);
      if (!p.clip.empty()) fillPolygons(polygons, ink, p);
    });
  }
}

// The canvas drawing model: the shadow is composited first, then the shape, both with the current
// compositing mode; copy replaces the whole surface with the shape alone.
void GlCanvas::draw(const DeviceBox& box, const ShapeFn& shape, const std::function<bool()>& exactShadow) {
  // Has to come before anything is queued: other canvases may hold draws that sample the surface
  // as it is now.
  beforeChange();
  // Sending a large queue early bounds how much it gathers.
  if (queue_.large()) flush();
  // Copy casts no shadow and returns early. In the other modes shape can run many times, once for
  // each shadow tile and once for the surface, so it must give the same picture each time and keep
  // to the placement's clip.
  if (state().compositeOperation == CompositeOperation::Copy) {
    queue_.clearTarget();
    shape(surfacePlacement());
    return;
  }
  // exactShadow returns true when it has dealt with the shadow itself; false falls back to the
  // blurred mask.
  if (state().hasShadow() && !(exactShadow && exactShadow())) drawShadow(box, shape);
  shape(surfacePlacement());
}

// The shape's coverage times its paint's alpha, blurred, tints the shadow colour, as drawShadow's
// mask does; a Gaussian blur of a disc depends only on its radius and the distance from its centre.
bool GlCanvas::ringShadow(const DeviceArc& arc, double inner, double outer, const Paint& paint) {
  const auto* flat = std::get_if<CssColor>(&paint);
  // A gradient's alpha can vary over the shape, so only flat colours qualify.
  if (flat == nullptr) return false;
  const CanvasState& s = state();
  const double sigma = s.shadowSigma(surface_.width(), surface_.height());
  const double alpha = premultiplied(*flat, s.globalAlpha)[3];
  // A shape without alpha casts nothing; true tells draw() that no mask is needed either.
  if (alpha <= 0) return true;
  // Three deviations hold nearly all of a Gaussian, and a pixel is added for the edge: sigma 4
  // reaches 13 pixels.
  const double reach = std::ceil(3 * sigma) + 1;
  const ArcBand band = ArcBand::around(arc.cx, arc.cy, std::max(0.0, inner - reach), outer + reach, 0, kTurn);
  DrawSetup setup;
  setup.coverage = Coverage::BlurredRing;
  setup.blend = blend();
  setup.mask = resources_.blurredDiscTexture();
  std::array<float, 4> color = premultiplied(s.shadowColor, 1.0);
  // The colour is premultiplied, so the shape's alpha scales all four channels alike.
  for (float& channel : color) channel *= static_cast<float>(alpha);
  queue_.band(setup, band.inner, band.outer,
              {static_cast<float>(arc.cx), static_cast<float>(arc.cy), static_cast<float>(inner),
               static_cast<float>(outer)},
              color, {static_cast<float>(1 / sigma), 0, 0, 0});
  return true;
}

// The shape's alpha is drawn into the shadow atlas, blurred there, and tints the shadow colour. A
// wide blur is worked at a coarser scale (a power of two keeping its deviation near two or three
// atlas pixels), which keeps the cost flat however large the blur; the part of the shadow that can
// reach the surface is worked in tiles that each fit the atlas.
void GlCanvas::drawShadow(const DeviceBox& box, const ShapeFn& shape) {
  const CanvasState& s = state();
  const int width = surface_.width();
  const int height = surface_.height();
  const double sigma = s.shadowSigma(width, height);
  // Doubles until the blur is at most three mask pixels: sigma 20 goes through 10 and 5 to 2.5 at
  // scale 8.
  int scale = 1;
  while (sigma / scale > 3.0) scale *= 2;
  // The coarse grid's own averaging and the final bilinear lookup widen the blur by scale² / 4.
  const double maskSigma =
      scale == 1 ? sigma
                 : std::sqrt(std::max(sigma * sigma - scale * scale / 4.0, sigma * sigma / 4)) / scale;
  const int reach = static_cast<int>(std::ceil(3 * sigma));
  const int maskReach = static_cast<int>(std::ceil(3 * maskSigma));
  // The box grows by the blur's reach and is cut to the surface, so shapes beyond it count only if
  // their shadow comes back in.
  const double x0 = std::max(0.0, std::floor(box.x0) - reach);
  const double y0 = std::max(0.0, std::floor(box.y0) - reach);
  const double x1 = std::min<double>(width, std::ceil(box.x1) + reach);
  const double y1 = std::min<double>(height, std::ceil(box.y1) + reach);
  if (!(x1 > x0 && y1 > y0)) return;
  resources_.claimShadowAtlas(this);
  const int margin = maskReach + 2;
  // In surface pixels, so a tile takes at most half the atlas each way before margins are added.
  const int tile = (GlResources::kShadowAtlasSize / 2) * scale;
  const float atlas = GlResources::kShadowAtlasSize;
  for (double ty = y0; ty < y1; ty += tile) {
    for (double tx = x0; tx < x1; tx += tile) {
      const QuadCorners inner{static_cast<float>(tx), static_cast<float>(ty),
                              static_cast<float>(std::min(tx + tile, x1)),
                              static_cast<float>(std::min(ty + tile, y1))};
      // The margin on both sides holds the shape's parts whose blur reaches into the tile. A tile
      // 100 pixels wide at scale 8 with margin 10 takes 13 + 20 = 33.
      const int w = static_cast<int>(std::ceil((inner.x1 - inner.x0) / scale)) + 2 * margin;
      const int h = static_cast<int>(std::ceil((inner.y1 - inner.y0) / scale)) + 2 * margin;
      std::optional<PixelBox> spot = queue_.shadowPacker().allocate(w, h);
      // A full atlas is emptied by flushing, which also gives it up, so it is claimed again before
      // the second try. If the tile still finds no room, the rest of the shadow is left out.
      if (!spot) {
        flush();
        resources_.claimShadowAtlas(this);
        spot = queue_.shadowPacker().allocate(w, h);
        if (!spot) return;
      }
      // Sets the tile's corner one margin inside its spot: with tx 200, scale 8, margin 10 and a
      // spot at 0, the shift is 10 − 25 = −15, and device 200 lands on 25 − 15 = 10.
      const Placement mask{1.0 / scale, spot->x0 + margin - tx / scale, spot->y0 + margin - ty / scale, *spot,
                           true};
      shape(mask);
      queue_.blur(*spot, static_cast<float>(maskSigma), maskReach);
      // Only the tile proper is read back; its margin served the blur and would overlap the
      // neighbouring tiles.
      const QuadCorners inAtlas = mask.map(inner);
      const QuadCorners uv{inAtlas.x0 / atlas, inAtlas.y0 / atlas, inAtlas.x1 / atlas, inAtlas.y1 / atlas};
      DrawSetup composite;
      composite.coverage = Coverage::Mask;
      // Here the canvas mode applies, once for the finished shadow, tinted with the shadow colour.
      composite.blend = blend();
      composite.mask = resources_.shadowTexture(0);
      queue_.quad(composite, inner, {}, premultiplied(s.shadowColor, 1.0), &uv);
    }
  }
}

std::vector<Polygon> GlCanvas::fillOutline() const {
  std::vector<Polygon> polygons;
  // Fewer than three points enclose no area. Whether a sub-path was closed is not asked, since
  // filling treats its outline as closed.
  for (const SubPath& sub : path_.subPaths())
    if (sub.points.size() >= 3) polygons.push_back(sub.points);
  return polygons;
}

std::vector<Polygon> GlCanvas::strokeOutline(const std::vector<SubPath>& subPaths) const {
  const CanvasState& s = state();
  const AffineTransform& t = s.transform;
  const auto inverse = t.inverted();
  std::vector<Polygon> polygons;
  // Without an inverse there is no way back to user space, so nothing is stroked.
  if (!inverse) return polygons;
  // The tolerance is turned into user units: at scale 4 it is 0.025, again a tenth of a pixel on
  // the device. The lower bound on the scale prevents a division by zero.
  StrokeStyle style{s.lineWidth,
                    s.lineCap,
                    s.lineJoin,
                    10.0,
                    s.lineDash,
                    s.lineDashOffset,
                    DevicePath::kTolerance / std::max(maxScale(t), 1e-9)};
  const StrokeOutliner outliner(style);
  std::vector<PathPoint> user;
  for (const SubPath& sub : subPaths) {
    user.clear();
    // The pen is round in user space, so the line is widened there and the outline transformed
    // back. Under scale(2, 1) a vertical line thus comes out twice as wide as a horizontal one.
    for (PathPoint p : sub.points) {
      inverse->apply(p.x, p.y);
      user.push_back(p);
    }
    outliner.outline(user, sub.closed, polygons);
  }
  for (Polygon& polygon : polygons)
    for (PathPoint& p : polygon) t.apply(p.x, p.y);
  return polygons;
}

// ---- drawing ----

void GlCanvas::fill() {
  // Tests run from cheap to costly. drawCircle() returns true once it has drawn, and
  // fillOutline(), which may flatten the circle, is reached only if it declined.
  if (ready() && !leavesNoMark(state().fillStyle) && !drawCircle(false))
    paintPolygons(fillOutline(), inkOf(state().fillStyle), &state().fillStyle);
}

void GlCanvas::stroke() {
  // drawCircle() and drawSegments() decide before they draw, so a false from either leaves the
  // stroke undone for the next way.
  if (ready() && !leavesNoMark(state().strokeStyle) && !drawCircle(true) && !drawSegments())
    paintPolygons(strokeOutline(path_.subPaths()), inkOf(state().strokeStyle), &state().strokeStyle);
}

std::array<std::array<float, 2>, 4> GlCanvas::DeviceSegment::corners(double margin) const {
  // The first vector runs along the segment, the second across it. Centre (50, 10), direction (1,
  // 0), reach 20, half width 2 and margin 1 give (29, 13), (71, 13), (71, 7) and (29, 7), in that
  // order.
  const double ax = ux * (reach + margin), ay = uy * (reach + margin);
  const double bx = -uy * (halfWidth + margin), by = ux * (halfWidth + margin);
  const auto at = [&](double x, double y) {
    return std::array<float, 2>{static_cast<float>(x), static_cast<float>(y)};
  };
  return {at(cx - ax + bx, cy - ay + by), at(cx + ax + bx, cy + ay + by), at(cx + ax - bx, cy + ay - by),
          at(cx - ax - bx, cy - ay - by)};
}

// A stroke of separate straight segments (a line drawing: no joins, no round caps) in an opaque
// flat colour: each segment is a rectangle whose coverage the shader finds from its sides, instead
// of edge bands. Where rectangles overlap an opaque colour simply lands again.
bool GlCanvas::drawSegments() {
  const CanvasState& s = state();
  // A translucent colour would show where segments cross, and uneven scaling would make the width
  // depend on direction; both go to the outliner.
  if (s.lineCap == LineCap::Round || s.compositeOperation != CompositeOperation::SourceOver ||
      !replacingColor(s.strokeStyle) || !isSimilarity(s.transform) || dashed(s))
    return false;
  const double halfWidth = s.lineWidth * maxScale(s.transform) / 2;
  std::vector<DeviceSegment> segments;
  for (const SubPath& sub : path_.subPaths()) {
    // One sub-path with a join, a closing side or an arc sends the whole stroke to the outliner,
    // so the two ways are never mixed.
    if (sub.points.size() != 2 || sub.closed || sub.arc || sub.unflattened) return false;
    const PathPoint a = sub.points[0], b = sub.points[1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // A segment without length has no direction, and the division below needs one.
    if (!(length > 0)) return false;
    const double reach = length / 2 + (s.lineCap == LineCap::Square ? halfWidth : 0);
    segments.push_back(
        {(a.x + b.x) / 2, (a.y + b.y) / 2, (b.x - a.x) / length, (b.y - a.y) / length, reach, halfWidth});
  }
  if (segments.empty()) return false;
  DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  // The margin of one pixel takes in the anti-aliased sides.
  for (const DeviceSegment& g : segments)
    for (const auto& [x, y] : g.corners(1))
      box = {std::min<double>(box.x0, x), std::min<double>(box.y0, y), std::max<double>(box.x1, x),
             std::max<double>(box.y1, y)};
  const InkFn ink = inkOf(s.strokeStyle);
  draw(box, [&](const Placement& placement) {
    if (placement.toMask) {
      fillPolygons(strokeOutline(path_.subPaths()), ink, placement);  // a shadow's mask keeps to its spot
      return;
    }
    std::array<float, 4> color{};
    const DrawSetup setup = ink(Coverage::Segment, placement, color);
    const double k = placement.scale;
    for (const DeviceSegment& device : segments) {
      const DeviceSegment g{
          device.cx * k + placement.dx, device.cy * k + placement.dy, device.ux, device.uy, device.reach * k,
          device.halfWidth * k};
      // The extra pixel gives the shader room to fade the edges, while the uniforms below keep the
      // true reach and half width. The band's two edges are the segment's long sides, so corner 3
      // pairs with 0 and 2 with 1.
      const auto c = g.corners(1);
      queue_.band(setup, {c[3], c[2]}, {c[0], c[1]},
                  {static_cast<float>(g.cx), static_cast<float>(g.cy), static_cast<float>(g.reach),
                   static_cast<float>(g.halfWidth)},
                  color, {static_cast<float>(g.ux), static_cast<float>(g.uy), 0, 0});
    }
  });
  return true;
}

bool GlCanvas::drawCircle(bool stroked) {
  const std::optional<DeviceArc> only = path_.onlyArc();
  if (!only) return false;
  const DeviceArc arc = *only;
  const bool whole = std::abs(arc.sweep) >= kFullTurn;
  const CanvasState& s = state();
  const AffineTransform& t = s.transform;
  // The square root of the determinant is the factor by which a similarity stretches lengths; it
  // sets the line width in device pixels.
  const double scale = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
  const bool similar = isSimilarity(t);
  // A filled disc is a ring whose inner edge lies so far below zero that it never shows.
  double inner = -1e6, outer = arc.radius;
  Coverage coverage = Coverage::Ring;
  if (stroked) {
    // The path's circle was fixed when it was added, but the pen follows the transform of now,
    // which may have made it elliptical. Dashes and square caps on an open arc are left to the
    // outliner.
    if (!similar || dashed(s) || (!whole && s.lineCap == LineCap::Square)) return false;
    // Half the width lies on each side of the path: radius 50, width 10 and scale 2 give 40 to 60.
    inner = arc.radius - s.lineWidth * scale / 2;
    outer = arc.radius + s.lineWidth * scale / 2;
    if (!whole) coverage = s.lineCap == LineCap::Round ? Coverage::ArcRound : Coverage::ArcButt;
  } else if (!whole) {
    // A filled partial arc is bounded by its chord, which ring coverage cannot express.
    return false;
  }
  const Paint& paint = stroked ? s.strokeStyle : s.fillStyle;
  const InkFn ink = inkOf(paint);
  // Wrapped in a function because asking for the points flattens the circle; circle() calls it
  // only when the mesh does not fit its mask.
  const auto outline = [&] { return stroked ? strokeOutline(path_.subPaths()) : fillOutline(); };
  // An open arc gets a tighter box, which saves shadow area; when the inner radius drops to zero
  // the whole disc's box is used instead.
  const DeviceBox box = whole || inner <= 0
                            ? DeviceBox{arc.cx - outer, arc.cy - outer, arc.cx + outer, arc.cy + outer}
                            : arcBox(arc, inner, outer, coverage == Coverage::ArcRound);
  draw(
      box, [&](const Placement& placement) { circle(arc, inner, outer, coverage, ink, placement, outline); },
      [&] { return coverage == Coverage::Ring && ringShadow(arc, inner, outer, paint); });
  return true;
}

// The arc's ends (round caps reach half the band past them) and the outer circle's extremes
// within the sweep, widened by a pixel for the edges' anti-aliasing.
GlCanvas::DeviceBox GlCanvas::arcBox(const DeviceArc& arc, double inner, double outer, bool roundCaps) {
  DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  const auto add = [&](double angle, double radius, double pad) {
    const double x = arc.cx + radius * std::cos(angle), y = arc.cy + radius * std::sin(angle);
    box = {std::min(box.x0, x - pad), std::min(box.y0, y - pad), std::max(box.x1, x + pad),
           std::max(box.y1, y + pad)};
  };
  // A negative sweep ends below its start, so the two are put in order before the quarter search.
  const double from = std::min(arc.start, arc.start + arc.sweep);
  const double to = std::max(arc.start, arc.start + arc.sweep);
  for (const double end : {from, to}) {
    if (roundCaps) {
      // A round cap is a disc around the middle of the band's end, so its centre and radius bound
      // it.
      add(end, (inner + outer) / 2, (outer - inner) / 2 + 1);
    } else {
      add(end, inner, 1);
      add(end, outer, 1);
    }
  }
  const double quarter = kTurn / 4;
  // The extremes lie at multiples of a quarter turn. From 0.5 to 3.5, k starts at 1 and the loop
  // adds π/2 and π, the lowest and leftmost points with y down. The inner circle's extremes are
  // always further in.
  for (double k = std::ceil(from / quarter); k * quarter <= to; ++k) add(k * quarter, outer, 1);
  return box;
}

// Covers the circle or arc with a band of trapezoids a pixel wider than it (see ArcBand).
void GlCanvas::circle(const DeviceArc& arc, double inner, double outer, Coverage coverage, const InkFn& ink,
                      const Placement& placement, const std::function<std::vector<Polygon>()>& outline) {
  const double k = placement.scale;
  const double cx = arc.cx * k + placement.dx, cy = arc.cy * k + placement.dy;
  const double ri = inner * k, ro = outer * k;
  const std::array<float, 4> cov{static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(ri),
                                 static_cast<float>(ro)};
  std::array<float, 4> color{};
  // A full ring on the surface goes to the queue as a centre and two radii, with its colour; masks
  // and open arcs need the mesh below.
  if (coverage == Coverage::Ring && !placement.toMask) {
    const DrawSetup s = ink(coverage, placement, color);
    queue_.ring(s, {cov[0], cov[1], cov[2], cov[3], color});
    return;
  }
  const double halfSweep = std::abs(arc.sweep) / 2;
  const double middle = arc.start + arc.sweep / 2;
  double spread = kTurn;
  if (coverage != Coverage::Ring) {
    // The mesh must run past the arc's ends to hold the caps. For a round-capped band from 45 to
    // 55 the cap reaches 6, the nearest radius is 44, and asin(6/44) adds about 0.137 radians at
    // each end. A cap reaching the centre takes the whole turn.
    const double capReach = coverage == Coverage::ArcRound ? (ro - ri) / 2 + 1 : 1;
    const double nearest = std::max((ri + ro) / 2 - capReach, 1.0);
    spread = std::min(kTurn, 2 * (halfSweep + (capReach >= nearest ? kTurn : std::asin(capReach / nearest))));
  }
  const ArcBand band = ArcBand::around(cx, cy, ri, ro, middle - spread / 2, spread);
  if (placement.toMask &&
      (cx - band.reach < placement.clip.x0 - 1 || cy - band.reach < placement.clip.y0 - 1 ||
       cx + band.reach > placement.clip.x1 + 1 || cy + band.reach > placement.clip.y1 + 1)) {
    fillPolygons(outline(), ink, placement);  // the mesh would spill out of its atlas spot
    return;
  }
  const DrawSetup s = ink(coverage, placement, color);
  // An arc is symmetric about its middle, so that direction and the half sweep describe it: from 0
  // to π/2 both angles are π/4 and all four values about 0.707.
  const std::array<float, 4> extra{static_cast<float>(std::cos(middle)), static_cast<float>(std::sin(middle)),
                                   static_cast<float>(std::sin(halfSweep)),
                                   static_cast<float>(std::cos(halfSweep))};
  queue_.band(s, band.inner, band.outer, cov, color, extra);
}

void GlCanvas::fillRect(double x, double y, double width, double height) {
  if (!ready() || !allFinite({x, y, width, height}) || width == 0 || height == 0 ||
      leavesNoMark(state().fillStyle))
    return;
  const Polygon corners{toDevice(x, y), toDevice(x + width, y), toDevice(x + width, y + height),
                        toDevice(x, y + height)};
  // Whatever the surface held (and the shape's shadow, drawn first) ends under an opaque colour.
  const std::optional<std::array<float, 4>> opaque = replacingColor(state().fillStyle);
  // Also skips the shadow and the queueing of a full-size quad. A translucent colour must not come
  // this way, as it has to mix with what is there.
  if (opaque && coversSurface(corners)) {
    clearTo(*opaque);
    return;
  }
  // Set for this one call and reset right after it, so that fillBox() never sends another shape to
  // the coarse backdrop.
  coarse_ = queue_.backdropOpen() && coversSurface(corners) && suitsBackdrop(state().fillStyle);
  paintPolygons({corners}, inkOf(state().fillStyle), &state().fillStyle);
  coarse_ = false;
}

// A gradient whose circles share a centre, laid over the whole target as it is: nothing else
// (shadow, blend) needs the full-size picture.
bool GlCanvas::suitsBackdrop(const Paint& paint) const {
  const std::optional<Concentric> g = concentricOf(paint);
  if (!g || blend() != Blend::SourceOver || state().hasShadow()) return false;
  // The steepest change is per full-size pixel, so it is multiplied by the size of a coarse one
  // before it is held against 2/255, about 0.0078.
  const double change =
      RadialMesh::steepest(*g->gradient, state().globalAlpha, g->r0, g->r1) * GlDrawQueue::kBackdropScale;
  return change <= kBackdropChange;
}

void GlCanvas::strokeRect(double x, double y, double width, double height) {
  if (!ready() || !allFinite({x, y, width, height}) || (width == 0 && height == 0) ||
      leavesNoMark(state().strokeStyle))
    return;
  std::vector<SubPath> outline(1);
  // With one side zero the rectangle is a single open line, stroked once with its caps; closing it
  // would lay the line over itself.
  if (width == 0 || height == 0) {
    outline[0].points = {toDevice(x, y), toDevice(x + width, y + height)};
  } else {
    outline[0].points = {toDevice(x, y), toDevice(x + width, y), toDevice(x + width, y + height),
                         toDevice(x, y + height)};
    outline[0].closed = true;
  }
  // The outline is built apart from path_, so the current path survives the call.
  paintPolygons(strokeOutline(outline), inkOf(state().strokeStyle), &state().strokeStyle);
}

void GlCanvas::clearRect(double x, double y, double width, double height) {
  if (!ready() || !allFinite({x, y, width, height})) return;
  const std::vector<Polygon> polygons{
      {toDevice(x, y), toDevice(x + width, y), toDevice(x + width, y + height), toDevice(x, y + height)}};
  // Clearing the whole target needs no geometry. Partial clears do not go through draw(), so
  // neither shadow nor compositing mode affects them.
  if (coversSurface(polygons[0])) {
    clearAll();
    return;
  }
  beforeChange();
  // Ignores paint and global alpha: the blend takes away as much as the coverage says, with a full
  // alpha of 1.
  const InkFn erase = [](Coverage coverage, const Placement&, std::array<float, 4>& color) {
    color = {1, 1, 1, 1};
    DrawSetup s;
    s.coverage = coverage;
    s.blend = Blend::Erase;
    return s;
  };
  if (isAxisBox(polygons)) {
    const Polygon& p = polygons[0];
    // fillBox() expects ordered sides, and a negative size or a flip may have swapped them.
    fillBox({std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x),
             std::max(p[0].y, p[2].y)},
            erase, surfacePlacement());
  } else {
    fillPolygons(polygons, erase, surfacePlacement());
  }
}

GLuint GlCanvas::copyOfSurface() {
  // Pending draws must be in the framebuffer before it is copied, or the copy would lack them.
  flush();
  const int w = std::max(1, surface_.width());
  const int h = std::max(1, surface_.height());
  // The texture is kept between calls and made anew only when the surface has changed size.
  if (w != selfCopyWidth_ || h != selfCopyHeight_) {
    glDeleteTextures(1, &selfCopy_);
    // Keeps selfCopy_ from naming a deleted texture should makeTexture() throw.
    selfCopy_ = 0;
    selfCopy_ = GlResources::makeTexture(GL_RGBA8, w, h, GL_LINEAR);
    selfCopyWidth_ = w;
    selfCopyHeight_ = h;
  }
  // GL leaves sampling a texture while drawing into it undefined, so a canvas drawn onto itself
  // reads this copy.
  glBindFramebuffer(GL_FRAMEBUFFER, surface_.framebuffer());
  glBindTexture(GL_TEXTURE_2D, selfCopy_);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
  return selfCopy_;
}

void GlCanvas::drawSurface(Surface& source, double dx, double dy) {
  drawSurface(source, dx, dy, source.width(), source.height());
}

void GlCanvas::drawSurface(Surface& source, double dx, double dy, double dw, double dh) {
  auto* image = dynamic_cast<GlSurface*>(&source);
  if (image == nullptr) throw std::invalid_argument("GlCanvas can only draw surfaces it created");
  if (!ready() || !allFinite({dx, dy, dw, dh}) || dw == 0 || dh == 0) return;
  if (image->width() == 0 || image->height() == 0) return;
  // Negative sizes move the corner without mirroring the image: dx 100 with dw −40 becomes 60 with
  // 40.
  if (dw < 0) dx += dw, dw = -dw;
  if (dh < 0) dy += dh, dh = -dh;
  const bool self = image == &surface_;
  GLuint texture = 0;
  if (self) {
    texture = copyOfSurface();
  } else {
    // The source's own draws must be in its texture before it is sampled. Registering as a reader
    // makes it flush this canvas before it changes again, so the queued draw still sees the
    // picture of now.
    image->glCanvas().flush();
    image->glCanvas().addReader(this);
    texture = image->texture();
  }
  // Maps the target rectangle to 0 to 1: with dx 20 and dw 100, x = 70 gives 0.5.
  const AffineTransform toUv{1 / dw, 0, 0, 1 / dh, -dx / dw, -dy / dh};
  // Drawn texel for pixel, smoothing would only read each texel's own value.
  const bool smooth = state().imageSmoothingEnabled && !pixelForPixel(*image, dx, dy, dw, dh);
  const InkFn ink = [&](Coverage coverage, const Placement& placement, std::array<float, 4>& color) {
    DrawSetup s;
    s.coverage = coverage;
    s.blend = placement.toMask ? Blend::SourceOver : blend();
    s.toMask = placement.toMask;
    s.paint.kind = PaintKind::Image;
    s.paint.image = texture;
    // This function captures locals by reference, which holds because paintPolygons() uses it up
    // before returning.
    s.paint.smooth = smooth;
    const AffineTransform toDevice{1 / placement.scale,
                                   0,
                                   0,
                                   1 / placement.scale,
                                   -placement.dx / placement.scale,
                                   -placement.dy / placement.scale};
    setRows(s.paint,
            toUv.multiplied(state().transform.inverted().value_or(AffineTransform{})).multiplied(toDevice));
    const float a = static_cast<float>(state().globalAlpha);
    color = {a, a, a, a};
    return s;
  };
  // Transparent texels change nothing the blend leaves (a copy clears the rest itself), so only
  // the part of the image that may hold something is drawn, a texel wider when smoothed.
  PixelBox part{0, 0, image->width(), image->height()};
  if (!self && state().compositeOperation != CompositeOperation::Copy) {
    const PixelBox content = image->content();
    if (content.empty()) return;
    const int pad = smooth ? 1 : 0;
    part = {std::max(0, content.x0 - pad), std::max(0, content.y0 - pad),
            std::min(image->width(), content.x1 + pad), std::min(image->height(), content.y1 + pad)};
  }
  // Turns texels into user units: an image 200 wide drawn 100 wide has kx 0.5, so a part starting
  // at texel 40 begins 20 units from dx.
  const double kx = dw / image->width(), ky = dh / image->height();
  const double x0 = dx + part.x0 * kx, y0 = dy + part.y0 * ky, x1 = dx + part.x1 * kx, y1 = dy + part.y1 * ky;
  paintPolygons({{toDevice(x0, y0), toDevice(x1, y0), toDevice(x1, y1), toDevice(x0, y1)}}, ink, nullptr);
  // Submits the draw while selfCopy_ still holds the picture it samples.
  if (self) flush();
}

// The image lands on whole pixels at its own size: each pixel centre falls on a texel centre.
bool GlCanvas::pixelForPixel(const GlSurface& image, double dx, double dy, double dw, double dh) const {
  const AffineTransform& t = state().transform;
  // With no scaling or rotation, only the sum of both offsets has to be whole: 0.5 from the
  // transform and 0.5 from dx still qualify.
  const double x = t.e + dx, y = t.f + dy;
  return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && dw == image.width() && dh == image.height() &&
         x == std::round(x) && y == std::round(y);
}

// ---- text ----

// Top and middle belong to the em square, which the font's ascent and descent share in proportion
// (where browsers put canvas text).
double GlCanvas::baselineShift(const TextMetrics& m) const {
  const double size = state().font.sizePx;
  const double extent = m.ascent + m.descent;
  // Size 20 with ascent 18 and descent 6 gives 20 · 18 / 24 = 15, so the baseline lies 15 below
  // the top and 5 below the middle. A font without extent counts as all ascent.
  const double emAscent = extent > 0 ? size * m.ascent / extent : size;
  if (state().textBaseline == TextBaseline::Top) return emAscent;
  if (state().textBaseline == TextBaseline::Middle) return emAscent - size / 2.0;
  return 0.0;
}

void GlCanvas::drawText(std::string_view text, double x, double y, std::optional<double> maxWidth,
                        bool stroked) {
  if (!ready() || !allFinite({x, y}) || (maxWidth && !(*maxWidth > 0)) ||
      leavesNoMark(stroked ? state().strokeStyle : state().fillStyle))
    return;
  const CanvasState& s = state();
  const TextMetrics m = text_.measure(text, s.font, s.letterSpacing);
  // Text is only ever narrowed: a width of 200 with a limit of 100 gives 0.5, and shorter text
  // keeps 1.
  const double squeeze = maxWidth && m.width > *maxWidth ? *maxWidth / m.width : 1.0;
  const double align = s.textAlign == TextAlign::Center ? 0.5 : s.textAlign == TextAlign::Right ? 1.0 : 0.0;
  // Measured before the squeeze, which place applies to it too: centred text 200 wide starts at
  // −100 and, squeezed by half, at −50.
  const double left = -m.width * align;
  const double baseline = baselineShift(m);
  const AffineTransform place = s.transform.translated(x, y).scaled(squeeze, 1.0);
  // The stroke's share is divided by the squeeze because place will narrow it again, which leaves
  // a full line width at each side.
  const double pad = s.font.sizePx * 0.5 + (stroked ? s.lineWidth / squeeze : 0.0);
  const TextInk ink{stroked, s.lineWidth, s.lineCap, s.lineJoin, s.lineDash, s.lineDashOffset};
  const InkFn paint = inkOf(stroked ? s.strokeStyle : s.fillStyle);
  const auto run = text_.run(text, s.font, s.letterSpacing, ink, s.transform, place, left, baseline, pad);
  if (!run) {
    // Too large for the atlas: the glyph outlines are filled (or stroked) as paths.
    std::vector<Polygon> glyphs = text_.outline(text, s.font, s.letterSpacing, place, left, baseline);
    if (stroked) {
      std::vector<SubPath> subPaths;
      // Glyph contours are loops, so they are stroked as closed sub-paths, without caps.
      for (Polygon& glyph : glyphs) subPaths.push_back({std::move(glyph), true, std::nullopt, std::nullopt});
      glyphs = strokeOutline(subPaths);
    }
    paintPolygons(glyphs, paint, stroked ? &s.strokeStyle : &s.fillStyle);
    return;
  }
  if (run->atlas.empty()) {
    draw({x, y, x, y}, [](const Placement&) {});  // no ink, but copy still clears
    return;
  }
  const QuadCorners device{static_cast<float>(run->left), static_cast<float>(run->top),
                           static_cast<float>(run->left + run->atlas.x1 - run->atlas.x0),
                           static_cast<float>(run->top + run->atlas.y1 - run->atlas.y0)};
  const float size = GlTextRuns::kAtlasSize;
  const QuadCorners atlasUv{run->atlas.x0 / size, run->atlas.y0 / size, run->atlas.x1 / size,
                            run->atlas.y1 / size};
  const GLuint atlas = text_.texture();
  draw({device.x0, device.y0, device.x1, device.y1}, [&](const Placement& placement) {
    QuadCorners quad = placement.map(device);
    QuadCorners uv = atlasUv;
    // Cutting the quad keeps a shadow's mask inside its atlas spot; the texture rectangle is cut
    // in the same proportion.
    if (!clipQuad(quad, uv, placement.clip)) return;
    std::array<float, 4> color{};
    // On the surface itself the box coordinates carry an offset from target pixel to atlas texel:
    // a run at 300 stored at 40 gets −260, so pixel 300 reads texel 40. Scaled or shifted masks
    // use texture coordinates instead.
    const bool exact = placement.scale == 1 && placement.dx == 0 && placement.dy == 0;
    DrawSetup setup = paint(exact ? Coverage::MaskExact : Coverage::Mask, placement, color);
    setup.mask = atlas;
    if (exact) {
      // The run's bitmap lies pixel for pixel on the target.
      queue_.quad(
          setup, quad,
          {static_cast<float>(run->atlas.x0 - run->left), static_cast<float>(run->atlas.y0 - run->top), 0, 0},
          color);
    } else {
      queue_.quad(setup, quad, {}, color, &uv);
    }
  });
}

void GlCanvas::fillText(std::string_view text, double x, double y, std::optional<double> maxWidth) {
  drawText(text, x, y, maxWidth, false);
}

void GlCanvas::strokeText(std::string_view text, double x, double y, std::optional<double> maxWidth) {
  drawText(text, x, y, maxWidth, true);
}

double GlCanvas::measureText(std::string_view text) {
  // The width is in user units, with letter spacing but without the transform or a maxWidth
  // squeeze.
  return text_.measure(text, state().font, state().letterSpacing).width;
}

}  // namespace podem
