/*
 * Checks where the menu puts its title, play mark and six items for a given screen size, and how
 * pointer positions and focus steps are turned back into items. The layout and the hit tests both
 * work from the same width and height, so a caller must pass both the same size. The last tests
 * cover the texts and colours shown for an item.
 */
#include "render/menu/menu_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace podem {
namespace {

struct GridCase {
  double width;
  double height;
  int columns;
  int rows;
};

// Runs one check over several screen sizes; columns times rows comes to six in each case.
class MenuGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(MenuGrid, ItemsWrapByWidth) {
  const auto& c = GetParam();
  const MenuLayout m = MenuLayout::compute(c.width, c.height, 1);
  EXPECT_EQ(m.columns, c.columns);
  EXPECT_EQ(m.rows, c.rows);
  const auto items = menuItems(c.width, c.height, MenuSettings{}, 1);
  // Rounding the heights merges items of one row despite tiny floating-point differences, so the
  // set's size is the number of rows.
  std::set<long> rowYs;
  for (const auto& item : items) rowYs.insert(std::lround(item.y));
  EXPECT_EQ(static_cast<int>(rowYs.size()), c.rows);
  for (const auto& item : items) {
    // The whole hit circle must stay on the screen sideways, not just the item's centre.
    EXPECT_GE(item.x - item.hitRadius, -1e-9);
    EXPECT_LE(item.x + item.hitRadius, c.width + 1e-9);
    EXPECT_LE(item.y, c.height);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, MenuGrid,
                         ::testing::Values(GridCase{620, 920, 6, 1}, GridCase{320, 568, 3, 2},
                                           GridCase{1458, 1080, 6, 1}, GridCase{200, 500, 2, 3}));

TEST(MenuLayout, TitleBoundedByWidthAndHeight) {
  // On a wide, low screen the height decides: 0.125 * 600 / 5 = 15, where the width would allow
  // 58.
  EXPECT_NEAR(MenuLayout::compute(2000, 600, 1).titleUnit, 0.125 * 600 / 5, 1e-9);
  // On a narrow, tall one the width decides: 0.145 * 400 / 5 = 11.6, where the height would allow
  // 50.
  EXPECT_NEAR(MenuLayout::compute(400, 2000, 1).titleUnit, 0.145 * 400 / 5, 1e-9);
  const MenuLayout m = MenuLayout::compute(620, 920, 1);
  EXPECT_NEAR(m.titleCenterY, 8.5 * m.titleUnit, 1e-9);
}

TEST(MenuLayout, PlayMarkSitsBetweenTitleAndItems) {
  const MenuLayout m = MenuLayout::compute(620, 920, 1);
  // The title is centred at 8.5 units and its face is 5 units tall, so it ends at 11.
  EXPECT_GT(m.playY - m.playRadius, 11 * m.titleUnit);
  EXPECT_LT(m.playY, m.rowTop);
  EXPECT_DOUBLE_EQ(m.playX, 310);
}

TEST(MenuLayout, HitTestsFindItemsPlayMarkAndStudioCorner) {
  const double w = 620, h = 920;
  for (const auto& item : menuItems(w, h, MenuSettings{}, 1)) {
    EXPECT_EQ(itemHit(item.x, item.y, w, h, 1), item.id);
    // The hit area reaches beyond the centre: a point 0.83 units to the side must still find the
    // same item.
    EXPECT_EQ(itemHit(item.x + 0.83 * item.unit, item.y, w, h, 1), item.id);
  }
  const MenuLayout m = MenuLayout::compute(w, h, 1);
  EXPECT_TRUE(playHit(m.playX, m.playY, w, h, 1));
  EXPECT_TRUE(playHit(m.playX + m.playRadius * 0.99, m.playY, w, h, 1));
  // Just past the radius must miss, which together with the line above pins the edge to within one
  // percent.
  EXPECT_FALSE(playHit(m.playX + m.playRadius * 1.01, m.playY, w, h, 1));
  EXPECT_FALSE(itemHit(5, 5, w, h, 1).has_value());
  EXPECT_FALSE(playHit(5, 5, w, h, 1));
  // The studio corner is at the top right; the two misses below rule out the top left and the same
  // edge further down.
  EXPECT_TRUE(studioHit(w - 2, 2, w, h, 1));
  EXPECT_FALSE(studioHit(5, 5, w, h, 1));
  EXPECT_FALSE(studioHit(w - 2, 200, w, h, 1));
}

TEST(MenuLayout, NextFocusWalksTheRingInItemOrder) {
  // With nothing focused, a step in either direction starts at the first item.
  EXPECT_EQ(nextFocus(std::nullopt, 0, 1), MenuItemId::Orbits);
  EXPECT_EQ(nextFocus(std::nullopt, -1, 0), MenuItemId::Orbits);
  std::optional<MenuItemId> focus = MenuItemId::Orbits;
  std::vector<MenuItemId> seen;
  // Six steps visit each item once and wrap round to the start.
  for (int i = 0; i < 6; ++i) {
    focus = nextFocus(focus, 1, 0);
    seen.push_back(*focus);
  }
  EXPECT_EQ(seen, (std::vector<MenuItemId>{MenuItemId::Difficulty, MenuItemId::Music, MenuItemId::Sound,
                                           MenuItemId::Guide, MenuItemId::Hall, MenuItemId::Orbits}));
  EXPECT_EQ(nextFocus(MenuItemId::Orbits, -1, 0), MenuItemId::Hall);
  // Up and down move by one item just as left and right do, not by one row of the grid.
  EXPECT_EQ(nextFocus(MenuItemId::Orbits, 0, -1), MenuItemId::Hall);
  EXPECT_EQ(nextFocus(MenuItemId::Sound, 0, 1), MenuItemId::Guide);
}

TEST(MenuLayout, ItemNoticesAndValues) {
  MenuSettings settings;
  settings.orbits = 2;
  settings.music = "deep";
  settings.sound = false;
  settings.difficulty = "cadet";
  EXPECT_EQ(itemNotice(MenuItemId::Orbits, settings), "ORBITS 2");
  // The short setting keys are turned into display names: "cadet" becomes SPACE CADET, and "deep"
  // below becomes DEEP SPACE.
  EXPECT_EQ(itemNotice(MenuItemId::Difficulty, settings), "DIFFICULTY SPACE CADET");
  EXPECT_EQ(itemNotice(MenuItemId::Music, settings), "MUSIC DEEP SPACE");
  EXPECT_EQ(itemNotice(MenuItemId::Sound, settings), "SOUND OFF");
  // The hall has no setting behind it, so its notice is the name alone.
  EXPECT_EQ(itemNotice(MenuItemId::Hall, settings), "HALL");
  EXPECT_TRUE(itemMuted(MenuItemId::Sound, settings));
  EXPECT_FALSE(itemMuted(MenuItemId::Music, settings));
  settings.music = "pulsar";
  EXPECT_EQ(itemValue(MenuItemId::Music, settings), "PULSAR");
  EXPECT_EQ(itemTone(MenuItemId::Music).shell, "#7ed4ff");
  EXPECT_EQ(itemTone(MenuItemId::Orbits).core, "#fff4cf");
}

}  // namespace
}  // namespace podem
