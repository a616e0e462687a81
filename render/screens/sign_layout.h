// SignLayout: the signing card's place line, three letter slots, hint and done button inside the
// safe frame, and its hit test. Pure; used by the signing card drawing and the controller.
#pragma once

#include <optional>

#include "render/shared/screen_controls.h"

namespace podem {

struct SignLayout {
  double scale = 1;
  double centerX = 0;
  double top = 0;  // card top y0
  double placeY = 0;
  double placeSize = 0;
  double slotY = 0;
  double slotSize = 0;
  double slotPitch = 0;
  double ruleY = 0;
  double ruleHalf = 0;
  double hintY = 0;
  double hintSize = 0;
  double doneY = 0;
  double doneRadius = 0;

  // W × H: the safe frame in pixels (each taken as at least 1).
  static SignLayout compute(double width, double height, double pixelScale);
  double slotX(int j) const { return centerX + (j - 1) * slotPitch; }
};

// The done button within its radius, else the slots near their row, else none.
std::optional<SignControl> signHit(double x, double y, double width, double height, double pixelScale);

}  // namespace podem
