/*
 * Works out where the menu's title, play circle, items and studio box go, what the items say, and
 * which of them a point hits. MenuLayout::compute is the shared source: menuItems and playHit
 * recompute it from the same size and pixel scale, so hit areas agree with the layout only if
 * callers pass the values used for drawing. Lengths follow two scales, the surface's shorter side
 * over 720 and the pixel scale, with shares of the surface as caps.
 */
#include "render/menu/menu_layout.h"

#include <algorithm>
#include <cmath>

#include "render/menu/title_face.h"
#include "render/shared/arena_layout.h"

namespace podem {
namespace {

constexpr int kItemCount = 6;
constexpr double kItemPitch = 1.89;   // item units between centres
constexpr double kItemSpan = 1.68;    // item units one item takes
constexpr double kTitleReach = 18.6;  // parallax reach of the title, × s
constexpr double kExtrusionReach = 0.3844;

// Laid out once on first use and kept, since the title's text does not change.
const FaceText& titleText() {
  static const FaceText text = TitleFace::layoutText("PODEM 3");
  return text;
}

double minSide(double width, double height) {
  return std::min(width, height);
}

}  // namespace

MenuLayout MenuLayout::compute(double width, double height, double pixelScale) {
  MenuLayout m;
  const double s = minSide(width, height) / 720.0;
  const double d = std::max(0.001, pixelScale);
  const double margin = std::max(1.0, 8 * s);
  // The first bound fits the title's width, leaving room on both sides for its parallax travel;
  // the second keeps five units within 14.5% of the width and 12.5% of the height.
  m.titleUnit = std::min(
      std::max(1.0, width - 2 * (kTitleReach * s + margin)) / (titleText().width + kExtrusionReach + 0.6),
      std::min(0.145 * width, 0.125 * height) / 5);
  m.titleCenterY = 8.5 * m.titleUnit;

  // Solves the row width for the column count at full item size; 0.21 is pitch less span. At width
  // 400 and d = 1, (9.4 − 0.59) / 1.89 is 4.66, so 4 columns and, rounding up, 2 rows.
  const double fit = std::floor((0.94 * width / (40 * d) - 0.8 + 0.21) / kItemPitch);
  m.columns = static_cast<int>(std::clamp(fit, 1.0, 6.0));
  m.rows = (kItemCount + m.columns - 1) / m.columns;
  const double across = kItemPitch * (m.columns - 1) + kItemSpan;
  const double down = kItemPitch * (m.rows - 1) + kItemSpan;
  // Items shrink below 40 × d when even the chosen columns do not fit, or when the surface is
  // short.
  m.itemUnit = std::min({40 * d, 0.94 * width / (across + 0.8), 0.13 * height});
  m.itemStep = kItemPitch * m.itemUnit;
  m.rowWidth = m.itemUnit * across;
  m.rowHeight = m.itemUnit * down;
  m.rowLeft = (width - m.rowWidth) / 2;
  const double bottomMargin = std::min({32 * d, 0.04 * height, 0.06 * width});
  m.rowTop = height - bottomMargin - 0.4 * m.itemUnit - m.rowHeight;

  const ArenaLayout arena = ArenaLayout::compute(width, height, {64, 108, 152});
  const double r = arena.innermostRadius() * 1.15;
  const double outer = arena.outermostRadius() * 1.15;
  const double titleBottom = 8.5 * m.titleUnit + 2.5 * m.titleUnit;
  const double gap = std::min(20 * d, 0.025 * height);
  // Aims midway between title and items, moved up if the outer ring would come too near the items.
  // The outer max wins on a cramped surface, so the play circle stays clear of the title first.
  m.ringCenterY =
      std::max(titleBottom + r + gap, std::min((titleBottom + m.rowTop) / 2, m.rowTop - outer - gap));
  m.playX = width / 2;
  m.playY = m.ringCenterY;
  m.playRadius = r;
  m.playInnerRadius = r;
  return m;
}

MenuItemTone itemTone(MenuItemId id) {
  if (id == MenuItemId::Music || id == MenuItemId::Sound) return {"#7ed4ff", "#eef6ff"};
  return {"#ffcf87", "#fff4cf"};
}

std::string itemName(MenuItemId id) {
  std::string name(menuItemKey(id));
  // Taking unsigned char matters: toupper is undefined for negative char values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name;
}

std::string difficultyName(std::string_view difficulty) {
  if (difficulty == "cadet") return "SPACE CADET";
  if (difficulty == "singularity") return "SINGULARITY";
  return "STAR PILOT";
}

// Unrecognised music reads as ALL, just as an unknown difficulty reads as STAR PILOT. Items
// without a setting give an empty string, which itemNotice uses to show the name alone.
std::string itemValue(MenuItemId id, const MenuSettings& settings) {
  if (id == MenuItemId::Orbits) return std::to_string(settings.orbits);
  if (id == MenuItemId::Difficulty) return difficultyName(settings.difficulty);
  if (id == MenuItemId::Music) {
    if (settings.music == "deep") return "DEEP SPACE";
    if (settings.music == "pulsar") return "PULSAR";
    if (settings.music == "off") return "OFF";
    return "ALL";
  }
  if (id == MenuItemId::Sound) return settings.sound ? "ON" : "OFF";
  return "";
}

std::string itemNotice(MenuItemId id, const MenuSettings& settings) {
  const std::string value = itemValue(id, settings);
  return value.empty() ? itemName(id) : itemName(id) + " " + value;
}

bool itemMuted(MenuItemId id, const MenuSettings& settings) {
  return (id == MenuItemId::Music && settings.music == "off") || (id == MenuItemId::Sound && !settings.sound);
}

std::vector<MenuItem> menuItems(double width, double height, const MenuSettings& settings,
                                double pixelScale) {
  const MenuLayout m = MenuLayout::compute(width, height, pixelScale);
  const double boxX = m.rowLeft + m.rowWidth / 2;
  const double boxY = m.rowTop + m.rowHeight / 2;
  std::vector<MenuItem> items;
  for (int k = 0; k < kItemCount; ++k) {
    const int column = k % m.columns;
    const int row = k / m.columns;
    // A short last row is centred by its own count: with 4 columns the second row holds 2 items,
    // at −0.5 and +0.5 steps from the middle.
    const int inRow = std::min(m.columns, kItemCount - row * m.columns);
    MenuItem item;
    item.id = kMenuItemOrder[static_cast<std::size_t>(k)];
    item.name = itemName(item.id);
    item.value = itemValue(item.id, settings);
    item.x = boxX + (column - (inRow - 1) / 2.0) * m.itemStep;
    item.y = boxY + (row - (m.rows - 1) / 2.0) * m.itemStep;
    item.angle = std::atan2(item.y - boxY, item.x - boxX);
    item.unit = m.itemUnit;
    item.hitRadius = 0.84 * m.itemUnit;
    items.push_back(item);
  }
  return items;
}

StudioBox studioBox(double width, double height, double pixelScale) {
  const double d = std::max(0.001, pixelScale);
  const double side = minSide(width, height);
  const double q = 0.035 * side;
  // Follows the shorter side but stays between 96 × d and 220 × d.
  const double w = std::min(220 * d, std::max(96 * d, 0.22 * side));
  return {width - q - w, q, w, w / kStudioAspect};
}

bool playHit(double x, double y, double width, double height, double pixelScale) {
  const MenuLayout m = MenuLayout::compute(width, height, pixelScale);
  return std::hypot(x - m.playX, y - m.playY) <= m.playRadius;
}

std::optional<MenuItemId> itemHit(double x, double y, double width, double height, double pixelScale) {
  // Default settings will do, because they affect only an item's value text, not its position or
  // hit radius.
  for (const MenuItem& item : menuItems(width, height, MenuSettings{}, pixelScale)) {
    if (std::hypot(x - item.x, y - item.y) <= item.hitRadius) return item.id;
  }
  return std::nullopt;
}

bool studioHit(double x, double y, double width, double height, double pixelScale) {
  const double d = std::max(0.001, pixelScale);
  const StudioBox box = studioBox(width, height, pixelScale);
  // Grows a box lower than 44 × d to that height for hits: at d = 1 a height of 30 gives 7 more on
  // each side. The area also runs on to the top and right edges, so the corner itself counts.
  const double e = std::max(0.0, (44 * d - box.height) / 2);
  const double left = std::max(0.0, box.x - e);
  const double bottom = std::min(height, std::max(44 * d, box.y + box.height + e));
  return x >= left && x <= width && y >= 0 && y <= bottom;
}

MenuItemId nextFocus(const std::optional<MenuItemId>& id, int dx, int dy) {
  if (!id) return kMenuItemOrder.front();
  const int index =
      static_cast<int>(std::find(kMenuItemOrder.begin(), kMenuItemOrder.end(), *id) - kMenuItemOrder.begin());
  // Right and down both step forward, left and up back; a forward direction wins when the two
  // disagree.
  const int step = (dx > 0 || dy > 0) ? 1 : (dx < 0 || dy < 0) ? -1 : 0;
  // Adding the count keeps the remainder from going negative: from index 0, a step of −1 gives 5,
  // the last item.
  return kMenuItemOrder[static_cast<std::size_t>((index + step + kItemCount) % kItemCount)];
}

}  // namespace podem
