/*
 * Derives every HUD size from the innermost orbit's radius. forRadius sets the fonts and decides
 * which lines are large enough to show; row and the ring methods then work from the stored radius,
 * so a layout should come from forRadius before they are called.
 */
#include "render/hud/hud_layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace podem {
namespace {

struct RowShape {
  std::string_view name;
  double offset;
  double height;
};
// Offsets and heights are fractions of the radius, with negative offsets above the centre.
constexpr RowShape kRows[] = {
    {"reverse", -0.44, 0.11}, {"graze", -0.3, 0.1}, {"score", 0, 0.3},
    {"best", 0.22, 0.13},     {"fire", 0.38, 0.1},
};

}  // namespace

HudLayout HudLayout::forRadius(double innermostRadius) {
  HudLayout layout;
  double r = std::max(1.0, innermostRadius);
  layout.radius = r;
  layout.usableRadius = 0.76 * r;
  layout.scoreFont = 0.3 * r;
  layout.bestFont = 0.115 * r;
  layout.labelFont = 0.1 * r;
  layout.heatFont = 0.2 * r;
  layout.heatBarHeight = std::max(2.0, 0.028 * r);
  // The two limits differ: at radius 79 the best line shows at 9.085 while labels, at 7.9, stay
  // hidden.
  layout.showLabels = layout.labelFont >= 8;
  layout.showBest = layout.bestFont >= 9;
  return layout;
}

HudRow HudLayout::row(std::string_view name) const {
  for (const RowShape& shape : kRows) {
    if (shape.name != name) continue;
    double offset = shape.offset * radius;
    double height = shape.height * radius;
    // The far edge is where the circle is narrowest for the row, so text that fits there fits
    // throughout. For "best" at radius 100 the edge is 22 + 6.5 = 28.5 and the chord about 141.
    double edge = std::abs(offset) + height / 2;
    double chord = 2 * std::sqrt(std::max(0.0, usableRadius * usableRadius - edge * edge));
    // Returns the table's own name, not the argument, so the view outlives the caller's string.
    return {shape.name, offset, height, chord};
  }
  throw std::invalid_argument("unknown HUD row: " + std::string(name));
}

std::vector<HudRow> HudLayout::rows(bool reverse, bool graze, bool fire) const {
  std::vector<HudRow> result;
  if (reverse) result.push_back(row("reverse"));
  if (graze) result.push_back(row("graze"));
  result.push_back(row("score"));
  if (showBest) result.push_back(row("best"));
  if (fire) result.push_back(row("fire"));
  return result;
}

double HudLayout::ringWidth() const {
  return std::max(1.0, 0.032 * radius);
}

// Slot 4 sits at 0.788 of the radius, so at ordinary sizes its inner edge still clears the usable
// circle at 0.76.
double HudLayout::ringRadius(int slot) const {
  return radius * (0.968 - slot * 0.045);
}

}  // namespace podem
