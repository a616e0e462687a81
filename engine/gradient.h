// Gradient: a linear, two-circle radial or conic colour ramp with its stops, in the canvas's
// terms. Drawing code builds one, adds stops and hands it to setFillStyle / setStrokeStyle; the
// coordinates are read in the user space in effect when the shape is drawn. Backends rasterise it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/css_color.h"

namespace podem {

struct GradientStop {
  double offset = 0.0;
  CssColor color;
  friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

class Gradient {
 public:
  enum class Kind { Linear, Radial, Conic };

  // From (x0, y0) to (x1, y1).
  static Gradient linear(double x0, double y0, double x1, double y1);
  // From the circle (x0, y0, r0) to the circle (x1, y1, r1).
  static Gradient radial(double x0, double y0, double r0, double x1, double y1, double r1);
  // About (x, y), beginning at startAngle; stops run clockwise on screen, offset 1 = a full turn.
  static Gradient conic(double startAngle, double x, double y);

  // Stops are kept in offset order; equal offsets keep their insertion order (a hard edge).
  // Throws std::invalid_argument for an offset outside 0…1 or an unreadable colour.
  void addColorStop(double offset, std::string_view color);
  void addColorStop(double offset, const CssColor& color);

  Kind kind() const { return kind_; }
  // Linear: x0 y0 x1 y1. Radial: x0 y0 r0 x1 y1 r1. Conic: startAngle x y.
  const std::vector<double>& geometry() const { return geometry_; }
  const std::vector<GradientStop>& stops() const { return stops_; }
  // The stops' colour at `offset` (0…1), the end colours held beyond the first and last stop.
  CssColor colorAt(double offset) const;
  // No stops, a coordinate that is not finite, ends that coincide or a negative radius: a canvas
  // paints such a gradient as transparent.
  bool paintsNothing() const;
  // A radial gradient whose two circles share a centre.
  bool concentric() const;
  // A radial gradient whose inner circle lies within its outer one and whose last stop is
  // transparent: it paints nothing beyond its outer circle.
  bool endsAtOuterCircle() const;

  friend bool operator==(const Gradient&, const Gradient&) = default;

 private:
  Gradient(Kind kind, std::vector<double> geometry) : kind_(kind), geometry_(std::move(geometry)) {}

  Kind kind_;
  std::vector<double> geometry_;
  std::vector<GradientStop> stops_;
};

}  // namespace podem
