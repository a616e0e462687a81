// RecordingCanvas: a Canvas that draws nothing and logs every call with its arguments, in the
// order made, e.g. fillRect(0, 0, 10, 20) or setFillStyle("#ff0000"). Offscreen surfaces it creates
// log into the same list, their calls marked with the surface's label ("offscreen 1: fill()"). The
// state stack works as on any canvas, so drawing code may read state(). Text widths are estimated
// (0.6 × the font size per character, plus the letter spacing), since there is no font. Used by the
// tests of render/.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/stateful_canvas.h"

namespace podem {

class RecordingSurface;

struct RecordedCall {
  std::string target;  // the offscreen surface's label; empty for the surface the recording began on
  std::string name;
  std::vector<std::string> args;  // numbers in shortest form, texts in double quotes
  // name(arg, arg, ...), preceded by "target: " for an offscreen surface
  std::string text() const;
};

// The calls of one recording surface and every offscreen surface made from it.
struct RecordingLog {
  std::vector<RecordedCall> calls;
  int surfacesCreated = 0;
};

class RecordingCanvas final : public StatefulCanvas {
 public:
  RecordingCanvas(RecordingSurface& surface, std::shared_ptr<RecordingLog> log);

  const std::vector<RecordedCall>& calls() const { return log_->calls; }
  // The text of every call, in order.
  std::vector<std::string> log() const;
  std::size_t count(std::string_view name) const;
  void clear() { log_->calls.clear(); }
  // Records a call made on the surface rather than the context (setSize).
  void record(std::string name, std::vector<std::string> args);
  // Back to the default state, as when the surface is re-sized.
  void reset() { resetState(); }

  Surface& surface() override;
  std::unique_ptr<Surface> createSurface(int width, int height) override;
  void drawSurface(Surface& source, double dx, double dy) override;
  void drawSurface(Surface& source, double dx, double dy, double dw, double dh) override;

  void save() override;
  void restore() override;
  void resetTransform() override;
  void setTransform(double a, double b, double c, double d, double e, double f) override;
  void transform(double a, double b, double c, double d, double e, double f) override;
  void translate(double x, double y) override;
  void rotate(double angle) override;
  void scale(double x, double y) override;

  void setGlobalAlpha(double alpha) override;
  void setGlobalCompositeOperation(CompositeOperation operation) override;
  void setFillStyle(std::string_view color) override;
  void setFillStyle(const Gradient& gradient) override;
  void setStrokeStyle(std::string_view color) override;
  void setStrokeStyle(const Gradient& gradient) override;
  void setLineWidth(double width) override;
  void setLineCap(LineCap cap) override;
  void setLineJoin(LineJoin join) override;
  void setLineDash(const std::vector<double>& segments) override;
  void setLineDashOffset(double offset) override;
  void setShadowColor(std::string_view color) override;
  void setShadowBlur(double blur) override;
  void setFont(std::string_view font) override;
  void setTextAlign(TextAlign align) override;
  void setTextBaseline(TextBaseline baseline) override;
  void setLetterSpacing(double pixels) override;
  void setImageSmoothingEnabled(bool enabled) override;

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

 private:
  RecordingSurface& surface_;
  std::shared_ptr<RecordingLog> log_;
};

}  // namespace podem
