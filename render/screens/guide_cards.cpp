/*
 * Paints the guide card from the geometry of GuideLayout, keeping no state of its own. The draw
 * method paints the sky, moves the origin to the safe frame, then adds the lessons, the cells, the
 * chosen entry's explanation and the back button. A cell takes its brightness from being chosen or
 * focused, and passes its icon to one helper for the hazard or another for the pickups. Layout
 * coordinates are relative to the safe frame, so they hold only after that move of the origin.
 */
#include "render/screens/guide_cards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/angles.h"
#include "render/arena/pickup_icons.h"
#include "render/menu/menu_backdrop.h"
#include "render/menu/menu_ornaments.h"
#include "render/shared/font_text.h"
#include "render/shared/palette.h"

namespace podem {
namespace {}  // namespace

// The circle's centre lies r below the point, so the top of the arc passes through (x, y).
// Dividing 1.6 a by r = 2.6 a gives a half angle of about 0.62 radians whatever the icon size, and
// the hazard covers the middle 55 % of that stub.
void GuideCards::drawHazardIcon(Canvas& c, double x, double y, double a, double alpha, double k) {
  const double r = 2.6 * a;
  const double h = 1.6 * a / r;
  c.save();
  c.setLineCap(LineCap::Round);
  c.setStrokeStyle(kPalette.orbit);
  c.setGlobalAlpha(std::clamp(0.7 * alpha, 0.0, 1.0));
  c.setLineWidth(std::max(1.0, 1.2 * k));
  c.beginPath();
  c.arc(x, y + r, r, -kPi / 2 - h, -kPi / 2 + h);
  c.stroke();
  c.setStrokeStyle("#ff8c63");
  c.setShadowColor("#ff8c63");
  c.setShadowBlur(8 * k);
  c.setGlobalAlpha(std::clamp(alpha, 0.0, 1.0));
  c.setLineWidth(std::max(2.0, 0.34 * a));
  c.beginPath();
  c.arc(x, y + r, r, -kPi / 2 - 0.55 * h, -kPi / 2 + 0.55 * h);
  c.stroke();
  c.setStrokeStyle("#ffe0cf");
  c.setShadowBlur(0);
  c.setLineWidth(std::max(1.0, 0.12 * a));
  // Stroking leaves the current path in place, so this thinner, lighter core follows the same arc
  // without building it again.
  c.stroke();
  c.restore();
}

void GuideCards::drawPickupIcon(Canvas& c, std::string_view id, double x, double y, double a, double alpha,
                                double s, double t) {
  IconParams p;
  p.id = "guide:" + std::string(id);
  p.time = t;
  p.alpha = alpha;
  p.size = a;
  // Swings between 0 and 1 and repeats each time t grows by about 1.57.
  p.pulse = 0.5 + 0.5 * std::sin(4 * t);
  p.scale = s;
  p.quiet = true;
  c.save();
  c.translate(x, y);
  // An id that matches none of these tests draws no icon, so a new pickup entry needs its own line
  // here.
  if (id == "bonus") PickupIcons::bonus(c, p, IconTier::Standard);
  if (id == "star") PickupIcons::bonus(c, p, IconTier::Star);
  if (id == "shield") PickupIcons::shield(c, p);
  if (id == "fire") PickupIcons::fire(c, p);
  if (id == "bolt") PickupIcons::bolt(c, p);
  if (id == "slowmo" || id == "rush") PickupIcons::timer(c, p, id == "rush");
  if (id == "teleport") PickupIcons::teleportMouth(c, p);
  if (id == "drift") PickupIcons::drift(c, p, -kPi / 2, false);
  if (id == "reverse") PickupIcons::reverse(c, p, 1);
  if (id == "warp") PickupIcons::warp(c, p, false);
  if (id == "resonance") PickupIcons::resonance(c, p, -kPi / 2);
  c.restore();
}

void GuideCards::drawCell(Canvas& c, const GuideLayout& l, std::size_t index, bool chosen, bool focused,
                          double t) {
  const GuideEntry& entry = kGuideEntries[index];
  const GuideCell& cell = l.cells[index];
  const double s = l.scale;
  if (chosen || focused) {
    // The layout divides by reach to get iconSize, so this product is 40.3 card units times the
    // scale for each entry, and the halos come out equally large.
    const double v = cell.iconSize * entry.reach;
    c.save();
    c.setFillStyle(entry.colour);
    c.setGlobalAlpha(chosen ? 0.18 : 0.1);
    c.setShadowColor(entry.colour);
    c.setShadowBlur(1.1 * v);
    c.beginPath();
    c.arc(cell.x, cell.y, 1.08 * v, 0, 2 * kPi);
    c.fill();
    c.restore();
  }
  const double alpha = chosen ? 1 : focused ? 0.8 : 0.44;
  if (entry.id == "hazard") {
    drawHazardIcon(c, cell.x, cell.y, cell.iconSize, alpha, s);
  } else {
    drawPickupIcon(c, entry.id, cell.x, cell.y, cell.iconSize, alpha, s, t);
  }
  c.save();
  c.setFillStyle(entry.colour);
  c.setGlobalAlpha(chosen ? 1 : focused ? 0.9 : 0.62);
  c.setFont(fontText(600, l.nameSize));
  // The width limit is 6 units less than the cell pitch of 94.6, which keeps neighbouring names
  // apart.
  c.fillText(std::string(entry.name), cell.x, cell.nameY, 88.6 * s);
  c.restore();
}

void GuideCards::draw(Canvas& c, double width, double height, double t, const ScreenState& screen) {
  if (!screen.guide) return;
  const SafeFrame safe = screen.safe.value_or(SafeFrame{0, 0, width, height});
  const double w = std::max(1.0, safe.width), h = std::max(1.0, safe.height);
  const GuideLayout l = GuideLayout::compute(w, h, screen.pixelScale);
  const double s = l.scale;
  const std::size_t chosen = guideIndex(screen.guide->chosen);
  c.save();
  MenuBackdrop::drawCardSky(c, width, height, t);
  c.resetTransform();
  c.translate(safe.x, safe.y);
  c.setTextAlign(TextAlign::Center);
  c.setTextBaseline(TextBaseline::Middle);
  c.setLetterSpacing(2 * s);
  c.setFont(fontText(600, l.lessonSize));
  c.setFillStyle(kPalette.text);
  c.setGlobalAlpha(0.92);
  c.fillText(std::string(kGuideLessons[0]), w / 2, l.lessonY[0], w - 48 * s);
  c.setFillStyle(kPalette.bonusCore);
  c.setGlobalAlpha(0.78);
  c.fillText(std::string(kGuideLessons[1]), w / 2, l.lessonY[1], w - 48 * s);
  c.setGlobalAlpha(1);
  for (std::size_t i = 0; i < kGuideEntries.size(); ++i) {
    drawCell(c, l, i, i == chosen,
             screen.guide->focus == GuideTarget{GuideControl::Entry, kGuideEntries[i].id}, t);
  }
  c.setFont(fontText(600, l.lineSize));
  c.setFillStyle(kPalette.text);
  c.setGlobalAlpha(0.95);
  c.fillText(std::string(kGuideEntries[chosen].line), w / 2, l.lineY, l.lineMaxWidth);
  c.setGlobalAlpha(1);
  // Letter spacing is canvas state, so it is cleared before the back button is drawn.
  c.setLetterSpacing(0);
  MenuOrnaments::backButton(c, l.backX, l.backY, l.backRadius, s, t, screen.guide->focus == kGuideBack,
                            "guide-back");
  c.restore();
}

}  // namespace podem
