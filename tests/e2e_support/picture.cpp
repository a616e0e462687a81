#include "tests/e2e_support/picture.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace podem::e2e {

namespace {

constexpr int kShimmer = 48;  // channel steps a twinkle or a slow colour swing stays under

int channel(std::uint32_t rgb, int shift) {
  return static_cast<int>((rgb >> shift) & 0xFF);
}

}  // namespace

Picture Picture::crop(int x, int y, int w, int h) const {
  const int left = std::clamp(x, 0, width);
  const int top = std::clamp(y, 0, height);
  const int right = std::clamp(x + w, left, width);
  const int bottom = std::clamp(y + h, top, height);
  Picture part{right - left, bottom - top, {}};
  for (int row = top; row < bottom; ++row) {
    const auto start = pixels.begin() + static_cast<std::ptrdiff_t>(row) * width;
    part.pixels.insert(part.pixels.end(), start + left, start + right);
  }
  return part;
}

double Picture::meanBrightness() const {
  if (pixels.empty()) return 0;
  double sum = 0;
  for (std::uint32_t p : pixels) sum += channel(p, 16) + channel(p, 8) + channel(p, 0);
  return sum / static_cast<double>(pixels.size());
}

bool Picture::showsAPicture() const {
  std::unordered_set<std::uint32_t> colours;
  std::size_t lit = 0;
  for (std::uint32_t p : pixels) {
    colours.insert(p);
    lit += p > 0x202020u ? 1 : 0;
  }
  return colours.size() > 100 && lit * 20 > pixels.size();
}

double Picture::changedShare(const Picture& other) const {
  if (width != other.width || height != other.height || pixels.empty()) return 1;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    for (int shift : {16, 8, 0}) {
      if (std::abs(channel(pixels[i], shift) - channel(other.pixels[i], shift)) > kShimmer) {
        ++changed;
        break;
      }
    }
  }
  return static_cast<double>(changed) / static_cast<double>(pixels.size());
}

bool Picture::writePng(const std::filesystem::path& file) const {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride));
  }
  cairo_surface_mark_dirty(surface);
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

Picture Picture::readPng(const std::filesystem::path& file) {
  Picture picture;
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    picture.width = cairo_image_surface_get_width(image);
    picture.height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < picture.height; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(row[x] & 0xFFFFFFu);
    }
  }
  cairo_surface_destroy(image);
  return picture;
}

}  // namespace podem::e2e
