// The edge-band tables: clipped boxes, bounded band counts, and edges in left-to-right order.
#include "engine/gl/coverage_bands.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(CoverageBandsTest, BoxIsTheShapesPixelsClippedToTheSurface) {
  CoverageBands bands;
  std::vector<CoverageBands::Texel> texels;
  const BandTable table =
      bands.add({{{-5.5, 2.25}, {30.5, 2.25}, {30.5, 9.75}, {-5.5, 9.75}}}, {0, 0, 20, 20}, texels);
  EXPECT_EQ(table.box.x0, 0);
  EXPECT_EQ(table.box.y0, 2);
  EXPECT_EQ(table.box.x1, 20);
  EXPECT_EQ(table.box.y1, 10);
  EXPECT_EQ(table.first, 0);
  ASSERT_GE(table.count, 1);
  // Each band lists the two vertical edges, left first; the level ones are left out.
  const auto& entry = texels[table.first];
  ASSERT_EQ(entry[1], 2.0f);
  EXPECT_LT(texels[static_cast<int>(entry[0])][0], texels[static_cast<int>(entry[0]) + 1][0]);
}

TEST(CoverageBandsTest, TallShapesGetAtMostSixtyFourBands) {
  CoverageBands bands;
  std::vector<CoverageBands::Texel> texels;
  const BandTable table = bands.add({{{0, 0}, {10, 0}, {5, 5000}}}, {0, 0, 100, 8000}, texels);
  EXPECT_LE(table.count, 64);
  EXPECT_GE(table.count * table.height, 5000);
}

TEST(CoverageBandsTest, ShapeOutsideTheClipHasAnEmptyBox) {
  CoverageBands bands;
  std::vector<CoverageBands::Texel> texels;
  EXPECT_TRUE(bands.add({{{50, 50}, {60, 50}, {55, 60}}}, {0, 0, 20, 20}, texels).box.empty());
  EXPECT_TRUE(bands.add({{{1, 1}, {9, 1}}}, {0, 0, 20, 20}, texels).box.empty());  // level edges only
}

}  // namespace
}  // namespace podem
