#pragma once
// GreyOut: the slow-motion grey-out — takes colour out of everything drawn so far in proportion to the
// amount and darkens it toward the night blue. The arena renderer applies it after the orbits, so
// hazards, pickups and the craft keep their colours.
#include "engine/canvas.h"

namespace podem {

class GreyOut {
 public:
  static void apply(Canvas& c, double width, double height, double amount);
};

}  // namespace podem
