// GradientScratch: the pixels rasterised gradients are written to, kept from one gradient to the
// next. A fresh image per gradient costs a zeroing and, when it is large, a page fault for every
// 4 KiB it touches; on the first frames, before anything has been reused, that was a fifth of the
// drawing. An image lent out is only written again once cairo has let go of it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

namespace podem {

class GradientScratch {
 public:
  GradientScratch() = default;
  ~GradientScratch();
  GradientScratch(const GradientScratch&) = delete;
  GradientScratch& operator=(const GradientScratch&) = delete;

  // An ARGB32 image of the size (owned by the caller; its pixels are left as they were): on the
  // kept pixels, or a fresh image while the last one lent is still in use.
  cairo_surface_t* image(int width, int height);

 private:
  bool lentImageInUse() const;

  std::unique_ptr<std::uint32_t[]> pixels_;
  std::size_t capacity_ = 0;
  cairo_surface_t* lent_ = nullptr;  // our reference to the last image made on pixels_
};

}  // namespace podem
