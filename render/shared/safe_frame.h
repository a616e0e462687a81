// Safe frame computation: the part of the drawing surface clear of system insets (a notch, a
// rounded corner, the launch "inset" override), in which the cards, menu and overlays lay out.
// The controller recomputes it every step and every render.
#pragma once

#include "render/shared/screen_state.h"

namespace podem {

// Insets in layout pixels.
struct SafeInsets {
  double top = 0;
  double right = 0;
  double bottom = 0;
  double left = 0;
};

// W × H in surface pixels, k surface pixels per layout pixel. Insets that together would take
// more than two thirds of an axis are shrunk so they take exactly two thirds.
SafeFrame computeSafeFrame(double width, double height, double pixelScale, const SafeInsets& insets);

}  // namespace podem
