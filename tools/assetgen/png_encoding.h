// pngBytes: a cairo surface as PNG file bytes in memory, for the icon files and for the icon
// containers that carry PNG images inside them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/cairo/cairo_surface.h"

namespace podem::assetgen {

// Throws std::runtime_error when cairo cannot encode the surface.
std::vector<std::uint8_t> pngBytes(CairoSurface& surface);

}  // namespace podem::assetgen
