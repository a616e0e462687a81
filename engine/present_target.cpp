/*
 * Converts the letterbox rectangle from layout to drawable pixels, with one scale for both axes.
 */
#include "engine/present_target.h"

#include <cmath>

namespace podem {

PresentTarget PresentTarget::fromLayout(const SurfaceLayout& layout, double clientWidth, int drawableWidth,
                                        int drawableHeight) {
  // A 1600-pixel drawable over an 800-pixel client gives 2, so a left of 50 becomes 100.
  const double scale = clientWidth > 0 ? drawableWidth / clientWidth : 1.0;
  PresentTarget target;
  target.drawableWidth = drawableWidth;
  target.drawableHeight = drawableHeight;
  target.left = static_cast<int>(std::lround(layout.display.left * scale));
  target.top = static_cast<int>(std::lround(layout.display.top * scale));
  target.width = static_cast<int>(std::lround(layout.display.width * scale));
  target.height = static_cast<int>(std::lround(layout.display.height * scale));
  return target;
}

}  // namespace podem
