/*
 * Paints the HUD from a prepared HudView, with all sizes taken from a HudLayout built on the
 * innermost lane's radius. drawRings strokes the timed effects as arcs; drawText writes the score
 * at the centre and hands the other lines to helpers. The helpers share one canvas state, so each
 * puts back the alpha, alignment or blur that the next one relies on.
 */
#include "render/hud/hud_layer.h"

#include <algorithm>
#include <cstdio>
#include <numbers>
#include <string>

#include "core/angles.h"
#include "render/shared/colour_text.h"
#include "render/shared/easing.h"
#include "render/shared/font_text.h"
#include "render/shared/palette.h"

namespace podem {
namespace {

// Indexed by ring slot, so the order must match the one in which HudView::build fills rings.
constexpr std::string_view kRingColours[] = {kPalette.resonance, kPalette.slowmo, kPalette.fire,
                                             kPalette.bolt, kPalette.rush};

}  // namespace

// Each active slot gets a faint full circle as a track, then the remaining share on top. Inactive
// slots leave their gap empty, so rings don't shift when another effect ends.
void HudLayer::drawRings(const ArenaFrame& frame, const HudView& view) {
  Canvas& c = frame.canvas;
  HudLayout layout = HudLayout::forRadius(frame.laneRadius(0));
  c.save();
  c.setLineCap(LineCap::Butt);
  c.setLineWidth(layout.ringWidth());
  for (int slot = 0; slot < static_cast<int>(view.rings.size()); ++slot) {
    const HudRing& ring = view.rings[slot];
    if (!ring.active) continue;
    double radius = layout.ringRadius(slot);
    c.setGlobalAlpha(0.16);
    c.setStrokeStyle(kPalette.orbit);
    frame.ringPath(c, radius, 0, kTau, 0);
    c.stroke();
    if (ring.ratio <= 0) continue;
    c.setGlobalAlpha(clamp01(0.92 * expiryBlink(ring.expiring, 0.28)));
    c.setStrokeStyle(kRingColours[slot]);
    // Starts a quarter turn before angle 0, at the top with y pointing down, and sweeps by the
    // ratio: 0.25 ends at angle 0.
    frame.ringPath(c, radius, -kTau / 4, -kTau / 4 + kTau * ring.ratio, 0);
    c.stroke();
  }
  c.restore();
}

void HudLayer::drawText(const ArenaFrame& frame, const HudView& view, bool withHeat) {
  Canvas& c = frame.canvas;
  HudLayout layout = HudLayout::forRadius(frame.laneRadius(0));
  double x = frame.layout.centerX;
  double y = frame.layout.centerY;
  c.save();
  c.setTextAlign(TextAlign::Center);
  c.setTextBaseline(TextBaseline::Middle);
  c.setFont(fontText(800, layout.scoreFont));
  c.setFillStyle(kPalette.text);
  c.fillText(view.scoreLabel, x, y);
  // Must directly follow the score text, because drawHeat measures the score label in the font
  // still set here.
  if (withHeat && view.heatLabel) drawHeat(c, layout, view, x, y);
  if (layout.showBest) drawBest(c, layout, view, x, y + layout.row("best").offset);
  if (layout.showLabels) {
    if (view.fireLabel) {
      drawLabel(c, layout, layout.row("fire"), *view.fireLabel, kPalette.fireCore, 0.95, x, y, false);
    }
    if (view.grazeLabel) {
      std::string_view colour = view.resonanceActive ? kPalette.resonanceCore : kPalette.grazeCore;
      drawLabel(c, layout, layout.row("graze"), *view.grazeLabel, colour, 0.9, x, y, true);
    }
    if (view.reverseLabel) {
      drawLabel(c, layout, layout.row("reverse"), *view.reverseLabel, kPalette.bonusCore, 0.95, x, y, false);
    }
  }
  c.restore();
}

// bestBlaze drives everything at once: at 0 the line is muted with no glow, at 1 it is heavier,
// 22% larger and fully in the graze colour.
void HudLayer::drawBest(Canvas& c, const HudLayout& layout, const HudView& view, double x, double y) {
  double u = view.bestBlaze;
  c.setFont(fontText(u > 0 ? 800 : 600, layout.bestFont * (1 + 0.22 * u)));
  c.setFillStyle(u > 0 ? mixRgba(kPalette.muted, kGrazeRgba, u) : std::string(kPalette.muted));
  c.setShadowColor(kPalette.grazeCore);
  c.setShadowBlur(u * layout.bestFont * 1.1);
  c.fillText(view.bestLabel, x, y);
  // Clears the glow so the labels drawn afterwards don't inherit it.
  c.setShadowBlur(0);
}

void HudLayer::drawLabel(Canvas& c, const HudLayout& layout, const HudRow& row, const std::string& text,
                         std::string_view colour, double alpha, double x, double y, bool squeeze) {
  c.setFont(fontText(800, layout.labelFont));
  c.setFillStyle(colour);
  c.setGlobalAlpha(alpha);
  // Only text wider than its row gets a width limit; the caller asks for this on the graze line,
  // whose points can grow long.
  bool tooWide = squeeze && c.measureText(text) > row.maxWidth;
  c.fillText(text, x, y + row.offset, tooWide ? std::optional<double>(row.maxWidth) : std::nullopt);
  c.setGlobalAlpha(1);
}

// Fits the multiplier and its bar between the score's right edge and the edge of the score row.
// With radius 100 and a score 60 wide, left lies 40 from the centre and about 34.5 remains; a
// label 46 wide then shrinks from 20 to 15. Both early returns come before alpha or alignment
// changes, so they need no clean-up.
void HudLayer::drawHeat(Canvas& c, const HudLayout& layout, const HudView& view, double x, double y) {
  double left = x + c.measureText(view.scoreLabel) / 2 + layout.labelFont;
  double room = layout.row("score").maxWidth / 2 - (left - x);
  if (room <= 0) return;
  c.setFont(fontText(800, layout.heatFont));
  double width = c.measureText(*view.heatLabel);
  double size = width <= room ? layout.heatFont : layout.heatFont * room / width;
  if (size < 8) return;
  c.setFont(fontText(800, size));
  c.setTextAlign(TextAlign::Left);
  c.setFillStyle(kPalette.graze);
  c.setGlobalAlpha(clamp01(0.55 + 0.45 * view.heatRatio));
  c.fillText(*view.heatLabel, left, y - layout.heatBarHeight);
  double barTop = y + 0.5 * size;
  double length = std::min(room, 2.2 * layout.heatFont);
  c.setGlobalAlpha(0.22);
  c.fillRect(left, barTop, length, layout.heatBarHeight);
  // The filled part lies over the faint full-length bar, so heatRatio reads as a share of it.
  c.setGlobalAlpha(0.9);
  c.fillRect(left, barTop, length * view.heatRatio, layout.heatBarHeight);
  c.setGlobalAlpha(1);
  c.setTextAlign(TextAlign::Center);
}

}  // namespace podem
