// CairoCanvas: the reference Canvas backend, drawing with cairo on a CairoSurface. It is exact and
// headless: the game, the tools and the tests draw with it, and a GPU backend is to be compared
// against it. Cairo covers paths, strokes, linear and two-circle radial gradients and three of the
// four compositing modes directly; this class adds the canvas rules cairo lacks — global alpha on
// everything, copy replacing the whole surface, conic gradients, blurred shadows, canvas text.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>

#include "engine/cairo/cairo_text.h"
#include "engine/cairo/gradient_raster.h"
#include "engine/cairo/gradient_scratch.h"
#include "engine/stateful_canvas.h"

namespace podem {

class CairoSurface;

class CairoCanvas final : public StatefulCanvas {
 public:
  explicit CairoCanvas(CairoSurface& surface);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  // Starts over on the surface's current pixels with the default state and an empty path;
  // CairoSurface calls it after re-sizing.
  void retarget();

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
  // A device-space bounding box of what a drawing call touches.
  struct DeviceBox {
    double x0, y0, x1, y1;
  };
  // Paints one shape on `cr` whose pixels cover `target` (device space), its source included.
  using ShapeFn = std::function<void(cairo_t* cr, const DeviceArea& target)>;

  bool ready() const { return !singular_; }
  void recoverFromError();
  DeviceArea surfaceArea() const;
  DeviceBox userToDeviceBox(double x0, double y0, double x1, double y1) const;
  DeviceBox pathBox(bool stroked) const;
  void draw(const DeviceBox& box, const ShapeFn& shape);
  void drawShadow(const DeviceBox& box, const ShapeFn& shape);
  DeviceArea rasterArea(const Gradient& gradient, const DeviceBox& box, const DeviceArea& target) const;
  void setSource(cairo_t* cr, const Paint& paint, const DeviceBox& box, const DeviceArea& target) const;
  void applyLineSettings(cairo_t* cr) const;
  void paintPath(bool stroked);
  void drawText(std::string_view text, double x, double y, std::optional<double> maxWidth, bool stroked);
  double baselineShift() const;

  CairoSurface& surface_;
  cairo_t* cr_ = nullptr;
  bool singular_ = false;
  CairoText text_;
  mutable GradientScratch gradientScratch_;
};

}  // namespace podem
