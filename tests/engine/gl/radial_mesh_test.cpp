/*
 * Checks the triangles that RadialMesh::triangles makes for a radial gradient against colours
 * computed straight from the gradient, with no GL context. The test builds a gradient and a mesh
 * from each MeshCase, then fills the mesh in software at one sample point per pixel, counting how
 * often each pixel is covered and keeping the colour blended from the corners. A second pass
 * compares that colour with expectedAt. Both sides are premultiplied, with the case's alpha
 * applied.
 */
#include "engine/gl/radial_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace podem {
namespace {

struct MeshCase {
  const char* name;
  std::vector<std::pair<double, const char*>> stops;
  double alpha;
  double cx, cy, r0, r1;
  QuadCorners box;
  // Counts triangles, not corners; kAny lifts the limit for cases where only the picture matters.
  std::size_t triangleBudget;
};

// The reference colour comes from the distance to the centre, clamped so that the first stop fills
// everything before r0 and the last everything past r1. It also works when r0 is the larger: from
// 50 to 10, distance 30 gives -20 / -40 = 0.5. The two radii must differ, or the division has no
// meaning.
std::array<double, 4> expectedAt(const Gradient& g, const MeshCase& c, double x, double y) {
  const double t = std::clamp((std::hypot(x - c.cx, y - c.cy) - c.r0) / (c.r1 - c.r0), 0.0, 1.0);
  const CssColor color = g.colorAt(t);
  const double a = color.a * c.alpha;
  return {color.r * a, color.g * a, color.b * a, a};
}

// The corners' colours weighted by where (x, y) lies in the triangle; none when it lies outside.
std::optional<std::array<double, 4>> inside(const ShadedCorner* t, double x, double y) {
  // Twice the signed area. Dividing by it keeps the weights positive inside for either winding,
  // and a flat triangle, where it is zero, covers nothing.
  const double d = (t[1].y - t[2].y) * (t[0].x - t[2].x) + (t[2].x - t[1].x) * (t[0].y - t[2].y);
  if (d == 0) return {};
  const double w0 = ((t[1].y - t[2].y) * (x - t[2].x) + (t[2].x - t[1].x) * (y - t[2].y)) / d;
  const double w1 = ((t[2].y - t[0].y) * (x - t[2].x) + (t[0].x - t[2].x) * (y - t[2].y)) / d;
  const double w2 = 1 - w0 - w1;
  // Points on an edge count as inside, so a sample lying exactly on an edge shared by two
  // triangles would be counted twice.
  if (w0 < 0 || w1 < 0 || w2 < 0) return {};
  std::array<double, 4> color{};
  for (int k = 0; k < 4; ++k) color[k] = w0 * t[0].color[k] + w1 * t[1].color[k] + w2 * t[2].color[k];
  return color;
}

class RadialMeshTest : public testing::TestWithParam<MeshCase> {};

// Every pixel of the box is covered at most once, and where it is covered its colour is the
// gradient's within a level; a pixel left out is one the gradient leaves transparent. Hard stops
// may land on either side of a pixel within a quarter pixel. Wide, gentle gradients (those of a
// sky) take a few hundred triangles at most.
TEST_P(RadialMeshTest, PaintsTheGradientOverTheBoxOnce) {
  const MeshCase& c = GetParam();
  Gradient gradient = Gradient::radial(c.cx, c.cy, c.r0, c.cx, c.cy, c.r1);
  std::vector<double> hardRadii;
  for (std::size_t i = 0; i < c.stops.size(); ++i) {
    gradient.addColorStop(c.stops[i].first, c.stops[i].second);
    // Two neighbouring stops at one offset make a hard edge; its radius is kept so that the
    // comparison can be lenient there. In SteepHardStop it is 8 + 32 * 0.35 = 19.2.
    if (i > 0 && c.stops[i].first == c.stops[i - 1].first)
      hardRadii.push_back(c.r0 + (c.r1 - c.r0) * c.stops[i].first);
  }
  const auto mesh = RadialMesh::triangles(gradient, c.alpha, c.cx, c.cy, c.r0, c.r1, c.box);
  ASSERT_EQ(mesh.size() % 3, 0u);
  EXPECT_LE(mesh.size() / 3, c.triangleBudget);
  // The mesh has to be cut to the box already, as no corner may stick out of it.
  for (const ShadedCorner& corner : mesh) {
    EXPECT_GE(corner.x, c.box.x0);
    EXPECT_LE(corner.x, c.box.x1);
    EXPECT_GE(corner.y, c.box.y0);
    EXPECT_LE(corner.y, c.box.y1);
  }
  // Each triangle marks the pixels whose sample point it holds: a point near the pixel centre,
  // off the diagonals through centres that cells may share edges along.
  const int x0 = static_cast<int>(std::ceil(c.box.x0)), y0 = static_cast<int>(std::ceil(c.box.y0));
  // Only whole pixels within the box are sampled, hence ceil at the near side and floor at the far
  // side.
  const int width = static_cast<int>(std::floor(c.box.x1)) - x0;
  const int height = static_cast<int>(std::floor(c.box.y1)) - y0;
  const auto sampleX = [&](int i) { return x0 + i + 0.4991; };
  const auto sampleY = [&](int j) { return y0 + j + 0.5013; };
  std::vector<int> covers(static_cast<std::size_t>(width) * height);
  // Starts as transparent black, so a pixel that no triangle covers passes only where the gradient
  // itself is within a level of transparent.
  std::vector<std::array<double, 4>> colors(covers.size());
  for (std::size_t i = 0; i < mesh.size(); i += 3) {
    const auto [lo, hi] = std::minmax({mesh[i].x, mesh[i + 1].x, mesh[i + 2].x});
    const auto [top, bottom] = std::minmax({mesh[i].y, mesh[i + 1].y, mesh[i + 2].y});
    // The search range is a pixel wider at the near side, because sample points sit inside their
    // pixels and the cast drops the fraction; inside() makes the actual decision.
    for (int j = std::max(0, static_cast<int>(top) - y0 - 1);
         j < std::min(height, static_cast<int>(bottom) - y0 + 1); ++j)
      for (int k = std::max(0, static_cast<int>(lo) - x0 - 1);
           k < std::min(width, static_cast<int>(hi) - x0 + 1); ++k)
        if (const auto color = inside(&mesh[i], sampleX(k), sampleY(j))) {
          ++covers[j * width + k];
          colors[j * width + k] = *color;
        }
  }
  int wrong = 0;
  for (int j = 0; j < height; ++j) {
    for (int k = 0; k < width; ++k) {
      const double x = sampleX(k), y = sampleY(j);
      const double distance = std::hypot(x - c.cx, y - c.cy);
      const bool nearHardStop = std::any_of(hardRadii.begin(), hardRadii.end(),
                                            [&](double r) { return std::abs(distance - r) < 0.25; });
      const std::array<double, 4> expected = expectedAt(gradient, c, x, y);
      const std::array<double, 4>& actual = colors[j * width + k];
      double error = 0;
      for (int n = 0; n < 4; ++n) error = std::max(error, std::abs(actual[n] - expected[n]));
      const bool once = covers[j * width + k] <= 1;
      // A colour error is forgiven near a hard stop, but double covering is not. The increment
      // runs for every wrong point while only the first five are reported, so the total checked
      // below stays complete.
      if ((!once || (error > 1.0 / 255 && !nearHardStop)) && ++wrong <= 5)
        ADD_FAILURE() << "point " << x << ", " << y << ": covered " << covers[j * width + k]
                      << " times, off by " << error * 255 << " levels";
    }
  }
  EXPECT_EQ(wrong, 0);
}

const std::vector<std::pair<double, const char*>> kVignette{
    {0, "rgba(20, 31, 58, 0.36)"}, {0.48, "rgba(10, 15, 30, 0.12)"}, {1, "rgba(3, 5, 12, 0.48)"}};
const std::vector<std::pair<double, const char*>> kNebula{
    {0, "rgba(224, 150, 84, 1)"}, {0.55, "rgba(150, 96, 52, 0.38)"}, {1, "rgba(0, 0, 0, 0)"}};
// The repeated offset 0.35 switches colour at once, from translucent blue to opaque yellow.
const std::vector<std::pair<double, const char*>> kHard{
    {0, "#ff2050"}, {0.35, "rgba(40, 200, 255, 0.8)"}, {0.35, "#ffe030"}, {1, "rgba(20, 10, 90, 0)"}};
constexpr std::size_t kAny = SIZE_MAX;

// The cases vary what shapes the mesh: radii in either order, a centre outside the box, steep and
// gentle colour changes. In BoxWithinTheInnerCircle the farthest corner is about 85 from the
// centre, well short of r0 = 500, so the whole box has the first stop's colour and 16 triangles
// must do.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadialMeshTest,
    testing::Values(
        MeshCase{"WideOpaqueBeyondTheBox", kVignette, 1, 729, 540, 86.4, 1049.8, {0, 0, 1458, 1080}, 400},
        MeshCase{"WideFading", kNebula, 0.25, 1210.1, 799.3, 0, 845.6, {0, 0, 1458, 1080}, 400},
        MeshCase{"SteepHardStop", kHard, 1, 48, 48, 8, 40, {1, 1, 95, 95}, kAny},
        MeshCase{"SteepInnerCircleLarger", kNebula, 1, 60.7, 50.2, 50, 10, {0, 0, 120, 100}, kAny},
        MeshCase{"CentreOutsideTheBox", kVignette, 0.5, -30.5, 40.3, 5, 120, {2, 3, 100, 80}, kAny},
        MeshCase{"BoxWithinTheInnerCircle", kNebula, 1, 0, 0, 500, 600, {10, 10, 60, 60}, 16}),
    [](const testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace podem
