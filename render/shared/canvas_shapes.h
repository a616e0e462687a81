// Small shapes drawn the same way by many layers, so each is written once.
#pragma once

#include "engine/canvas.h"

namespace podem {

// A filled circle in the current fill style; a negative radius draws nothing visible.
void fillDisc(Canvas& c, double x, double y, double radius);

}  // namespace podem
