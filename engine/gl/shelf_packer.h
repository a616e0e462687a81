// ShelfPacker: places rectangles in a fixed-size atlas, row by row on shelves as tall as their
// tallest item. GlResources packs glyph-run bitmaps and shadow masks with it; when nothing more
// fits the caller flushes its drawing and resets the packer.
#pragma once

#include <optional>
#include <vector>

#include "engine/gl/coverage_bands.h"

namespace podem {

class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : width_(width), height_(height) {}

  // A free rectangle of the size, a pixel apart from its neighbours; nothing when it does not fit.
  std::optional<PixelBox> allocate(int width, int height);
  void reset();
  // The rows in use so far.
  int usedHeight() const { return top_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  int width_;
  int height_;
  int top_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace podem
