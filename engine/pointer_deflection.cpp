/*
 * Turns pointer positions into clamped deflections and counts the time since the last move.
 */
#include "engine/pointer_deflection.h"

#include <algorithm>

namespace podem {

namespace {

// With start 100 and length 800, client 300 gives 200 / 800 * 2 - 1 = -0.5; an empty surface gives
// 0.
double deflect(double client, double start, double length) {
  if (length <= 0) return 0;
  return std::clamp((client - start) / length * 2 - 1, -1.0, 1.0);
}

}  // namespace

void PointerDeflection::move(double clientX, double clientY, const SurfaceRect& surface) {
  value_ =
      Value{deflect(clientX, surface.left, surface.width), deflect(clientY, surface.top, surface.height)};
  idle_ = 0;
}

void PointerDeflection::advance(double dt) {
  idle_ += dt;
}

std::optional<PointerDeflection::Value> PointerDeflection::value() const {
  if (idle_ > kIdleLimit) return std::nullopt;
  return value_;
}

}  // namespace podem
