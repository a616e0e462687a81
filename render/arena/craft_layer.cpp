/*
 * Turns one CraftView into canvas strokes and fills, scaling arena units to pixels with frame.k()
 * and keeping nothing between calls. craftPoint fixes the craft's place on its bent orbit, and
 * both the living craft and its death burst are centred there. drawPlayer picks either the dying
 * disc or the stack of guide, aura, shield and body; those last helpers leave paint, alpha or
 * shadow changed and lean on its save and restore, as drawStreaks leans on drawDeathExplosion. The
 * gameOver flag silences craft, explosion and popups, while the trail does not consult it.
 */
#include "render/arena/craft_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "render/shared/canvas_shapes.h"
#include "render/shared/colour_text.h"
#include "render/shared/easing.h"
#include "render/shared/font_text.h"
#include "render/shared/palette.h"

namespace podem {
namespace {}  // namespace

ScreenPoint CraftLayer::craftPoint(const ArenaFrame& frame, const CraftView& craft) {
  return frame.ringPoint(craft.angle, craft.radius * frame.k(), frame.orbitIndexOf(craft.lane));
}

// Gives the trail points a left and a right edge, then fills a quad between neighbours, so fewer
// than two points draw nothing. Points are arena units measured from the arena centre.
void CraftLayer::drawTrail(const ArenaFrame& frame, const CraftView& craft) {
  const auto& points = craft.trail;
  if (points.size() < 2) return;
  Canvas& c = frame.canvas;
  double k = frame.k();
  // Fire outranks slow motion here and in the blink and colour choices below. Heat lengthens the
  // ribbon: a multiplier of 2 with neither power gives 0.34 * 1.25 = 0.425.
  double life = (craft.fireActive     ? 0.42
                 : craft.slowmoActive ? 0.55
                                      : 0.34) *
                (1 + (craft.heatMultiplier - 1) * 0.25);
  double blink = craft.fireActive     ? expiryBlink(craft.fireExpiring)
                 : craft.slowmoActive ? expiryBlink(craft.slowmoExpiring)
                                      : 1.0;
  std::string_view colour = craft.fireActive     ? kPalette.fire
                            : craft.slowmoActive ? kPalette.slowmo
                                                 : kPalette.playerCore;
  double fullWidth = (craft.fireActive ? 17 : 14) * k;
  double factor = craft.fireActive ? 0.5 : 0.42;

  struct Edge {
    ScreenPoint left;
    ScreenPoint right;
    double alpha;
  };
  std::vector<Edge> edges;
  for (std::size_t j = 0; j < points.size(); ++j) {
    const TrailPoint& point = points[j];
    double fade = std::max(0.0, 1 - point.age / life);
    // Index 0 gets zero alpha and index 4 onwards the full lead, so the ribbon has no hard edge at
    // that end. The half width likewise grows by 0.4, 0.7, 1.0 over the first three points.
    double lead = std::min(1.0, j / 3.5);
    double half = fullWidth / 2 * std::min(1.0, 0.4 + 0.3 * j);
    // Edges are pushed apart along the line from the arena centre. A point exactly at the centre
    // has no direction, so its edges coincide instead of dividing by zero.
    double length = std::hypot(point.x, point.y);
    double ux = length > 0 ? point.x / length : 0;
    double uy = length > 0 ? point.y / length : 0;
    double x = frame.layout.centerX + point.x * k;
    double y = frame.layout.centerY + point.y * k;
    edges.push_back(
        {{x + ux * half, y + uy * half}, {x - ux * half, y - uy * half}, fade * lead * factor * blink});
  }
  c.save();
  c.setFillStyle(colour);
  for (std::size_t j = 1; j < edges.size(); ++j) {
    const Edge& a = edges[j - 1];
    const Edge& b = edges[j];
    c.setGlobalAlpha(clamp01((a.alpha + b.alpha) / 2));
    c.beginPath();
    c.moveTo(a.left.x, a.left.y);
    c.lineTo(b.left.x, b.left.y);
    c.lineTo(b.right.x, b.right.y);
    c.lineTo(a.right.x, a.right.y);
    c.closePath();
    c.fill();
  }
  c.restore();
}

void CraftLayer::drawNextOrbitTrack(const ArenaFrame& frame, const CraftView& craft) {
  Canvas& c = frame.canvas;
  double k = frame.k();
  double phi = craft.angle;
  std::size_t next = frame.orbitIndexOf(craft.nextLane);
  double r0 = craft.radius * k + frame.warpOffset(phi, frame.orbitIndexOf(craft.lane));
  double r1 = frame.laneRadius(next) + frame.warpOffset(phi, next);
  double d = craft.direction > 0 ? 1 : -1;
  double outward = r1 >= r0 ? 1 : -1;
  // Both ends pull in by at most 35% of the gap, so they cannot cross: with k = 1 and a 20 px gap
  // the inset is 7 and the rail 6 px long. The outward sign makes this hold for inward switches
  // too.
  double inset = std::min(9 * k, 0.35 * std::abs(r1 - r0));
  ScreenPoint from = frame.point(phi, r0 + outward * inset);
  ScreenPoint to = frame.point(phi, r1 - outward * inset);

  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.setLineCap(LineCap::Round);
  Gradient rail = Gradient::linear(from.x, from.y, to.x, to.y);
  rail.addColorStop(0, kPalette.playerCore);
  rail.addColorStop(1, "rgba(0, 0, 0, 0)");
  c.setStrokeStyle(rail);
  c.setGlobalAlpha(0.5);
  c.setLineWidth(std::max(1.4, 2.2 * k));
  c.beginPath();
  c.moveTo(from.x, from.y);
  c.lineTo(to.x, to.y);
  c.stroke();

  double sweep = 0.62;
  // The conic gradient runs towards growing angles, so it starts at the arc's lower end whichever
  // way d points, and its stops are fractions of a full turn. For negative d the craft sits at a =
  // 1, so the light curve is mirrored to keep the bright end at the craft.
  double low = d > 0 ? phi : phi - sweep;
  Gradient arcPaint = Gradient::conic(low, frame.layout.centerX, frame.layout.centerY);
  for (int s = 0; s <= 6; ++s) {
    double a = s / 6.0;
    double light = d > 0 ? (1 - a) * (1 - a) : a * a;
    arcPaint.addColorStop(a * sweep / kTau, hexWithAlpha(kPalette.player, 0.78 * light));
  }
  c.setStrokeStyle(arcPaint);
  c.setGlobalAlpha(1);
  c.setShadowColor(kPalette.playerCore);
  c.setShadowBlur(8 * k);
  c.setLineWidth(std::max(1.6, 2.6 * k));
  frame.ringPath(c, frame.laneRadius(next), std::min(phi, phi + sweep * d), std::max(phi, phi + sweep * d),
                 next);
  c.stroke();
  c.restore();
}

void CraftLayer::drawAuraAndShield(const ArenaFrame& frame, const CraftView& craft, ScreenPoint p,
                                   double size) {
  Canvas& c = frame.canvas;
  double k = frame.k();
  if (craft.fireActive) {
    double blink = expiryBlink(craft.fireExpiring);
    c.setFillStyle(kPalette.fire);
    c.setGlobalAlpha(clamp01((0.3 + 0.4 * craft.fireIntensity) * blink));
    c.setShadowColor(kPalette.fireDeep);
    c.setShadowBlur(22 * k * blink);
    fillDisc(c, p.x, p.y, size * (1.9 + 0.5 * craft.fireIntensity));
  }
  if (craft.shieldCharges > 0) {
    int n = std::max(1, craft.shieldMaxCharges);
    c.setGlobalAlpha(0.92);
    c.setStrokeStyle(kPalette.shield);
    c.setLineWidth(std::max(1.6, 2.2 * k));
    c.setShadowColor(kPalette.shield);
    c.setShadowBlur(12 * k);
    for (int j = 0; j < craft.shieldCharges; ++j) {
      // The circle is cut into n slots with 0.24 radians between arcs: for n = 3 a slot is 2.094
      // and its arc 1.854. EffectLayer::drawHitWave repeats this formula to burst the emptied
      // slot, so change both together.
      double start = -kPi / 2 + j * kTau / n + 0.12 + 0.6 * frame.runTime;
      c.beginPath();
      c.arc(p.x, p.y, 2.1 * size, start, start + kTau / n - 0.24);
      c.stroke();
    }
  }
  if (craft.fireActive) {
    double g = 0.5 + 0.5 * std::sin(16 * frame.runTime);
    c.setFillStyle(kPalette.fire);
    c.setGlobalAlpha(0.34 + 0.12 * g);
    c.setShadowColor(kPalette.fire);
    c.setShadowBlur(26 * k);
    fillDisc(c, p.x, p.y, size * (2.4 + 0.24 * g));
  }
  c.setGlobalAlpha(1);
}

void CraftLayer::drawBody(const ArenaFrame& frame, const CraftView& craft, ScreenPoint p, double size) {
  Canvas& c = frame.canvas;
  double k = frame.k();
  double alpha = craft.invulnerable ? 0.45 + 0.45 * std::abs(std::sin(34 * frame.runTime)) : 1.0;
  double d = clamp01(craft.difficulty);
  // Difficulty stretches the body along its path and narrows it across: at 1 the axes are 1.5 and
  // 0.78 times size + 2. The heading is the orbit's tangent, a quarter turn past the craft's
  // angle.
  double along = (size + 2) * (1 + 0.5 * d);
  double across = (size + 2) * (1 - 0.22 * d);
  double heading = craft.angle + kPi / 2;
  std::string_view core = craft.fireActive ? kPalette.fireCore : kPalette.playerCore;
  c.setGlobalAlpha(alpha);
  c.setFillStyle(kPalette.player);
  c.setShadowColor(core);
  c.setShadowBlur(11 * k);
  c.beginPath();
  c.ellipse(p.x, p.y, along, across, heading, 0, kTau);
  c.fill();
  double sign = clamp(craft.speedSign, -1, 1);
  if (sign != 0) {
    // The rim spans 1.15 radians either side of the leading end, where 0 faces growing angles and
    // kPi shrinking ones.
    double front = sign > 0 ? 0 : kPi;
    c.setGlobalAlpha(0.9 * alpha);
    c.setStrokeStyle(core);
    c.setLineWidth(std::max(1.4, 2.1 * k));
    c.beginPath();
    c.ellipse(p.x, p.y, along, across, heading, front - 1.15, front + 1.15);
    c.stroke();
    c.setGlobalAlpha(alpha);
  }
  c.setFillStyle(core);
  fillDisc(c, p.x, p.y, 0.5 * size);
}

void CraftLayer::drawDyingPlayer(const ArenaFrame& frame, const CraftView& craft, ScreenPoint p,
                                 double size) {
  // The disc shrinks and fades together over the first 14% of the death: at progress 0.07 n is
  // 0.5, halving both radius and alpha.
  double n = 1 - clamp01(craft.deathProgress / 0.14);
  if (n <= 0) return;
  Canvas& c = frame.canvas;
  c.setFillStyle(kPalette.playerCore);
  c.setGlobalAlpha(n);
  c.setShadowColor(kPalette.player);
  c.setShadowBlur(24 * frame.k());
  fillDisc(c, p.x, p.y, size * n);
}

void CraftLayer::drawPlayer(const ArenaFrame& frame, const CraftView& craft) {
  if (craft.gameOver) return;
  Canvas& c = frame.canvas;
  ScreenPoint p = craftPoint(frame, craft);
  double size = std::max(5.0, frame.config.player.playerRadius * frame.k());
  c.save();
  if (craft.deathActive) {
    drawDyingPlayer(frame, craft, p, size);
  } else {
    // The guide is drawn first so that the aura and body cover its near end, and it is dropped
    // while a switch is under way.
    if (!craft.isSwitching) drawNextOrbitTrack(frame, craft);
    drawAuraAndShield(frame, craft, p, size);
    drawBody(frame, craft, p, size);
  }
  c.restore();
}

void CraftLayer::drawDeathExplosion(const ArenaFrame& frame, const CraftView& craft) {
  if (!craft.deathActive || craft.gameOver) return;
  Canvas& c = frame.canvas;
  double k = frame.k();
  const DeathConfig& death = frame.config.death;
  double progress = clamp01(craft.deathProgress);
  // Progress is a fraction of the whole death, but the flash and shock ring have durations of
  // their own, so it is turned back into time. Each of those two stops at its own end, while the
  // streaks follow the full progress.
  double elapsed = progress * death.duration;
  ScreenPoint p = craftPoint(frame, craft);
  c.save();
  double flash = clamp01(elapsed / death.flashDuration);
  if (flash < 1) {
    c.setFillStyle(kPalette.player);
    c.setGlobalAlpha(0.5 * (1 - smoothstep(flash)));
    c.fillRect(0, 0, frame.layout.width, frame.layout.height);
  }
  double q = clamp01(elapsed / death.shockwaveDuration);
  if (q < 1) {
    double y = 1 - smoothstep(q);
    c.setStrokeStyle(kPalette.player);
    c.setGlobalAlpha(0.75 * y);
    c.setShadowColor(kPalette.playerCore);
    c.setShadowBlur(26 * k);
    c.setLineWidth(std::max(1.5, 5 * k * y));
    c.beginPath();
    c.arc(p.x, p.y, lerp(6, 150, easeOutCubic(q)) * k, 0, kTau);
    c.stroke();
  }
  drawStreaks(frame, craft, p);
  c.restore();
}

void CraftLayer::drawStreaks(const ArenaFrame& frame, const CraftView& craft, ScreenPoint p) {
  Canvas& c = frame.canvas;
  const DeathConfig& death = frame.config.death;
  double k = frame.k();
  double progress = clamp01(craft.deathProgress);
  c.setShadowBlur(0);
  c.setLineCap(LineCap::Round);
  // The key holds no time, so a streak keeps its direction, reach and size from frame to frame
  // with nothing stored. A key that changed during the death would make the burst jump.
  std::string key = "death:" + craft.seed + ":" + std::to_string(craft.score);
  double spread = easeOutCubic(progress);
  double fade = 1 - smoothstep(progress);
  for (int j = 0; j < death.shardCount; ++j) {
    double direction = j * kTau / death.shardCount + keyedRange(key, j, "dir", -0.22, 0.22);
    double distance = death.shardSpread * keyedRange(key, j, "reach", 0.35, 1) * spread * k;
    double thickness =
        std::max(1.5, 0.42 * 6 * k) * keyedRange(key, j, "size", 0.6, 1.25) * (1 - 0.7 * progress);
    // Length follows thickness, growing from 1.4 to 5.5 times it, and is laid from the outer end
    // back towards the craft's point.
    double length = thickness * lerp(1.4, 5.5, spread);
    double ux = std::cos(direction);
    double uy = std::sin(direction);
    c.setStrokeStyle(j % 3 == 0 ? kPalette.playerCore : kPalette.player);
    c.setGlobalAlpha(clamp01(fade * keyedRange(key, j, "alpha", 0.4, 0.95)));
    c.setLineWidth(thickness);
    c.beginPath();
    c.moveTo(p.x + ux * distance, p.y + uy * distance);
    c.lineTo(p.x + ux * (distance - length), p.y + uy * (distance - length));
    c.stroke();
  }
}

void CraftLayer::drawScorePopups(const ArenaFrame& frame, const CraftView& craft) {
  if (craft.gameOver) return;
  Canvas& c = frame.canvas;
  double k = frame.k();
  c.save();
  c.setTextAlign(TextAlign::Center);
  c.setTextBaseline(TextBaseline::Alphabetic);
  for (std::size_t j = 0; j < craft.popups.size(); ++j) {
    const ScorePopup& popup = craft.popups[j];
    double age = clamp01(popup.age / std::max(0.001, frame.config.graze.flashDuration));
    // Full strength holds for the first 45% of life, then falls to zero: age 0.725 gives 0.5 to
    // the power 1.4, about 0.38.
    double fade = age <= 0.45 ? 1.0 : std::pow(std::max(0.0, 1 - (age - 0.45) / 0.55), 1.4);
    ScreenPoint q = frame.point(popup.angle, popup.radius * k);
    std::string_view colour = popupColour(popup.kind);
    c.setShadowColor(colour);
    if (popup.kind == "graze") {
      c.setStrokeStyle(colour);
      c.setGlobalAlpha(clamp01(0.75 * fade));
      c.setLineWidth(std::max(1.2, (2.4 - 1.6 * age) * k));
      c.setShadowBlur(12 * k * fade);
      c.beginPath();
      c.arc(q.x, q.y, (5 + 16 * age) * k, 0, kTau);
      c.stroke();
    }
    // Text size grows with the logarithm of the points: 1 point gives about 16.8, and 12 or more
    // give 27. Negative points count as 0, which keeps the logarithm defined.
    double base = 13 + 14 * clamp01(std::log2(1 + std::max(0, popup.points)) / std::log2(13.0));
    // The scale springs from 0.55 past full size, about 1.14 at age 0.15, and settles to 1 by age
    // 0.3.
    double pop = 0.55 + 0.45 * easeOutCubic(age / 0.3) + 0.2 * std::sin(kPi * clamp01(age / 0.3));
    int stacked = 0;
    // Earlier popups within 34 arena units lift this one by 24 each, so scores made close together
    // stack instead of overlapping. List order therefore decides which one sits higher.
    for (std::size_t e = 0; e < j; ++e) {
      const ScorePopup& earlier = craft.popups[e];
      double dx = std::cos(earlier.angle) * earlier.radius - std::cos(popup.angle) * popup.radius;
      double dy = std::sin(earlier.angle) * earlier.radius - std::sin(popup.angle) * popup.radius;
      if (std::hypot(dx, dy) <= 34) ++stacked;
    }
    double rise = (10 + 30 * (1 - (1 - age) * (1 - age)) + 24 * stacked) * k;
    c.setFont(fontText(800, std::max(9.0, base * pop * k)));
    c.setFillStyle(colour);
    c.setGlobalAlpha(clamp01(fade));
    c.setShadowBlur(12 * k);
    c.fillText("+" + std::to_string(popup.points), q.x, q.y - rise);
  }
  c.restore();
}

}  // namespace podem
