/*
 * Draws one shelf of scores and animates its rows from the ages in the hall view, so nothing is
 * remembered between frames. The draw method computes the layout from the safe frame and the row
 * count, paints the sky and heading, then passes the rowMotion result for a place to drawRow,
 * which adds a trophy or number, the name, the score and the run time. The pager and back button
 * come last, unless the view is bare. Places count from 1, while the entries are indexed from 0.
 */
#include "render/screens/hall_card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/angles.h"
#include "render/menu/menu_backdrop.h"
#include "render/menu/menu_layout.h"
#include "render/menu/menu_ornaments.h"
#include "render/screens/hall_text.h"
#include "render/screens/signing_card.h"
#include "render/shared/easing.h"
#include "render/shared/font_text.h"
#include "render/shared/palette.h"

namespace podem {
namespace {

// The place (1-based) of the row signed at `at`, 0 when none.
int landedPlace(const HallView& hall) {
  if (!hall.landed) return 0;
  for (std::size_t i = 0; i < hall.entries.size(); ++i) {
    // Rows are matched by this value alone; if two share it, the higher place wins.
    if (hall.entries[i].at == hall.landed->at) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

HallCard::RowMotion HallCard::rowMotion(const HallView& hall, int place, double rowHeight, double t) {
  RowMotion m;
  const int landed = landedPlace(hall);
  // Place 1 starts to slide in at 0.06 and place 10 at 0.6, each taking 0.3. Without an age the
  // row counts as fully arrived.
  if (hall.age) m.entrance = std::min(1.0, easeRamp(*hall.age, 0.06 * place, 0.3));
  // A landing whose row is not in the list leaves the other rows still, so no gap opens for it.
  if (!hall.landed || landed == 0) return m;
  const double a = hall.landed->age;
  if (place == landed) {
    // Falls from 1 at the landing to 0.25 at 1.2 and 0 at 2.4.
    if (a >= 0 && a < 2.4) m.glow = std::pow(1 - a / 2.4, 2);
    m.fade = easeRamp(a, 0.35, 0.35);
    const double q = a - 0.35;
    if (q >= 0 && q < 0.55) {
      // The shake starts together with the fade at 0.35 and dies out by 0.9, its reach shrinking
      // from 16 % of the row height.
      const double k = 0.16 * rowHeight * std::pow(1 - q / 0.55, 2);
      m.shakeX = std::sin(97 * t) * k;
      m.shakeY = std::cos(61 * t) * k;
    }
  } else if (place > landed && a >= 0) {
    // Rows below the landed one start a full row higher and sink into place, which opens the gap
    // for it.
    m.lift = rowHeight * (1 - easeRamp(a, 0, 0.5));
  }
  return m;
}

void HallCard::drawCupGlint(Canvas& c, double x, double y, double r, std::string_view colour, double t,
                            int place) {
  const double o = 1.13 * place;
  // The offset by place puts the cups out of step, so their glints do not run together.
  const double f = std::fmod(t + o, 3.4) / 3.4;
  const double d = 2.6 * r, w = 0.16 * d;
  // Runs from -1.716 r to 1.716 r, a band half-width beyond each end of d, so the glint enters and
  // leaves from outside that span.
  const double centre = -d / 2 - w + f * (d + 2 * w);
  const double k = std::sqrt(0.5);
  // Both coordinates take equal steps with opposite signs, so the band moves from lower left to
  // upper right, and k keeps lengths along that diagonal true.
  Gradient band = Gradient::linear(x + (centre - w) * k, y - (centre - w) * k, x + (centre + w) * k,
                                   y - (centre + w) * k);
  band.addColorStop(0, "rgba(255, 247, 215, 0)");
  band.addColorStop(0.5, colour);
  band.addColorStop(1, "rgba(255, 247, 215, 0)");
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.setGlobalAlpha(0.55);
  c.setShadowBlur(0);
  c.setStrokeStyle(band);
  c.setLineWidth(std::max(1.0, 0.2 * r));
  MenuOrnaments::trophyPath(c, x, y, r);
  c.stroke();
  c.restore();
}

void HallCard::drawRow(Canvas& c, const HallLayout& l, const HallEntryView& row, int place,
                       const RowMotion& m, double t) {
  const double size = l.rowSize;
  const double g = m.glow;
  const double shown = m.entrance * m.fade;
  const PodiumTone tone = podiumTone(place);
  c.save();
  // The origin moves to the row's own line, so the parts below draw at y 0 and the slide, lift and
  // shake carry them together. An entering row starts 2.4 text sizes to the right.
  c.translate((1 - m.entrance) * size * 2.4 + m.shakeX, l.rowY(place) - m.lift + m.shakeY);
  c.setShadowColor(kHallTone.shell);
  c.setShadowBlur(g > 0 ? 26 * g * l.scale : 0);
  c.setFont(fontText(g > 0.05 ? 700 : 600, size * (1 + 0.14 * g)));
  c.setGlobalAlpha(std::clamp(std::min(1.0, (place == 1 ? 0.98 : 0.74) + 0.4 * g) * shown, 0.0, 1.0));
  c.setFillStyle(place == 1 || g > 0 ? kHallTone.core : std::string_view(kPalette.text));
  c.setTextAlign(TextAlign::Left);
  if (onPodium(place)) {
    c.save();
    const double cupX = l.bodyLeft + 0.4 * size;
    c.setStrokeStyle(tone.shell);
    c.setLineWidth(std::max(1.0, 0.11 * size));
    c.setLineCap(LineCap::Round);
    c.setLineJoin(LineJoin::Round);
    c.setGlobalAlpha(std::clamp(std::min(1.0, 0.92 + 0.08 * g) * shown, 0.0, 1.0));
    c.setShadowColor(tone.shell);
    c.setShadowBlur(g > 0 ? 14 * g * l.scale : 0);
    MenuOrnaments::trophyPath(c, cupX, 0, 0.62 * size);
    c.stroke();
    c.restore();
    // The glint's alpha is fixed and ignores the entrance, so it waits until the row has fully
    // arrived.
    if (m.entrance >= 1) drawCupGlint(c, l.bodyLeft + 0.4 * size, 0, 0.62 * size, tone.core, t, place);
  } else {
    c.fillText(std::to_string(place), l.bodyLeft, 0);
  }
  c.fillText(row.name.empty() ? "\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94" : row.name, l.bodyLeft + 2.2 * size,
             0);
  c.setTextAlign(TextAlign::Right);
  // Halves round up: 12.5 shows as 13.
  c.fillText(std::to_string(static_cast<long>(std::floor(row.score + 0.5))), l.bodyRight, 0);
  c.setShadowBlur(0);
  c.setTextAlign(TextAlign::Center);
  c.setFont(fontText(600, size));
  c.setFillStyle(kPalette.muted);
  c.setGlobalAlpha(std::clamp((place == 1 ? 0.7 : 0.5) * shown, 0.0, 1.0));
  // The clock sits 2 text sizes right of the middle, and its width limit is 208 of the body's 364
  // units, leaving room for the name and the score.
  c.fillText(formatClock(row.runTime), (l.bodyLeft + l.bodyRight) / 2 + 2 * size, 0,
             std::max(1.0, l.bodyRight - l.bodyLeft - 12 * size));
  c.restore();
}

void HallCard::drawPager(Canvas& c, const HallLayout& l, const HallView& hall, double t) {
  const double s = l.scale;
  for (int sign : {-1, 1}) {
    const bool focused = hall.focus == (sign < 0 ? HallControl::Prev : HallControl::Next);
    const double x = sign < 0 ? l.prevX : l.nextX;
    const double g = l.buttonRadius / 1.63;
    MenuOrnaments::itemRing(c, x, l.pagerY, g, kHallTone.shell, focused ? 1 : 0.82,
                            MenuOrnaments::pulse(sign < 0 ? "hall--1" : "hall-1", t), s,
                            focused ? std::optional<RingGlow>(RingGlow{0.2, 1.7 * g}) : std::nullopt);
    c.save();
    c.setStrokeStyle(kHallTone.core);
    c.setGlobalAlpha(focused ? 1 : 0.78);
    c.setLineWidth(std::max(1.6, 0.2 * g));
    c.setLineCap(LineCap::Round);
    c.setLineJoin(LineJoin::Round);
    c.setShadowColor(kHallTone.shell);
    c.setShadowBlur((focused ? 12 : 6) * s);
    // Two chevrons make a double arrow; multiplying by sign mirrors them, so the tips point
    // outward on both sides.
    for (double o : {-0.2, 0.28}) {
      c.beginPath();
      c.moveTo(x - 0.2 * sign * g + sign * g * o, l.pagerY - 0.34 * g);
      c.lineTo(x + 0.2 * sign * g + sign * g * o, l.pagerY);
      c.lineTo(x - 0.2 * sign * g + sign * g * o, l.pagerY + 0.34 * g);
      c.stroke();
    }
    c.restore();
  }
  if (hall.shelves) {
    const int count = std::max(1, hall.shelves->count);
    c.save();
    for (int j = 0; j < count; ++j) {
      const bool current = j == hall.shelves->at;
      c.setFillStyle(current ? std::string_view(kHallTone.core) : kPalette.muted);
      c.setGlobalAlpha(current ? 0.95 : 0.3);
      c.beginPath();
      c.arc(l.pipX(j, count), l.pagerY, l.pipRadius * (current ? 1.5 : 1), 0, kTau);
      c.fill();
    }
    c.restore();
  }
  MenuOrnaments::backButton(c, l.backX, l.backY, l.buttonRadius, s, t, hall.focus == HallControl::Back,
                            "hall-back");
}

void HallCard::draw(Canvas& c, double width, double height, double t, const ScreenState& screen) {
  if (!screen.hall) return;
  const HallView& hall = *screen.hall;
  const SafeFrame safe = screen.safe.value_or(SafeFrame{0, 0, width, height});
  const double w = std::max(1.0, safe.width), h = std::max(1.0, safe.height);
  const int rows = static_cast<int>(hall.entries.size());
  const HallLayout l = HallLayout::compute(w, h, screen.pixelScale, rows);
  c.save();
  MenuBackdrop::drawCardSky(c, width, height, t);
  c.resetTransform();
  c.translate(safe.x, safe.y);
  c.setTextBaseline(TextBaseline::Middle);
  c.setLetterSpacing(1.5 * l.scale);
  c.setTextAlign(TextAlign::Center);
  c.setFillStyle(kPalette.text);
  c.setGlobalAlpha(0.95);
  c.setFont(fontText(600, l.headingSize));
  c.fillText(std::to_string(hall.orbits) + " ORBITS \xC2\xB7 " + difficultyName(hall.difficulty), w / 2,
             l.headingY, l.bodyRight - l.bodyLeft);
  if (rows == 0) {
    c.setFillStyle(kPalette.muted);
    c.setGlobalAlpha(0.6);
    c.setFont(fontText(600, l.rowHeight / 2));
    c.fillText("NOTHING HERE YET", w / 2, l.headingY + 2 * l.rowHeight);
  }
  for (int n = 1; n <= rows; ++n) {
    const RowMotion motion = rowMotion(hall, n, l.rowHeight, t);
    // Rows that would be fully transparent are skipped, such as the landed one before its fade
    // begins.
    if (motion.fade <= 0 || motion.entrance <= 0) continue;
    drawRow(c, l, hall.entries[n - 1], n, motion, t);
  }
  if (!hall.bare) drawPager(c, l, hall, t);
  c.restore();
}

}  // namespace podem
