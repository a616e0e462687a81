/*
 * Hands a captured frame's pixels to cairo, which writes them out as a PNG.
 */
#include "app/screenshot_writer.h"

#include <cairo.h>

namespace podem {

bool ScreenshotWriter::writePng(const CapturedFrame& frame, const std::filesystem::path& path) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  // Captured pixels are opaque 0xAARRGGBB words, which is cairo's ARGB32 layout.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(frame.pixels.data()));
  // The surface borrows the frame's pixels instead of copying them, with rows packed at four bytes
  // a pixel, so the frame must outlive it.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, frame.width,
                                                                 frame.height, frame.width * 4);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace podem
