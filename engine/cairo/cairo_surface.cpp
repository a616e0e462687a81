/*
 * Owns an ARGB32 image and the canvas drawing on it, and hands its pixels out raw or as straight
 * RGBA. The image is created before the canvas and destroyed after it, in construction,
 * destruction and resizing alike. Reads go through pixels(), which flushes pending drawing first.
 */
#include "engine/cairo/cairo_surface.h"

#include <algorithm>

#include "engine/cairo/cairo_canvas.h"

namespace podem {
namespace {

cairo_surface_t* createImage(int width, int height) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(0, width), std::max(0, height));
}

// Adding half of alpha rounds the division: channel 64 at alpha 128 gives (16320 + 64) / 128 =
// 128. Alpha must not be zero, and the cap holds a channel larger than its alpha at 255.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

CairoSurface::CairoSurface(int width, int height)
    : surface_(createImage(width, height)), canvas_(std::make_unique<CairoCanvas>(*this)) {}

CairoSurface::~CairoSurface() {
  canvas_.reset();
  cairo_surface_destroy(surface_);
}

int CairoSurface::width() const {
  return cairo_image_surface_get_width(surface_);
}

int CairoSurface::height() const {
  return cairo_image_surface_get_height(surface_);
}

int CairoSurface::stride() const {
  return cairo_image_surface_get_stride(surface_);
}

void CairoSurface::setSize(int width, int height) {
  // The old image stays alive until the canvas has moved to the new one, which starts fully
  // transparent, so resizing drops the drawing.
  cairo_surface_t* old = surface_;
  surface_ = createImage(width, height);
  canvas_->retarget();
  cairo_surface_destroy(old);
}

Canvas& CairoSurface::canvas() {
  return *canvas_;
}

const std::uint8_t* CairoSurface::pixels() {
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

PixelBlock CairoSurface::readPixels(int x, int y, int width, int height) {
  const PixelRect area = PixelRect{x, y, width, height}.clippedTo(this->width(), this->height());
  PixelBlock block{area.width, area.height, {}};
  block.rgba.reserve(static_cast<std::size_t>(block.width) * block.height * 4);
  const std::uint8_t* data = pixels();
  for (int row = area.y; row < area.y + area.height; ++row) {
    const auto* words =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride());
    for (int col = area.x; col < area.x + area.width; ++col) {
      const std::uint32_t word = words[col];
      const std::uint32_t alpha = word >> 24;
      // Zero alpha would divide by zero in unpremultiply, so these pixels read as transparent
      // black.
      if (alpha == 0) {
        block.rgba.insert(block.rgba.end(), {0, 0, 0, 0});
        continue;
      }
      block.rgba.insert(block.rgba.end(),
                        {unpremultiply((word >> 16) & 0xff, alpha), unpremultiply((word >> 8) & 0xff, alpha),
                         unpremultiply(word & 0xff, alpha), static_cast<std::uint8_t>(alpha)});
    }
  }
  return block;
}

}  // namespace podem
