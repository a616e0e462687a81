/*
 * Lends one reusable pixel buffer out as cairo surfaces, with cairo's reference count telling when
 * the borrower has finished.
 */
#include "engine/cairo/gradient_scratch.h"

namespace podem {

GradientScratch::~GradientScratch() {
  if (lent_) cairo_surface_destroy(lent_);
}

bool GradientScratch::lentImageInUse() const {
  // One reference is our own, so a count above 1 means somebody else still holds the image.
  return lent_ && cairo_surface_get_reference_count(lent_) > 1;
}

cairo_surface_t* GradientScratch::image(int width, int height) {
  if (width <= 0 || height <= 0 || lentImageInUse()) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  }
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Released first, because the old surface points into pixels that may be replaced below.
  if (lent_) cairo_surface_destroy(lent_);
  if (needed > capacity_) {
    pixels_ = std::make_unique_for_overwrite<std::uint32_t[]>(needed);
    capacity_ = needed;
  }
  lent_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.get()),
                                              CAIRO_FORMAT_ARGB32, width, height, width * 4);
  return cairo_surface_reference(lent_);
}

}  // namespace podem
