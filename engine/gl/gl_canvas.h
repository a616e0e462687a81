// GlCanvas: the production Canvas backend, drawing on a GlSurface with OpenGL ES 3.0 and matching
// CairoCanvas's results. Paths are flattened on the CPU in device space; fills and stroke outlines
// get exact analytic area coverage from edge bands (CoverageBands), axis-aligned rectangles and
// circle arcs get analytic coverage of their own, text comes from a cache of rasterised runs. Draws
// are queued (GlDrawQueue) and reach the GPU in batches at flush(): when pixels are read, when a
// surface is drawn elsewhere, or when the owner asks (GlSurface::finish).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/gl/coverage_bands.h"
#include "engine/gl/device_path.h"
#include "engine/gl/gl_draw_queue.h"
#include "engine/gl/gl_text_runs.h"
#include "engine/stateful_canvas.h"

namespace podem {

class GlSurface;
class GlResources;

class GlCanvas final : public StatefulCanvas {
 public:
  explicit GlCanvas(GlSurface& surface);
  ~GlCanvas() override;
  GlCanvas(const GlCanvas&) = delete;
  GlCanvas& operator=(const GlCanvas&) = delete;

  // Draws everything queued into the surface's texture.
  void flush();
  // GlSurface calls these around re-sizing: before, everything that reads the old pixels is
  // drawn; after, the state returns to its defaults with an empty path.
  void retire();
  void retarget();
  // Makes every pixel transparent black.
  void clearAll();
  // `reader` has queued draws that sample this canvas's surface; they are drawn before it changes.
  void addReader(GlCanvas* reader);
  void forget(GlCanvas* reader);

  Surface& surface() override;
  std::unique_ptr<Surface> createSurface(int width, int height) override;
  void drawSurface(Surface& source, double dx, double dy) override;
  void drawSurface(Surface& source, double dx, double dy, double dw, double dh) override;

  void beginPath() override;
  void moveTo(double x, double y) override;
  void lineTo(double x, double y) override;
  void quadraticCurveTo(double cpx, double cpy, double x, double y) override;
  void bezierCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y) override;
  void closePath() override;
  void arc(double x, double y, double radius, double startAngle, double endAngle,
           bool anticlockwise = false) override;
  void ellipse(double x, double y, double radiusX, double radiusY, double rotation, double startAngle,
               double endAngle, bool anticlockwise = false) override;
  void rect(double x, double y, double width, double height) override;

  void fill() override;
  void stroke() override;
  void fillRect(double x, double y, double width, double height) override;
  void strokeRect(double x, double y, double width, double height) override;
  void clearRect(double x, double y, double width, double height) override;
  void fillText(std::string_view text, double x, double y,
                std::optional<double> maxWidth = std::nullopt) override;
  void strokeText(std::string_view text, double x, double y,
                  std::optional<double> maxWidth = std::nullopt) override;
  double measureText(std::string_view text) override;

 protected:
  void transformChanged() override;

 private:
  // Where one recording of a shape goes: target pixel = device pixel × scale + offset, clipped.
  struct Placement {
    double scale = 1.0;
    double dx = 0.0;
    double dy = 0.0;
    PixelBox clip;
    bool toMask = false;
    QuadCorners map(const QuadCorners& device) const;
  };
  using ShapeFn = std::function<void(const Placement& placement)>;
  // Chooses the program and uniforms of one recording, and the vertex colour.
  using InkFn =
      std::function<DrawSetup(Coverage coverage, const Placement& placement, std::array<float, 4>& color)>;
  struct DeviceBox {
    double x0, y0, x1, y1;
  };
  struct Disc {
    double cx, cy, radius;
  };
  // A straight segment's rectangle in device space: its centre, its direction, and how far it
  // reaches along and across that direction.
  struct DeviceSegment {
    double cx, cy, ux, uy, reach, halfWidth;
    // The rectangle's corners grown by `margin` pixels on every side, in order round it.
    std::array<std::array<float, 2>, 4> corners(double margin) const;
  };
  // Strokes a path of separate straight segments in an opaque flat colour as rectangles; false
  // (nothing drawn) for any other stroke.
  bool drawSegments();
  // The image drawn at (dx, dy) and dw × dh lands texel for pixel: at its own size, on whole pixels.
  bool pixelForPixel(const GlSurface& image, double dx, double dy, double dw, double dh) const;
  // The box a band from radius `inner` to `outer` along the arc can mark: a shadow is worked only
  // over it, so an arc's box is not its whole circle's.
  static DeviceBox arcBox(const DeviceArc& arc, double inner, double outer, bool roundCaps);
  // The shadow of a whole ring (a disc when `inner` ≤ 0) in a flat paint, drawn from the
  // blurred-disc table; false (nothing drawn) for any other paint.
  bool ringShadow(const DeviceArc& arc, double inner, double outer, const Paint& paint);
  // A radial gradient whose circles share a centre, in device space.
  struct Concentric {
    const Gradient* gradient;
    double cx, cy, r0, r1;
  };

  bool suitsBackdrop(const Paint& paint) const;
  bool ready() const { return !singular_; }
  PathPoint toDevice(double x, double y) const;
  Placement surfacePlacement() const;
  // Flushes every canvas whose queue reads this surface's pixels, before they change.
  void beforeChange();
  // Draws the shape (and its shadow: in closed form when `exactShadow` can, else blurred from a mask).
  void draw(const DeviceBox& box, const ShapeFn& shape, const std::function<bool()>& exactShadow = {});
  void drawShadow(const DeviceBox& box, const ShapeFn& shape);
  bool leavesNoMark(const Paint& paint) const;
  // The premultiplied colour a paint leaves on every pixel it covers whole, whatever was there
  // (an opaque flat colour drawn over or copied); none for any other paint.
  std::optional<std::array<float, 4>> replacingColor(const Paint& paint) const;
  // The axis-aligned rectangle (device space) covers every pixel of the surface.
  bool coversSurface(const Polygon& rect) const;
  // Sets every pixel to the premultiplied colour.
  void clearTo(const std::array<float, 4>& color);
  Blend blend() const;
  DrawSetup drawSetup(Coverage coverage, const Paint& paint, const Placement& placement,
                      std::array<float, 4>& color);
  InkFn inkOf(const Paint& paint);
  void fillPolygons(const std::vector<Polygon>& polygons, const InkFn& ink, const Placement& placement);
  // Fills the rectangle; with a support disc (device space), only the part of its whole-pixel
  // interior near the disc is covered; a concentric gradient paints that interior as a mesh.
  void fillBox(const DeviceBox& rect, const InkFn& ink, const Placement& placement,
               const Disc* support = nullptr, const Concentric* concentric = nullptr);
  // Fills the polygons (device space) with the ink, as one shape: a box when it is an
  // axis-aligned rectangle, analytic edge bands otherwise.
  void paintPolygons(const std::vector<Polygon>& polygons, const InkFn& ink, const Paint* paint);
  // Where a paint can change pixels (device space), when that is less than everywhere: a radial
  // gradient that fades out at its outer circle paints nothing beyond it.
  std::optional<Disc> supportOf(const Paint& paint) const;
  // The paint as a concentric gradient a mesh of coloured triangles can draw exactly as the
  // gradient program would: under a similarity, blended over or added.
  std::optional<Concentric> concentricOf(const Paint& paint) const;
  GLuint copyOfSurface();
  // Draws the path with the analytic circle shaders when it is one circle (fill) or one circle
  // arc with butt or round caps under a similarity (stroke); false when it is not such a path.
  bool drawCircle(bool stroked);
  void circle(const DeviceArc& arc, double inner, double outer, Coverage coverage, const InkFn& ink,
              const Placement& placement, const std::function<std::vector<Polygon>()>& outline);
  std::vector<Polygon> strokeOutline(const std::vector<SubPath>& subPaths) const;
  std::vector<Polygon> fillOutline() const;
  void drawText(std::string_view text, double x, double y, std::optional<double> maxWidth, bool stroked);
  double baselineShift(const TextMetrics& metrics) const;
  bool axisAligned() const;

  GlSurface& surface_;
  GlResources& resources_;
  GlDrawQueue queue_;
  CoverageBands bands_;
  DevicePath path_;
  GlTextRuns text_;
  bool singular_ = false;
  bool coarse_ = false;             // the fill being recorded may go to the queue's coarse backdrop
  std::vector<GlCanvas*> readers_;  // canvases whose queued draws sample this surface
  GLuint selfCopy_ = 0;             // this surface's pixels, for drawing it onto itself
  int selfCopyWidth_ = 0;
  int selfCopyHeight_ = 0;
};

}  // namespace podem
