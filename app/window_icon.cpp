/*
 * Tries PNG files in the given order until one becomes the window's icon, converting cairo's
 * pixels into an SDL surface on the way.
 */
#include "app/window_icon.h"

#include <cairo.h>

namespace podem {

namespace {

// Cairo decodes the PNG to premultiplied ARGB32; SDL wants straight alpha.
bool applyPng(SDL_Window* window, const std::filesystem::path& path) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  // Cairo reports a failed load through an error surface rather than null, and that surface is
  // released like a good one.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return false;
  }
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon) {
    const unsigned char* source = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y) {
      const auto* in = reinterpret_cast<const Uint32*>(source + y * stride);
      // Source and target each have their own row length in bytes, so both rows are located
      // separately.
      auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
      for (int x = 0; x < width; ++x) {
        const Uint32 p = in[x];
        const Uint32 alpha = p >> 24;
        // Undoes the premultiplication: a stored 100 at alpha 128 becomes 100 * 255 / 128 = 199.
        // Alpha 0 yields 0, which also avoids dividing by zero.
        auto straight = [&](int shift) { return alpha ? ((p >> shift) & 0xFF) * 255 / alpha : 0; };
        out[x] = (alpha << 24) | (straight(16) << 16) | (straight(8) << 8) | straight(0);
      }
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  cairo_surface_destroy(image);
  return icon != nullptr;
}

}  // namespace

void WindowIcon::apply(SDL_Window* window, const std::vector<std::filesystem::path>& icons) {
  for (const auto& path : icons) {
    if (applyPng(window, path)) return;
  }
}

}  // namespace podem
