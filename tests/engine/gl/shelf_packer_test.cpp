// Atlas packing: rectangles that fit are placed apart; the rest is refused until a reset.
#include "engine/gl/shelf_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

bool overlap(const PixelBox& a, const PixelBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST(ShelfPackerTest, PlacesRectanglesApartUntilFullThenAgainAfterReset) {
  ShelfPacker packer(64, 64);
  std::vector<PixelBox> placed;
  while (const auto box = packer.allocate(15, 10)) placed.push_back(*box);
  EXPECT_EQ(placed.size(), 4u * 5u);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_LE(placed[i].x1, 64);
    EXPECT_LE(placed[i].y1, 64);
    for (std::size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(overlap(placed[i], placed[j]));
  }
  packer.reset();
  EXPECT_TRUE(packer.allocate(15, 10));
  EXPECT_FALSE(packer.allocate(65, 1));
  EXPECT_FALSE(packer.allocate(0, 5));
}

}  // namespace
}  // namespace podem
