/*
 * Maps a pointer position on a surface to an offset from its centre, from -1 to 1 on each axis,
 * and lets that offset lapse when the pointer rests. Time passes only through advance(), so the
 * tests need no clock.
 */
#include "engine/pointer_deflection.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

constexpr SurfaceRect kSurface{100, 0, 400, 800};

TEST(PointerDeflectionTest, NoneBeforeTheFirstMove) {
  EXPECT_FALSE(PointerDeflection{}.value());
}

TEST(PointerDeflectionTest, MapsPositionsToMinusOneToOneClamped) {
  struct Case {
    double x, y, dx, dy;
  };
  // The surface spans x 100 to 500 and y 0 to 800, so its centre is (300, 400): (400, 200) gives
  // 100 / 200 = 0.5 and -200 / 400 = -0.5, while x = 0 lies outside and clamps to -1.
  for (const Case c : {Case{100, 0, -1, -1}, Case{300, 400, 0, 0}, Case{500, 800, 1, 1}, Case{0, 1200, -1, 1},
                       Case{400, 200, 0.5, -0.5}}) {
    PointerDeflection deflection;
    deflection.move(c.x, c.y, kSurface);
    ASSERT_TRUE(deflection.value());
    EXPECT_DOUBLE_EQ(deflection.value()->x, c.dx);
    EXPECT_DOUBLE_EQ(deflection.value()->y, c.dy);
  }
}

TEST(PointerDeflectionTest, EmptySurfaceGivesZero) {
  PointerDeflection deflection;
  deflection.move(50, 50, SurfaceRect{0, 0, 0, 0});
  EXPECT_EQ(deflection.value()->x, 0);
  EXPECT_EQ(deflection.value()->y, 0);
}

TEST(PointerDeflectionTest, FadesToNoneAfterTwoIdleSecondsAndReturnsOnMove) {
  PointerDeflection deflection;
  deflection.move(300, 400, kSurface);
  deflection.advance(1.9);
  EXPECT_TRUE(deflection.value());
  deflection.advance(0.2);
  EXPECT_FALSE(deflection.value());
  deflection.move(500, 400, kSurface);
  ASSERT_TRUE(deflection.value());
  EXPECT_DOUBLE_EQ(deflection.value()->x, 1);
}

}  // namespace
}  // namespace podem
