// The context transform: composition order and inversion.
#include "engine/affine_transform.h"

#include <gtest/gtest.h>

#include <numbers>

namespace podem {
namespace {

TEST(AffineTransformTest, LaterOperationsApplyFirstToPoints) {
  // translate then rotate a quarter turn: the point is rotated, then moved.
  const auto t = AffineTransform{}.translated(10, 20).rotated(std::numbers::pi / 2).scaled(2, 1);
  double x = 1, y = 0;
  t.apply(x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 22, 1e-12);
}

TEST(AffineTransformTest, InvertsAndRefusesFlatMatrices) {
  const AffineTransform t{2, 1, -1, 3, 5, -7};
  const auto inverse = t.inverted();
  ASSERT_TRUE(inverse.has_value());
  double x = 4, y = -2;
  t.apply(x, y);
  inverse->apply(x, y);
  EXPECT_NEAR(x, 4, 1e-12);
  EXPECT_NEAR(y, -2, 1e-12);
  EXPECT_FALSE(AffineTransform{}.scaled(0, 1).inverted().has_value());
  EXPECT_FALSE((AffineTransform{1, 2, 2, 4, 0, 0}).isInvertible());
}

}  // namespace
}  // namespace podem
