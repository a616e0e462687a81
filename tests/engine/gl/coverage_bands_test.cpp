// The edge spans and interior boxes of a shape: the coverage a pixel gets from its span's edges and
// the winding left of it (or from lying inside) must equal walking every edge of its row, for
// shapes with fractional sides, level edges mid-band, holes, self-overlap and parts clipped away.
#include "engine/gl/coverage_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace podem {
namespace {

using Texel = CoverageBands::Texel;

// The coverage shader's area of one edge over the pixel at (px, py), signed by direction.
double edgeArea(const Texel& e, double px, double py) {
  const bool down = e[1] < e[3];
  const double ax = down ? e[0] : e[2], ay = down ? e[1] : e[3];
  const double bx = down ? e[2] : e[0], by = down ? e[3] : e[1];
  const double y0 = std::max(ay, py), y1 = std::min(by, py + 1);
  const double h = y1 - y0;
  if (h <= 0) return 0;
  const double k = (bx - ax) / (by - ay);
  const double u0 = ax + (y0 - ay) * k - px, u1 = ax + (y1 - ay) * k - px;
  double average;
  if (std::abs(u1 - u0) < 1e-9) {
    average = std::clamp(1 - 0.5 * (u0 + u1), 0.0, 1.0);
  } else {
    const double c0 = std::clamp(u0, 0.0, 1.0), c1 = std::clamp(u1, 0.0, 1.0);
    average =
        ((std::min(u1, 0.0) + c1 - 0.5 * c1 * c1) - (std::min(u0, 0.0) + c0 - 0.5 * c0 * c0)) / (u1 - u0);
  }
  return down ? h * average : -h * average;
}

// Coverage from walking every edge of the shape.
double everyEdge(const std::vector<Polygon>& polygons, int px, int py) {
  double sum = 0;
  for (const Polygon& polygon : polygons)
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const PathPoint& a = polygon[i];
      const PathPoint& b = polygon[(i + 1) % polygon.size()];
      if (a.y != b.y) sum += edgeArea({float(a.x), float(a.y), float(b.x), float(b.y)}, px, py);
    }
  return std::min(std::abs(sum), 1.0);
}

bool inside(const PixelBox& box, int x, int y) {
  return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
}

void expectSameCoverage(const std::vector<Polygon>& polygons, const PixelBox& clip) {
  CoverageBands bands;
  std::vector<Texel> texels;
  const ShapeCoverage& shape = bands.add(polygons, clip, texels);
  for (int y = clip.y0; y < clip.y1; ++y) {
    for (int x = clip.x0; x < clip.x1; ++x) {
      int pieces = 0;
      double cover = 0;
      for (const EdgeSpan& span : shape.edgeSpans) {
        if (!inside(span.box, x, y)) continue;
        ++pieces;
        double sum = span.winding;
        for (int i = span.first; i < span.first + span.count; ++i) sum += edgeArea(texels[i], x, y);
        cover = std::min(std::abs(sum), 1.0);
      }
      for (const PixelBox& box : shape.interiors) {
        if (!inside(box, x, y)) continue;
        ++pieces;
        cover = 1;
      }
      ASSERT_LE(pieces, 1) << "pixel " << x << "," << y << " drawn twice";
      ASSERT_NEAR(cover, everyEdge(polygons, x, y), 1e-5) << "pixel " << x << "," << y;
    }
  }
}

TEST(CoverageBandsTest, SpansAndInteriorsCoverLikeEveryEdge) {
  const std::vector<std::vector<Polygon>> shapes = {
      // a box with fractional sides, partly left of the clip
      {{{-5.5, 2.25}, {30.5, 2.25}, {30.5, 29.75}, {-5.5, 29.75}}},
      // a staircase: level edges in the middle of bands join the spans at their ends
      {{{3.5, 1.5}, {20.2, 1.5}, {20.2, 9.6}, {33.7, 9.6}, {33.7, 37.3}, {3.5, 37.3}}},
      // a ring: a hole wound the other way
      {{{2, 2}, {38, 3}, {37, 38}, {3, 37}}, {{12.3, 12.3}, {12.1, 27.7}, {27.6, 27.9}, {27.9, 12.2}}},
      // a pentagram, whose middle is wound twice, with a level edge a hair off level in doubles
      {{{20, 1}, {31.8, 37.2}, {1.0, 14.8}, {39.0, 14.8 + 1e-12}, {8.2, 37.2}}},
      // two overlapping triangles and a sliver
      {{{0.5, 0.5}, {25, 39}, {10, 39}}, {{39, 3}, {5, 20}, {39, 30}}, {{18, 0}, {18.4, 40}, {18.3, 40}}},
  };
  for (const auto& shape : shapes) expectSameCoverage(shape, {0, 0, 40, 40});
}

TEST(CoverageBandsTest, TallShapesAreCutIntoAtMostSixtyFourBands) {
  CoverageBands bands;
  std::vector<Texel> texels;
  const ShapeCoverage& shape = bands.add({{{0, 0}, {10, 0}, {5, 5000}}}, {0, 0, 100, 8000}, texels);
  std::vector<int> bandTops;
  for (const EdgeSpan& span : shape.edgeSpans) bandTops.push_back(span.box.y0);
  bandTops.erase(std::unique(bandTops.begin(), bandTops.end()), bandTops.end());
  EXPECT_LE(bandTops.size(), 64u);
  EXPECT_EQ(shape.edgeSpans.back().box.y1, 5000);
}

TEST(CoverageBandsTest, ShapeOutsideTheClipIsEmpty) {
  CoverageBands bands;
  std::vector<Texel> texels;
  EXPECT_TRUE(bands.add({{{50, 50}, {60, 50}, {55, 60}}}, {0, 0, 20, 20}, texels).empty());
  EXPECT_TRUE(bands.add({{{1, 1}, {9, 1}}}, {0, 0, 20, 20}, texels).empty());  // level edges only
}

}  // namespace
}  // namespace podem
