// PresentTarget: where a presenter draws the frame inside the window's drawable, in drawable
// pixels: the whole drawable is black and the frame fills the letterbox rectangle, scaled
// smoothly. Built from the engine's SurfaceLayout (layout pixels) and the drawable's size.
#pragma once

#include "engine/surface_layout.h"

namespace podem {

struct PresentTarget {
  int drawableWidth = 0;
  int drawableHeight = 0;
  int left = 0;  // letterbox rectangle, drawable pixels from the top-left corner
  int top = 0;
  int width = 0;
  int height = 0;

  // `clientWidth` is the window's width in layout pixels; the drawable may be denser.
  static PresentTarget fromLayout(const SurfaceLayout& layout, double clientWidth, int drawableWidth,
                                  int drawableHeight);
};

}  // namespace podem
