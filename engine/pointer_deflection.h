// PointerDeflection: where the pointer last was relative to the drawing surface, from -1 (left or
// top edge) to +1 (right or bottom edge), for the title screen's parallax. It reads as none before
// the first move and after 2 s without one. Input updates it; the controller reads it each frame.
#pragma once

#include <optional>

#include "engine/surface_layout.h"

namespace podem {

class PointerDeflection {
 public:
  static constexpr double kIdleLimit = 2.0;  // seconds

  struct Value {
    double x = 0;
    double y = 0;
  };

  void move(double clientX, double clientY, const SurfaceRect& surface);
  void advance(double dt);
  std::optional<Value> value() const;

 private:
  std::optional<Value> value_;
  double idle_ = 0;
};

}  // namespace podem
