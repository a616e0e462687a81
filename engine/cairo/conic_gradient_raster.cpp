/*
 * Paints a conic gradient into a new image by turning the angle of each pixel centre into a
 * fraction of a turn and looking that up in a colour table. The table is built once per call,
 * which leaves one inverse transform, one atan2 and one lookup per pixel. Rows are addressed
 * through cairo's stride, since it may differ from the width.
 */
#include "engine/cairo/conic_gradient_raster.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace podem {
namespace {

constexpr int kTableSize = 2048;

std::uint32_t premultipliedPixel(const CssColor& c, double alpha) {
  const double a = c.a * alpha;
  const auto channel = [a](double v) { return static_cast<std::uint32_t>(std::lround(v * a * 255.0)); };
  return (static_cast<std::uint32_t>(std::lround(a * 255.0)) << 24) | (channel(c.r) << 16) |
         (channel(c.g) << 8) | channel(c.b);
}

}  // namespace

cairo_surface_t* rasterizeConicGradient(const Gradient& gradient, double alpha,
                                        const AffineTransform& userToDevice, const DeviceArea& area) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height);
  const auto inverse = userToDevice.inverted();
  // The image is still fully transparent here, and the caller has to destroy it all the same.
  if (!inverse || gradient.stops().empty()) return image;

  std::array<std::uint32_t, kTableSize + 1> table{};
  for (int i = 0; i <= kTableSize; ++i)
    table[i] = premultipliedPixel(gradient.colorAt(static_cast<double>(i) / kTableSize), alpha);

  const double start = gradient.geometry()[0];
  const double cx = gradient.geometry()[1];
  const double cy = gradient.geometry()[2];
  const double turn = 2.0 * std::numbers::pi;
  auto* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < area.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < area.width; ++x) {
      double ux = area.x + x + 0.5;
      double uy = area.y + y + 0.5;
      inverse->apply(ux, uy);
      double t = (std::atan2(uy - cy, ux - cx) - start) / turn;
      // Wraps the angle into one turn: a quarter turn before the start gives -0.25, which becomes
      // 0.75 and picks entry 1536.
      t -= std::floor(t);
      row[x] = table[static_cast<int>(t * kTableSize + 0.5)];
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

}  // namespace podem
