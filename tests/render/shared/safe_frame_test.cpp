/*
 * Checks how the safe frame is cut out of a surface: insets are multiplied by the scale, then
 * taken off the surface size. Each case feeds one computeSafeFrame call, whose four results are
 * compared on their own.
 */
#include "render/shared/safe_frame.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

struct SafeCase {
  double width;
  double height;
  double scale;
  SafeInsets insets;
  SafeFrame expected;
};

class SafeFrameCases : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SafeFrameCases, InsetsInSurfacePixels) {
  const auto& c = GetParam();
  const SafeFrame f = computeSafeFrame(c.width, c.height, c.scale, c.insets);
  EXPECT_NEAR(f.x, c.expected.x, 1e-9);
  EXPECT_NEAR(f.y, c.expected.y, 1e-9);
  EXPECT_NEAR(f.width, c.expected.width, 1e-9);
  EXPECT_NEAR(f.height, c.expected.height, 1e-9);
}

// Insets run top, right, bottom, left. At scale 2, {44, 10, 34, 5} gives x = 5 * 2 = 10, y = 44 *
// 2 = 88, width 1240 - 30 = 1210 and height 1840 - 156 = 1684. Negative insets count as zero.
INSTANTIATE_TEST_SUITE_P(Insets, SafeFrameCases,
                         ::testing::Values(SafeCase{620, 920, 1, {}, {0, 0, 620, 920}},
                                           SafeCase{620, 920, 1, {44, 0, 34, 0}, {0, 44, 620, 842}},
                                           SafeCase{1240, 1840, 2, {44, 10, 34, 5}, {10, 88, 1210, 1684}},
                                           SafeCase{620, 920, 1, {-20, -5, 0, 0}, {0, 0, 620, 920}},
                                           // 600 + 300 exceed two thirds of 900: shrunk to 400 + 200.
                                           SafeCase{620, 900, 1, {600, 0, 300, 0}, {0, 400, 620, 300}},
                                           SafeCase{300, 900, 1, {0, 300, 0, 300}, {100, 0, 100, 900}}));

}  // namespace
}  // namespace podem
