// CairoSurface: a Surface backed by a cairo image surface, with its CairoCanvas. It is the main
// frame surface when drawing goes through cairo — the presenter reads width(), height(), stride()
// and pixels() (cairo's ARGB32: premultiplied alpha, one native-endian 32-bit word per pixel) —
// and the kind of every offscreen surface a CairoCanvas creates.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "engine/surface.h"

namespace podem {

class CairoCanvas;

class CairoSurface final : public Surface {
 public:
  CairoSurface(int width, int height);
  ~CairoSurface() override;
  CairoSurface(const CairoSurface&) = delete;
  CairoSurface& operator=(const CairoSurface&) = delete;

  int width() const override;
  int height() const override;
  void setSize(int width, int height) override;
  Canvas& canvas() override;
  PixelBlock readPixels(int x, int y, int width, int height) override;

  // Bytes from one row to the next in pixels().
  int stride() const;
  // The pixel words after all drawing so far has landed; valid until the next setSize.
  const std::uint8_t* pixels();
  cairo_surface_t* cairoSurface() const { return surface_; }

 private:
  cairo_surface_t* surface_ = nullptr;
  std::unique_ptr<CairoCanvas> canvas_;
};

}  // namespace podem
