// StatefulCanvas: the part of a Canvas every backend shares — the CanvasState stack and all the
// settings, with the canvas rules for rejected values. CairoCanvas, RecordingCanvas and the GL
// backend derive from it and only implement paths, drawing and surfaces, reading state() as they draw.
#pragma once

#include <vector>

#include "engine/canvas.h"

namespace podem {

class StatefulCanvas : public Canvas {
 public:
  const CanvasState& state() const override { return current_; }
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

 protected:
  // Back to the defaults with an empty stack (a re-sized surface).
  void resetState();
  // Called after the transform changed (by a setter, restore or reset), for backends that track it.
  virtual void transformChanged() {}

 private:
  void setTransformTo(const AffineTransform& transform);

  CanvasState current_;
  std::vector<CanvasState> saved_;
};

}  // namespace podem
