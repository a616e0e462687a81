// Pixel-by-pixel comparison of two pictures of the same scene (say, the cairo and the GL canvas
// drawing it), with tolerances stated by the caller, and the failure pictures a reviewer needs:
// expected, actual and their difference as PNG files. Header-only so any test can include it.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/surface.h"

namespace podem {

// Pictures match when at most `maxDifferingPixels` pixels have a premultiplied channel further
// than `channel` levels (of 255) from the other picture, and the mean difference over every
// channel of every pixel stays within `meanLevel`.
struct PixelTolerance {
  int channel = 16;
  int maxDifferingPixels = 0;
  double meanLevel = 1.0;
};

struct PixelComparison {
  bool sameSize = true;
  int differingPixels = 0;
  int worstLevel = 0;
  double meanLevel = 0.0;
  bool matches = false;

  std::string describe() const {
    std::ostringstream text;
    if (!sameSize) return "the pictures differ in size";
    text << differingPixels << " pixels beyond tolerance, worst channel difference " << worstLevel
         << ", mean difference " << meanLevel;
    return text.str();
  }
};

// Premultiplied channels of a readPixels block (which hands them out unpremultiplied).
inline int premultipliedChannel(const PixelBlock& block, std::size_t index) {
  const int alpha = block.rgba[index - index % 4 + 3];
  return index % 4 == 3 ? alpha : (block.rgba[index] * alpha + 127) / 255;
}

inline PixelComparison comparePixels(const PixelBlock& expected, const PixelBlock& actual,
                                     const PixelTolerance& tolerance) {
  PixelComparison result;
  if (expected.width != actual.width || expected.height != actual.height) {
    result.sameSize = false;
    return result;
  }
  double total = 0;
  for (std::size_t pixel = 0; pixel < expected.rgba.size(); pixel += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 4; ++c) {
      const int difference =
          std::abs(premultipliedChannel(expected, pixel + c) - premultipliedChannel(actual, pixel + c));
      worst = std::max(worst, difference);
      total += difference;
    }
    result.worstLevel = std::max(result.worstLevel, worst);
    if (worst > tolerance.channel) ++result.differingPixels;
  }
  result.meanLevel = expected.rgba.empty() ? 0.0 : total / static_cast<double>(expected.rgba.size());
  result.matches =
      result.differingPixels <= tolerance.maxDifferingPixels && result.meanLevel <= tolerance.meanLevel;
  return result;
}

// Writes a block as a PNG (straight alpha in, cairo's premultiplied pixels out).
inline void writePng(const PixelBlock& block, const std::filesystem::path& path) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, block.width, block.height);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < block.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < block.width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * block.width + x) * 4;
      const auto channel = [&](int c) {
        return static_cast<std::uint32_t>(premultipliedChannel(block, i + c));
      };
      row[x] = (channel(3) << 24) | (channel(0) << 16) | (channel(1) << 8) | channel(2);
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_surface_write_to_png(image, path.c_str());
  cairo_surface_destroy(image);
}

// The per-channel difference, opaque, brightened four times so faint differences show.
inline PixelBlock differenceOf(const PixelBlock& expected, const PixelBlock& actual) {
  PixelBlock difference{expected.width, expected.height,
                        std::vector<std::uint8_t>(expected.rgba.size(), 255)};
  for (std::size_t pixel = 0; pixel < expected.rgba.size(); pixel += 4) {
    int alphaDifference = std::abs(expected.rgba[pixel + 3] - actual.rgba[pixel + 3]);
    for (std::size_t c = 0; c < 3; ++c) {
      const int d =
          std::abs(premultipliedChannel(expected, pixel + c) - premultipliedChannel(actual, pixel + c));
      difference.rgba[pixel + c] = static_cast<std::uint8_t>(std::min(255, 4 * std::max(d, alphaDifference)));
    }
  }
  return difference;
}

// Writes NAME-expected.png, NAME-actual.png and NAME-difference.png into `folder` and returns a
// line naming them, for a failure message.
inline std::string writeComparisonImages(const std::filesystem::path& folder, const std::string& name,
                                         const PixelBlock& expected, const PixelBlock& actual) {
  std::filesystem::create_directories(folder);
  const auto path = [&](const char* kind) { return folder / (name + "-" + kind + ".png"); };
  writePng(expected, path("expected"));
  writePng(actual, path("actual"));
  if (expected.width == actual.width && expected.height == actual.height)
    writePng(differenceOf(expected, actual), path("difference"));
  return "pictures: " + path("expected").string() + ", " + path("actual").string() + ", " +
         path("difference").string();
}

}  // namespace podem
