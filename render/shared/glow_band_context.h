#pragma once
// GlowBandContext: a Canvas decorator that keeps its own shadow settings and never passes shadows on;
// instead a stroke, fill or text with a glow first strokes the same shape in a few widening, fading
// bands. Orbits and hazards always draw through it (blur shadows are too slow for the most-stroked
// shapes); with the fast-glow option the whole frame does.
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "render/shared/glow_falloff.h"

namespace podem {

class GlowBandContext : public Canvas {
 public:
  GlowBandContext(Canvas& inner, GlowFalloff falloff);

  Canvas& inner() { return inner_; }

  Surface& surface() override { return inner_.surface(); }
  std::unique_ptr<Surface> createSurface(int width, int height) override;
  void drawSurface(Surface& source, double dx, double dy) override;
  void drawSurface(Surface& source, double dx, double dy, double dw, double dh) override;

  const CanvasState& state() const override;
  void save() override;
  void restore() override;

  void resetTransform() override { inner_.resetTransform(); }
  void setTransform(double a, double b, double c, double d, double e, double f) override;
  void transform(double a, double b, double c, double d, double e, double f) override;
  void translate(double x, double y) override { inner_.translate(x, y); }
  void rotate(double angle) override { inner_.rotate(angle); }
  void scale(double x, double y) override { inner_.scale(x, y); }

  void setGlobalAlpha(double alpha) override { inner_.setGlobalAlpha(alpha); }
  void setGlobalCompositeOperation(CompositeOperation operation) override;
  void setFillStyle(std::string_view color) override { inner_.setFillStyle(color); }
  void setFillStyle(const Gradient& gradient) override { inner_.setFillStyle(gradient); }
  void setStrokeStyle(std::string_view color) override { inner_.setStrokeStyle(color); }
  void setStrokeStyle(const Gradient& gradient) override { inner_.setStrokeStyle(gradient); }
  void setLineWidth(double width) override { inner_.setLineWidth(width); }
  void setLineCap(LineCap cap) override { inner_.setLineCap(cap); }
  void setLineJoin(LineJoin join) override { inner_.setLineJoin(join); }
  void setLineDash(const std::vector<double>& segments) override { inner_.setLineDash(segments); }
  void setLineDashOffset(double offset) override { inner_.setLineDashOffset(offset); }
  void setShadowColor(std::string_view color) override;
  void setShadowBlur(double blur) override;
  void setFont(std::string_view font) override { inner_.setFont(font); }
  void setTextAlign(TextAlign align) override { inner_.setTextAlign(align); }
  void setTextBaseline(TextBaseline baseline) override { inner_.setTextBaseline(baseline); }
  void setLetterSpacing(double pixels) override { inner_.setLetterSpacing(pixels); }
  void setImageSmoothingEnabled(bool enabled) override { inner_.setImageSmoothingEnabled(enabled); }

  void beginPath() override { inner_.beginPath(); }
  void moveTo(double x, double y) override { inner_.moveTo(x, y); }
  void lineTo(double x, double y) override { inner_.lineTo(x, y); }
  void quadraticCurveTo(double cpx, double cpy, double x, double y) override;
  void bezierCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y) override;
  void closePath() override { inner_.closePath(); }
  void arc(double x, double y, double radius, double startAngle, double endAngle,
           bool anticlockwise = false) override;
  void ellipse(double x, double y, double radiusX, double radiusY, double rotation, double startAngle,
               double endAngle, bool anticlockwise = false) override;
  void rect(double x, double y, double width, double height) override { inner_.rect(x, y, width, height); }

  void fill() override;
  void stroke() override;
  void fillRect(double x, double y, double width, double height) override;
  void strokeRect(double x, double y, double width, double height) override;
  void clearRect(double x, double y, double width, double height) override;
  void fillText(std::string_view text, double x, double y,
                std::optional<double> maxWidth = std::nullopt) override;
  void strokeText(std::string_view text, double x, double y,
                  std::optional<double> maxWidth = std::nullopt) override;
  double measureText(std::string_view text) override { return inner_.measureText(text); }

 private:
  struct Shadow {
    double blur = 0;
    std::string colour = "rgba(0, 0, 0, 0)";
    CssColor parsed{0, 0, 0, 0};
  };

  bool glowing() const { return shadow_.blur > 0 && shadow_.parsed.a > 0; }
  // Strokes the current path (or, given a rectangle, its outline) once per band in the glow colour:
  // around a stroke the bands widen the line, around a fill they trace its edge.
  enum class Around { Stroke, Fill };
  void strokeBands(Around around, const double* rectangle = nullptr);

  Canvas& inner_;
  GlowFalloff falloff_;
  Shadow shadow_;
  std::vector<Shadow> saved_;
  mutable CanvasState view_;
};

}  // namespace podem
