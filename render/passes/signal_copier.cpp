/*
 * Scales each source frame into one of two alternating slots, making or resizing both slots first
 * so that they always match the asked size.
 */
#include "render/passes/signal_copier.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/canvas.h"

namespace podem {

int SignalCopier::copySide(int side, int step) {
  // A step of 0 or less counts as 1. Rounding up gives 541 for side 1081 at step 2, and at least
  // 1.
  const int r = std::clamp(step, 1, 16);
  return std::max(1, static_cast<int>(std::ceil(side / static_cast<double>(r))));
}

Surface* SignalCopier::take(Surface& source, int step) {
  if (source.width() <= 0 || source.height() <= 0) return nullptr;
  const int width = copySide(source.width(), step);
  const int height = copySide(source.height(), step);
  try {
    for (auto& slot : slots_) {
      if (!slot) {
        slot = source.canvas().createSurface(width, height);
        written_ = false;
      } else if (slot->width() != width || slot->height() != height) {
        slot->setSize(width, height);
        // After a resize the other slot holds no usable earlier picture, so this call hands out
        // its own copy.
        written_ = false;
      }
    }
  } catch (const std::runtime_error&) {
    slots_ = {};
    return nullptr;
  }
  Canvas& copy = slots_[current_]->canvas();
  copy.save();
  copy.resetTransform();
  copy.setGlobalAlpha(1);
  // Copy replaces the slot's old pixels, alpha included, instead of blending over them.
  copy.setGlobalCompositeOperation(CompositeOperation::Copy);
  copy.setImageSmoothingEnabled(true);
  copy.drawSurface(source, 0, 0, width, height);
  copy.restore();
  Surface* handed = written_ ? slots_[1 - current_].get() : slots_[current_].get();
  current_ = 1 - current_;
  written_ = true;
  return handed;
}

}  // namespace podem
