// AffineTransform: the 2D matrix of a drawing context, in the canvas convention
// (x' = a·x + c·y + e, y' = b·x + d·y + f). Canvas backends keep one per saved state; the recording
// canvas and tests use it to check where things land.
#pragma once

#include <optional>

namespace podem {

struct AffineTransform {
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
  double d = 1.0;
  double e = 0.0;
  double f = 0.0;

  // this × m: m applies first, as canvas transform() does.
  AffineTransform multiplied(const AffineTransform& m) const;
  AffineTransform translated(double x, double y) const;
  AffineTransform rotated(double angle) const;
  AffineTransform scaled(double x, double y) const;
  std::optional<AffineTransform> inverted() const;
  bool isInvertible() const;
  void apply(double& x, double& y) const;

  friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

}  // namespace podem
