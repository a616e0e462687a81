// Surface: a pixel surface with the drawing context that paints on it — the main surface the
// engine frame sizes and presents, or an offscreen one made by Canvas::createSurface. Backends
// (cairo, GL) implement it; drawing code reaches pixels only through its Canvas.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace podem {

class Canvas;

// Pixels read back from a surface: rows top to bottom, four bytes red, green, blue, alpha each,
// not premultiplied (as a canvas hands out image data).
struct PixelBlock {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  std::array<std::uint8_t, 4> at(int x, int y) const {
    const auto i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

// A pixel rectangle, and the part of one that lies on a width × height surface.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  PixelRect clippedTo(int surfaceWidth, int surfaceHeight) const {
    const auto clamp = [](int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; };
    const int left = clamp(x, surfaceWidth);
    const int top = clamp(y, surfaceHeight);
    return {left, top, clamp(x + (width > 0 ? width : 0), surfaceWidth) - left,
            clamp(y + (height > 0 ? height : 0), surfaceHeight) - top};
  }
};

class Surface {
 public:
  virtual ~Surface() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  // Re-sizes the surface (even to the same size): every pixel becomes transparent black and the
  // context's state returns to its defaults, as a canvas does when its size is set.
  virtual void setSize(int width, int height) = 0;
  // The context that draws on this surface; it lives as long as the surface.
  virtual Canvas& canvas() = 0;
  // The rectangle (clipped to the surface) after all drawing so far has landed.
  virtual PixelBlock readPixels(int x, int y, int width, int height) = 0;
};

}  // namespace podem
