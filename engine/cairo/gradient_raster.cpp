/*
 * Rasterises conic and concentric radial gradients through a table of premultiplied colours.
 * rasterizesGradient tells which gradients qualify, and rasterizeGradient builds the table,
 * chooses an offset function for the kind and passes both to fill, which walks the pixels. The
 * image comes from the caller's scratch, except that a request which can't be drawn gets a new
 * blank one.
 */
#include "engine/cairo/gradient_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace podem {
namespace {

// Offsets are rounded to steps of 1/2048; the table's extra entry is for offset 1 itself.
constexpr int kTableSize = 2048;
using ColorTable = std::array<std::uint32_t, kTableSize + 1>;

std::uint32_t premultipliedPixel(const CssColor& c, double alpha) {
  // ARGB32 stores premultiplied colour, so the channels are scaled by the combined alpha too: full
  // red at 0.5 stores 128 in both the alpha and red bytes.
  const double a = c.a * alpha;
  const auto channel = [a](double v) { return static_cast<std::uint32_t>(std::lround(v * a * 255.0)); };
  return (static_cast<std::uint32_t>(std::lround(a * 255.0)) << 24) | (channel(c.r) << 16) |
         (channel(c.g) << 8) | channel(c.b);
}

ColorTable colorTable(const Gradient& gradient, double alpha) {
  ColorTable table{};
  for (int i = 0; i <= kTableSize; ++i)
    table[i] = premultipliedPixel(gradient.colorAt(static_cast<double>(i) / kTableSize), alpha);
  return table;
}

// Fills the image from `offsetAt(ux, uy)`, the gradient offset (any real; held to 0…1 here) of
// a point in user space, walking the pixel centres through the inverse transform.
template <typename OffsetAt>
void fill(cairo_surface_t* image, const ColorTable& table, const AffineTransform& deviceToUser,
          const DeviceArea& area, OffsetAt offsetAt) {
  auto* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < area.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    double ux = area.x + 0.5;
    double uy = area.y + y + 0.5;
    deviceToUser.apply(ux, uy);
    for (int x = 0; x < area.width; ++x) {
      // Keeps the table index in range; a point inside the smaller circle, for instance, can have
      // a negative offset.
      const double t = std::clamp(offsetAt(ux, uy), 0.0, 1.0);
      row[x] = table[static_cast<int>(t * kTableSize + 0.5)];
      // One device pixel to the right moves the user-space point by the constant step (a, b), so
      // only the first pixel of a row needs the full transform.
      ux += deviceToUser.a;
      uy += deviceToUser.b;
    }
  }
  // Cairo has to be told about pixels written directly to memory before it uses the surface again.
  cairo_surface_mark_dirty(image);
}

}  // namespace

bool rasterizesGradient(const Gradient& gradient) {
  return gradient.kind() == Gradient::Kind::Conic || gradient.concentric();
}

cairo_surface_t* rasterizeGradient(const Gradient& gradient, double alpha, const AffineTransform& userToDevice,
                                   const DeviceArea& area, GradientScratch& scratch) {
  const auto inverse = userToDevice.inverted();
  if (!inverse || gradient.stops().empty() || !rasterizesGradient(gradient)) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height);
  }
  // fill overwrites the whole area, so pixels left from an earlier gradient don't show through
  // there.
  cairo_surface_t* image = scratch.image(area.width, area.height);
  const ColorTable table = colorTable(gradient, alpha);
  const auto& g = gradient.geometry();
  if (gradient.kind() == Gradient::Kind::Conic) {
    const double start = g[0], cx = g[1], cy = g[2];
    const double turn = 2.0 * std::numbers::pi;
    fill(image, table, *inverse, area, [=](double ux, double uy) {
      const double t = (std::atan2(uy - cy, ux - cx) - start) / turn;
      // Wrapping here keeps the clamp in fill from flattening angles before the start to the first
      // colour.
      return t - std::floor(t);
    });
  } else {
    // Concentric circles: the point's distance from the centre picks the circle.
    const double cx = g[0], cy = g[1], r0 = g[2];
    // Radii 10 and 30 put a point at distance 20 at (20 - 10) / 20 = 0.5. With the radii swapped
    // the scale is negative, and the result is still 0.5.
    const double scale = 1.0 / (g[5] - r0);
    fill(image, table, *inverse, area, [=](double ux, double uy) {
      const double dx = ux - cx;
      const double dy = uy - cy;
      return (std::sqrt(dx * dx + dy * dy) - r0) * scale;  // not hypot: several times slower
    });
  }
  return image;
}

}  // namespace podem
