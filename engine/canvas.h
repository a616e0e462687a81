// Canvas: the 2D drawing context every presentation layer paints through, with the semantics of
// an HTML canvas context — a state stack (see CanvasState), transforms, global alpha, four
// compositing modes, colour and gradient styles, line settings and dashes, blur shadows, text,
// paths, offscreen surfaces and drawing one surface onto another. Coordinates are pixels with y
// downward; angles are radians growing clockwise on screen.
//
// Implemented by CairoCanvas (the exact reference), RecordingCanvas (logs calls for tests) and
// decorators in render/; GlCanvas (engine/gl) is to draw the same on the GPU. Arguments a canvas
// would reject (non-finite numbers, negative widths, unreadable colours or fonts) leave the state
// unchanged and draw nothing.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/canvas_state.h"
#include "engine/gradient.h"
#include "engine/surface.h"

namespace podem {

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Surfaces.
  virtual Surface& surface() = 0;
  // A new transparent offscreen surface of the same backend, `width` × `height` pixels (at least 1).
  virtual std::unique_ptr<Surface> createSurface(int width, int height) = 0;
  // Draws `source` whole with its top-left corner at (dx, dy), or scaled into the rectangle
  // (dx, dy, dw, dh); smoothed or nearest-pixel as image smoothing is set. Global alpha,
  // compositing, transform and shadow apply as for any drawing.
  virtual void drawSurface(Surface& source, double dx, double dy) = 0;
  virtual void drawSurface(Surface& source, double dx, double dy, double dw, double dh) = 0;

  // State stack: save() pushes every setting of CanvasState, restore() pops (an unmatched restore
  // does nothing). The current path is not part of the state.
  virtual const CanvasState& state() const = 0;
  virtual void save() = 0;
  virtual void restore() = 0;

  // Transform.
  virtual void resetTransform() = 0;
  virtual void setTransform(double a, double b, double c, double d, double e, double f) = 0;
  virtual void transform(double a, double b, double c, double d, double e, double f) = 0;
  virtual void translate(double x, double y) = 0;
  virtual void rotate(double angle) = 0;
  virtual void scale(double x, double y) = 0;

  // Settings.
  virtual void setGlobalAlpha(double alpha) = 0;  // 0…1; values outside are ignored
  virtual void setGlobalCompositeOperation(CompositeOperation operation) = 0;
  virtual void setFillStyle(std::string_view color) = 0;
  virtual void setFillStyle(const Gradient& gradient) = 0;
  virtual void setStrokeStyle(std::string_view color) = 0;
  virtual void setStrokeStyle(const Gradient& gradient) = 0;
  virtual void setLineWidth(double width) = 0;
  virtual void setLineCap(LineCap cap) = 0;
  virtual void setLineJoin(LineJoin join) = 0;
  virtual void setLineDash(const std::vector<double>& segments) = 0;  // odd lists are repeated once
  virtual void setLineDashOffset(double offset) = 0;
  virtual void setShadowColor(std::string_view color) = 0;
  virtual void setShadowBlur(double blur) = 0;
  virtual void setFont(std::string_view font) = 0;  // e.g. "700 24px Inter, system-ui, sans-serif"
  virtual void setTextAlign(TextAlign align) = 0;
  virtual void setTextBaseline(TextBaseline baseline) = 0;
  virtual void setLetterSpacing(double pixels) = 0;
  virtual void setImageSmoothingEnabled(bool enabled) = 0;

  // Path building.
  virtual void beginPath() = 0;
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  virtual void quadraticCurveTo(double cpx, double cpy, double x, double y) = 0;
  virtual void bezierCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y) = 0;
  virtual void closePath() = 0;
  // Circular arc from startAngle to endAngle, clockwise on screen unless `anticlockwise`.
  virtual void arc(double x, double y, double radius, double startAngle, double endAngle,
                   bool anticlockwise = false) = 0;
  // Elliptical arc; the angles are measured in the ellipse's own rotated frame.
  virtual void ellipse(double x, double y, double radiusX, double radiusY, double rotation, double startAngle,
                       double endAngle, bool anticlockwise = false) = 0;
  virtual void rect(double x, double y, double width, double height) = 0;

  // Drawing. fill() uses the non-zero winding rule; neither fill nor stroke clears the path.
  virtual void fill() = 0;
  virtual void stroke() = 0;
  virtual void fillRect(double x, double y, double width, double height) = 0;
  virtual void strokeRect(double x, double y, double width, double height) = 0;
  // Makes the rectangle transparent black, ignoring alpha, compositing and shadow.
  virtual void clearRect(double x, double y, double width, double height) = 0;

  // Text at (x, y) by the current alignment and baseline; with `maxWidth`, wider text is squeezed
  // horizontally to fit it.
  virtual void fillText(std::string_view text, double x, double y,
                        std::optional<double> maxWidth = std::nullopt) = 0;
  virtual void strokeText(std::string_view text, double x, double y,
                          std::optional<double> maxWidth = std::nullopt) = 0;
  // Advance width of `text` in the current font and letter spacing, in user-space pixels.
  virtual double measureText(std::string_view text) = 0;
};

}  // namespace podem
