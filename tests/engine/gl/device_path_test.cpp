// The device-space path: transformed points, flattening within tolerance, and the circle arcs it
// remembers for the analytic shaders.
#include "engine/gl/device_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace podem {
namespace {

constexpr double kPi = std::numbers::pi;

// Rotation with an equal scale on both axes keeps a circle a circle, so the arc survives in device
// space: radius 50 * 2 = 100, centre moved to (10, 20), start angle 0 turned to 0.3.
TEST(DevicePathTest, CircleUnderASimilarityIsRememberedAndFlattenedWithinTolerance) {
  DevicePath path;
  const AffineTransform t = AffineTransform{}.translated(10, 20).rotated(0.3).scaled(2, 2);
  path.ellipse(t, 0, 0, 50, 50, 0, 0, 2 * kPi);
  const auto arc = path.onlyArc();
  ASSERT_TRUE(arc);
  EXPECT_NEAR(arc->cx, 10, 1e-9);
  EXPECT_NEAR(arc->cy, 20, 1e-9);
  EXPECT_NEAR(arc->radius, 100, 1e-9);
  EXPECT_NEAR(arc->start, 0.3, 1e-9);
  const auto& points = path.subPaths()[0].points;
  ASSERT_GT(points.size(), 20u);
  // A chord strays furthest from its circle at its midpoint, so measuring there bounds the error
  // of the whole flattened piece.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const double mx = (points[i].x + points[i + 1].x) / 2 - 10, my = (points[i].y + points[i + 1].y) / 2 - 20;
    EXPECT_LE(100 - std::hypot(mx, my), DevicePath::kTolerance + 1e-9);
  }
}

// Three ways to lose the arc: a further point, a scale that differs per axis and so makes an
// ellipse, and a close, which adds the chord to the outline.
TEST(DevicePathTest, ArcIsForgottenOnceTheSubPathGrowsOrIsStretched) {
  DevicePath path;
  path.ellipse(AffineTransform{}, 0, 0, 5, 5, 0, 0, 1);
  path.lineTo({0, 0});
  EXPECT_FALSE(path.onlyArc());
  DevicePath stretched;
  stretched.ellipse(AffineTransform{}.scaled(2, 1), 0, 0, 5, 5, 0, 0, 1);
  EXPECT_FALSE(stretched.onlyArc());
  DevicePath chord;
  chord.ellipse(AffineTransform{}, 0, 0, 5, 5, 0, 0, 1);
  chord.close();
  EXPECT_FALSE(chord.onlyArc());
}

// The arc runs from (10 + 5, 0) to (10 - 5, 0), and the earlier point stays as the first one.
TEST(DevicePathTest, ArcJoinsTheCurrentPointWithALine) {
  DevicePath path;
  path.moveTo({0, 0});
  path.ellipse(AffineTransform{}, 10, 0, 5, 5, 0, 0, kPi);
  const auto& points = path.subPaths()[0].points;
  EXPECT_EQ(points[0], (PathPoint{0, 0}));
  EXPECT_NEAR(points[1].x, 15, 1e-9);
  EXPECT_NEAR(points.back().x, 5, 1e-9);
}

TEST(DevicePathTest, LineAfterCloseStartsAtTheClosedSubPathsStart) {
  DevicePath path;
  path.moveTo({1, 1});
  path.lineTo({5, 1});
  path.lineTo({5, 5});
  path.close();
  path.lineTo({9, 9});
  ASSERT_EQ(path.subPaths().size(), 2u);
  EXPECT_EQ(path.subPaths()[1].points[0], (PathPoint{1, 1}));
}

}  // namespace
}  // namespace podem
