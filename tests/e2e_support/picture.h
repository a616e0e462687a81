// Picture: the RGB pixels of a game window grabbed from the X server, or of a PNG the game wrote,
// with the measures the end-to-end tests judge a screen by and wait on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace podem::e2e {

// A share of a window's pixels that only a new screen changes: the game's screens are mostly dark
// sky, so a card of text changes a few per cent, while the drifting sky changes well under one.
inline constexpr double kNewScreen = 0.015;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // The rectangle (x, y, w, h), clipped to the picture.
  Picture crop(int x, int y, int w, int h) const;
  // The mean of red + green + blue over all pixels (0…765).
  double meanBrightness() const;
  // A picture, not a blank: many colours and plenty of non-black pixels.
  bool showsAPicture() const;
  // The share of pixels (0…1) that differ from `other`'s by more than a faint shimmer in some
  // channel; 1 when the sizes differ.
  double changedShare(const Picture& other) const;

  bool writePng(const std::filesystem::path& file) const;
  // An empty picture when the file is no PNG.
  static Picture readPng(const std::filesystem::path& file);
};

}  // namespace podem::e2e
