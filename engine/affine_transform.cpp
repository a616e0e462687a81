/*
 * Composes, inverts and applies 2D matrices; translated, rotated and scaled go through multiplied,
 * so each new step acts on points before the existing ones.
 */
#include "engine/affine_transform.h"

#include <cmath>

namespace podem {

AffineTransform AffineTransform::multiplied(const AffineTransform& m) const {
  return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
          b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
}

AffineTransform AffineTransform::translated(double x, double y) const {
  return multiplied({1, 0, 0, 1, x, y});
}

AffineTransform AffineTransform::rotated(double angle) const {
  const double cs = std::cos(angle);
  const double sn = std::sin(angle);
  return multiplied({cs, sn, -sn, cs, 0, 0});
}

AffineTransform AffineTransform::scaled(double x, double y) const {
  return multiplied({x, 0, 0, y, 0, 0});
}

bool AffineTransform::isInvertible() const {
  const double det = a * d - b * c;
  // A NaN determinant passes the comparison with zero, so isfinite has to reject it.
  return det != 0.0 && std::isfinite(det) && std::isfinite(e) && std::isfinite(f);
}

std::optional<AffineTransform> AffineTransform::inverted() const {
  if (!isInvertible()) return std::nullopt;
  const double det = a * d - b * c;
  AffineTransform inv{d / det, -b / det, -c / det, a / det, 0, 0};
  // inv has no translation yet, so apply runs only its linear part over (-e, -f): for a scale of 2
  // with e = 10, -10 becomes -5.
  double x = -e;
  double y = -f;
  inv.apply(x, y);
  inv.e = x;
  inv.f = y;
  return inv;
}

void AffineTransform::apply(double& x, double& y) const {
  // Both results come before either store, since ny needs the old x.
  const double nx = a * x + c * y + e;
  const double ny = b * x + d * y + f;
  x = nx;
  y = ny;
}

}  // namespace podem
