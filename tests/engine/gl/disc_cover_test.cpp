/*
 * Checks the triangles that stand in for a disc clipped to a box, by testing pixel centres against
 * them. Each case is covered twice over: no centre within the circle may be missed, and the
 * covered centres may exceed the circle only by what a polygon drawn around it adds. The cases
 * place the disc inside, across, around and outside its box.
 */
#include "engine/gl/disc_cover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace podem {
namespace {

struct CoverCase {
  const char* name;
  double cx, cy, radius;
  QuadCorners box;
};

// Twice the signed area of the triangle a, b, (x, y); its sign tells on which side of the line
// from a to b the point lies.
double cross(const std::array<float, 2>& a, const std::array<float, 2>& b, double x, double y) {
  return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
}

// The vertices come as separate triangles, three at a time. Either winding is accepted, and a zero
// counts as inside, so a centre on an edge shared by two triangles is not lost.
bool covered(const std::vector<std::array<float, 2>>& fan, double x, double y) {
  for (std::size_t i = 0; i + 2 < fan.size(); i += 3) {
    const double d0 = cross(fan[i], fan[i + 1], x, y), d1 = cross(fan[i + 1], fan[i + 2], x, y),
                 d2 = cross(fan[i + 2], fan[i], x, y);
    if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
  }
  return false;
}

class DiscCoverTest : public testing::TestWithParam<CoverCase> {};

// Every pixel centre of the box within the circle is covered, and what is covered lies in the box
// and hardly beyond the circle: no more than the circumscribing polygon adds.
TEST_P(DiscCoverTest, CoversTheDiscWithinTheBoxAndLittleElse) {
  const CoverCase& c = GetParam();
  const auto fan = DiscCover::triangles(c.cx, c.cy, c.radius, c.box);
  ASSERT_EQ(fan.size() % 3, 0u);
  for (const auto& [x, y] : fan) {
    EXPECT_GE(x, c.box.x0 - 1e-3);
    EXPECT_LE(x, c.box.x1 + 1e-3);
    EXPECT_GE(y, c.box.y0 - 1e-3);
    EXPECT_LE(y, c.box.y1 + 1e-3);
  }
  // Distance to the corners of a regular polygon whose sides touch the circle, the furthest point
  // from the centre that the triangles may reach.
  const double reach = c.radius / std::cos(std::numbers::pi / DiscCover::kSides);
  int inside = 0, covers = 0;
  for (double y = std::floor(c.box.y0) + 0.5; y < c.box.y1; ++y) {
    for (double x = std::floor(c.box.x0) + 0.5; x < c.box.x1; ++x) {
      // With a fractional left side the first centre can fall outside the box: x0 = 5.7 starts at
      // 5.5.
      if (x < c.box.x0) continue;
      const double distance = std::hypot(x - c.cx, y - c.cy);
      const bool hit = covered(fan, x, y);
      if (distance <= c.radius) {
        ++inside;
        EXPECT_TRUE(hit) << "pixel centre " << x << ", " << y << " within the circle is left out";
      }
      if (hit) {
        ++covers;
        EXPECT_LE(distance, reach + 1e-3) << "pixel centre " << x << ", " << y << " is covered";
      }
    }
  }
  // No triangles exactly when no pixel centre needs them, as for the disc that misses its box.
  EXPECT_EQ(inside == 0, fan.empty());
  // The middle term is about the area of the ring between the circle and the polygon's corners;
  // the 2 % and the 8 pixels allow for counting whole pixels, which matters most for the tiny
  // disc.
  EXPECT_LE(covers, inside * 1.02 + 2 * std::numbers::pi * c.radius * (reach - c.radius) + 8);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiscCoverTest,
                         testing::Values(CoverCase{"DiscWithinTheBox", 50.3, 48.7, 30.2, {0, 0, 100, 100}},
                                         CoverCase{"BoxWithinTheDisc", 50, 50, 200, {10, 20, 90, 70}},
                                         CoverCase{"DiscOverACorner", 0, 0, 60.5, {0, 0, 100, 80}},
                                         CoverCase{"DiscAcrossAnEdge", 120, 40, 45, {0, 0, 140, 90}},
                                         CoverCase{"DiscMissingTheBox", -50, -50, 30, {0, 0, 100, 100}},
                                         CoverCase{"TinyDisc", 20.5, 20.5, 1.5, {0, 0, 40, 40}}),
                         [](const testing::TestParamInfo<CoverCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace podem
