/*
 * Creates or resizes the one surface a pass keeps, and hands out a borrowed pointer while
 * ownership stays here.
 */
#include "render/passes/pass_surface.h"

#include <algorithm>
#include <stdexcept>

namespace podem {

Surface* PassSurface::ensure(Canvas& maker, int width, int height, std::string& error) {
  width = std::max(1, width);
  height = std::max(1, height);
  try {
    if (!surface_) {
      surface_ = maker.createSurface(width, height);
    } else if (surface_->width() != width || surface_->height() != height) {
      surface_->setSize(width, height);
    }
  } catch (const std::runtime_error& failure) {
    // Dropping the surface makes the next call create a fresh one.
    surface_.reset();
    error = failure.what();
    return nullptr;
  }
  // Catches a backend that gives another size without throwing; the surface is kept, so the next
  // call tries setSize again.
  if (surface_->width() != width || surface_->height() != height) {
    error =
        "shader pass: a " + std::to_string(width) + "x" + std::to_string(height) + " surface cannot be made";
    return nullptr;
  }
  return surface_.get();
}

}  // namespace podem
