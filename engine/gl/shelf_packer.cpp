/*
 * Each item goes on the first shelf that suits it, left to right, with a spare pixel to its right
 * and below; failing that, a new shelf opens under the last.
 */
#include "engine/gl/shelf_packer.h"

namespace podem {

std::optional<PixelBox> ShelfPacker::allocate(int width, int height) {
  const int w = width + 1;
  const int h = height + 1;
  if (width <= 0 || height <= 0 || w > width_ || h > height_) return std::nullopt;
  for (Shelf& shelf : shelves_) {
    // An item with h = 20 takes shelves 20 to 38 high, so low items do not use up tall shelves.
    if (h <= shelf.height && shelf.height <= h + h / 2 + 8 && shelf.x + w <= width_) {
      const PixelBox box{shelf.x, shelf.y, shelf.x + width, shelf.y + height};
      shelf.x += w;
      return box;
    }
  }
  if (top_ + h > height_) return std::nullopt;
  shelves_.push_back({top_, h, w});
  top_ += h;
  return PixelBox{0, shelves_.back().y, width, shelves_.back().y + height};
}

void ShelfPacker::reset() {
  top_ = 0;
  shelves_.clear();
}

}  // namespace podem
