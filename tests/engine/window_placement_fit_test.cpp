/*
 * Checks how a remembered window placement is fitted to the displays present now. The size is
 * settled from the record or the default, held between the minimum and the display, and the
 * position is then moved so that the window lies on that display. An empty position leaves the
 * placing to the system.
 */
#include "engine/window_placement_fit.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

constexpr WindowSize kDefault{620, 920};
constexpr WindowSize kMinimum{320, 568};

// Two displays side by side: a 1920 x 1080 one with a 40-pixel panel at the top, and a
// 1280 x 1024 one to its right.
const std::vector<DisplayArea> kDisplays{{0, 40, 1920, 1040}, {1920, 0, 1280, 1024}};

// An ordinary window: the previous position equals the current one, and it is visible and
// decorated, neither maximized nor full screen.
WindowPlacement normalAt(std::uint32_t width, std::uint32_t height, std::int32_t x, std::int32_t y) {
  return WindowPlacement{width, height, x, y, x, y, false, true, true, false};
}

TEST(WindowPlacementFitTest, FirstLaunchTakesTheDefaultSizeWhereTheSystemPutsIt) {
  const auto fit = WindowPlacementFit::choose(std::nullopt, kDisplays, 1, kDefault, kMinimum);
  EXPECT_EQ(fit.size.width, 620);
  EXPECT_EQ(fit.size.height, 920);
  EXPECT_FALSE(fit.position);
}

// The remembered size is in physical pixels and is divided by `ratio` to give the expected `size`,
// so 1400 x 1600 at ratio 2 becomes 700 x 800. The position is not divided.
struct Case {
  const char* what;
  WindowPlacement remembered;
  double ratio;
  WindowSize size;
  std::optional<WindowPosition> position;
};

TEST(WindowPlacementFitTest, RecordsAreKeptAsFarAsTheyFitTheDisplaysThereAreNow) {
  // A window past the right edge moves back just far enough: 1920 - 700 = 1220. At x = 1800 a
  // 700-pixel window has 120 pixels on the first display and 580 on the second, so it goes to the
  // second, at 1920. The huge sizes and offsets do not fit signed 32-bit sums, so edges must be
  // worked out in a wider type. Maximized and full-screen records describe the filled display, so
  // their size is ignored and the previous position, (30, 70), is used.
  const Case cases[] = {
      {"a sane record is kept", normalAt(700, 800, 100, 60), 1, {700, 800}, WindowPosition{100, 60}},
      {"physical pixels at ratio 2", normalAt(1400, 1600, 100, 60), 2, {700, 800}, WindowPosition{100, 60}},
      {"on the second display", normalAt(700, 800, 2000, 100), 1, {700, 800}, WindowPosition{2000, 100}},
      {"absurdly wide: as wide as its display",
       normalAt(100000, 800, 100, 60),
       1,
       {1920, 800},
       WindowPosition{0, 60}},
      {"absurdly large: the whole display",
       normalAt(4000000000u, 4000000000u, 0, 0),
       1,
       {1920, 1040},
       WindowPosition{0, 40}},
      {"below the minimum: raised to it", normalAt(10, 10, 100, 60), 1, {320, 568}, WindowPosition{100, 60}},
      {"hanging off the right edge: moved onto it",
       normalAt(700, 800, 1500, 60),
       1,
       {700, 800},
       WindowPosition{1220, 60}},
      {"under the panel: moved below it", normalAt(700, 800, 100, 0), 1, {700, 800}, WindowPosition{100, 40}},
      {"mostly on the second display: moved onto that one",
       normalAt(700, 800, 1800, 100),
       1,
       {700, 800},
       WindowPosition{1920, 100}},
      {"on a display that has gone: the system places it",
       normalAt(700, 800, 5000, 3000),
       1,
       {700, 800},
       std::nullopt},
      {"far off and absurd: sized for the first display, placed by the system",
       normalAt(100000, 100000, -2000000000, -2000000000),
       1,
       {1920, 1040},
       std::nullopt},
      {"maximized: the default size under it",
       WindowPlacement{1920, 1040, 0, 40, 30, 70, true, true, true, false},
       1,
       {620, 920},
       WindowPosition{30, 70}},
      {"full screen: the default size under it",
       WindowPlacement{1920, 1080, 0, 0, 30, 70, false, true, true, true},
       1,
       {620, 920},
       WindowPosition{30, 70}},
      {"no size: the default one", normalAt(0, 0, 100, 60), 1, {620, 920}, WindowPosition{100, 60}},
  };
  for (const Case& c : cases) {
    const auto fit = WindowPlacementFit::choose(c.remembered, kDisplays, c.ratio, kDefault, kMinimum);
    EXPECT_EQ(fit.size.width, c.size.width) << c.what;
    EXPECT_EQ(fit.size.height, c.size.height) << c.what;
    EXPECT_EQ(fit.position, c.position) << c.what;
  }
}

TEST(WindowPlacementFitTest, WithoutDisplaysOnlyTheMinimumHolds) {
  // With no display there is no upper limit, so the width of 100000 stays, while the height of 10
  // is still raised to 568. The position is dropped because nothing can confirm that it is
  // visible.
  const auto fit = WindowPlacementFit::choose(normalAt(100000, 10, 5, 5), {}, 1, kDefault, kMinimum);
  EXPECT_EQ(fit.size.width, 100000);
  EXPECT_EQ(fit.size.height, 568);
  EXPECT_FALSE(fit.position);
}

TEST(WindowPlacementFitTest, ADisplaySmallerThanTheMinimumKeepsTheMinimum) {
  // The minimum is wider and taller than this 300 x 500 display. It wins over the display's size,
  // and the window starts at the display's corner, so it runs over the right and bottom edges.
  const auto fit =
      WindowPlacementFit::choose(normalAt(700, 800, 0, 0), {{0, 0, 300, 500}}, 1, kDefault, kMinimum);
  EXPECT_EQ(fit.size.width, 320);
  EXPECT_EQ(fit.size.height, 568);
  EXPECT_EQ(fit.position, (WindowPosition{0, 0}));
}

}  // namespace
}  // namespace podem
