/*
 * Has cairo write the PNG piece by piece to append(), which collects the pieces in the vector that
 * pngBytes() passes as the closure and returns once cairo reports success.
 */
#include "tools/assetgen/png_encoding.h"

#include <stdexcept>

namespace podem::assetgen {
namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> pngBytes(CairoSurface& surface) {
  surface.pixels();  // lands any pending drawing
  std::vector<std::uint8_t> bytes;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface.cairoSurface(), append, &bytes);
  // Bytes gathered before a failure are dropped with the exception.
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cannot encode PNG: ") + cairo_status_to_string(status));
  return bytes;
}

}  // namespace podem::assetgen
