// Gradient values: stop order and colour lookup.
#include "engine/gradient.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace podem {
namespace {

// Stops go in as 1, 0.5, 0, 0.5 and must come out as 0, 0.5 red, 0.5 green, 1. The order of the
// tied pair matters, since it decides which colour lies on which side of the hard edge.
TEST(GradientTest, KeepsStopsInOffsetOrderWithTiesInInsertionOrder) {
  auto gradient = Gradient::linear(0, 0, 10, 0);
  gradient.addColorStop(1, "#0000ff");
  gradient.addColorStop(0.5, "#ff0000");
  gradient.addColorStop(0, "#000000");
  gradient.addColorStop(0.5, "#00ff00");
  ASSERT_EQ(gradient.stops().size(), 4u);
  EXPECT_EQ(gradient.stops()[1].color, (CssColor{1, 0, 0, 1}));
  EXPECT_EQ(gradient.stops()[2].color, (CssColor{0, 1, 0, 1}));
  EXPECT_EQ(gradient.stops()[3].offset, 1.0);
}

struct LookupCase {
  double offset;
  CssColor expected;
};

TEST(GradientTest, ColourAtInterpolatesAndHoldsTheEnds) {
  auto gradient = Gradient::conic(0, 0, 0);
  gradient.addColorStop(0.25, "rgba(0, 0, 0, 0)");
  gradient.addColorStop(0.75, "rgba(255, 255, 255, 1)");
  // Offset 0.5 lies halfway between the stops. Red is expected to be 0.5 there, not 1, because the
  // channels are interpolated as they are, without premultiplying by alpha.
  for (const auto& c : std::vector<LookupCase>{{0.0, {0, 0, 0, 0}},
                                               {0.25, {0, 0, 0, 0}},
                                               {0.5, {0.5, 0.5, 0.5, 0.5}},
                                               {0.75, {1, 1, 1, 1}},
                                               {1.0, {1, 1, 1, 1}}}) {
    const CssColor actual = gradient.colorAt(c.offset);
    EXPECT_NEAR(actual.r, c.expected.r, 1e-12) << c.offset;
    EXPECT_NEAR(actual.a, c.expected.a, 1e-12) << c.offset;
  }
  EXPECT_EQ(Gradient::radial(0, 0, 0, 0, 0, 1).colorAt(0.5), (CssColor{0, 0, 0, 0}));  // no stops
}

// An offset outside 0 to 1 or a colour that cannot be parsed throws, and the failed call must
// leave no stop behind.
TEST(GradientTest, RejectsBadStops) {
  auto gradient = Gradient::radial(0, 0, 0, 0, 0, 5);
  EXPECT_THROW(gradient.addColorStop(1.5, "#fff"), std::invalid_argument);
  EXPECT_THROW(gradient.addColorStop(-0.1, "#fff"), std::invalid_argument);
  EXPECT_THROW(gradient.addColorStop(0.5, "blurple"), std::invalid_argument);
  EXPECT_TRUE(gradient.stops().empty());
}

}  // namespace
}  // namespace podem
