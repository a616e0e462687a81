/*
 * Paints power-up effects from a PowerUpLook and the frame's clock, with no state of its own.
 * drawFields works on the bare surface in pixels, while the other effects place themselves through
 * the arena frame. drawWaves fans out to four short effects: burn and shield hit spread from the
 * craft, the flip adds a sweep along its orbit, and slow motion spreads from the arena centre.
 * Three of them run while an age stays under a fixed limit, whereas the flip follows flipProgress.
 * Canvas state changed by an effect is restored before it returns.
 */
#include "render/arena/effect_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "render/shared/colour_text.h"
#include "render/shared/easing.h"
#include "render/shared/palette.h"

namespace podem {
namespace {

void strokeCircle(Canvas& c, double x, double y, double radius) {
  c.beginPath();
  c.arc(x, y, std::max(0.0, radius), 0, kTau);
  c.stroke();
}

void fillCircle(Canvas& c, double x, double y, double radius) {
  c.beginPath();
  c.arc(x, y, std::max(0.0, radius), 0, kTau);
  c.fill();
}

// Alpha is clamped here because drawFields scales it by factors of up to 1.9; the colour parts
// pass through as given.
std::string rgba(int r, int g, int b, double a) {
  return formatRgba({double(r), double(g), double(b), clamp01(a)});
}

}  // namespace

void EffectLayer::drawFields(Canvas& c, double width, double height, const PowerUpLook& powers) {
  double inner = std::min(width, height);
  double outer = std::max(width, height);
  c.save();
  if (powers.slowmo.active) {
    // At intensity 1 a is 0.11, so the tint runs from about 0.017 in the middle to 0.209 at the
    // rim. The fire field comes second and lies over this one when both are active.
    double a = 0.05 + 0.06 * powers.slowmo.intensity;
    Gradient cold =
        Gradient::radial(width / 2, 0.52 * height, 0.18 * inner, width / 2, 0.52 * height, 0.72 * outer);
    cold.addColorStop(0, rgba(65, 110, 255, 0.15 * a));
    cold.addColorStop(0.62, rgba(65, 110, 255, a));
    cold.addColorStop(1, rgba(22, 37, 98, 1.9 * a));
    c.setFillStyle(cold);
    c.fillRect(0, 0, width, height);
  }
  if (powers.fire.active) {
    double a = (0.1 + 0.12 * powers.fire.intensity) * expiryBlink(powers.fire.expiring);
    c.setFillStyle(kPalette.fireSmoke);
    c.fillRect(0, 0, width, height);
    Gradient warm =
        Gradient::radial(width / 2, 0.52 * height, 0.12 * inner, width / 2, 0.52 * height, 0.74 * outer);
    warm.addColorStop(0, rgba(255, 208, 96, 0.2 * a));
    warm.addColorStop(0.62, rgba(255, 122, 32, a));
    warm.addColorStop(1, rgba(108, 30, 12, 1.5 * a));
    c.setFillStyle(warm);
    c.fillRect(0, 0, width, height);
  }
  c.restore();
}

void EffectLayer::drawDriftMarks(const ArenaFrame& frame, const std::vector<std::size_t>& driftLanes,
                                 double direction) {
  if (driftLanes.empty()) return;
  Canvas& c = frame.canvas;
  double k = frame.k();
  double t = frame.runTime;
  // Marks travel against the sign of direction: exactly 1 moves them towards smaller angles, and
  // other values towards larger ones.
  double sense = direction == 1 ? -1.0 : 1.0;
  c.save();
  c.setFillStyle(kPalette.drift);
  c.setGlobalAlpha(0.3);
  c.setShadowBlur(0);
  for (std::size_t i : driftLanes) {
    double rho = frame.laneRadius(i);
    // Hashing the lane index gives a lane its own fixed starting angle, so lanes need not line up
    // and the motion depends on the clock alone.
    double s0 = kTau * keyedUnit("drift-marks:" + std::to_string(i));
    for (int j = 0; j < 5; ++j) {
      double phi = s0 + sense * 0.5 * t + j * kTau / 5;
      double r = rho + frame.warpOffset(phi, i);
      // The tip leads by about 7 arena units of arc, turned into an angle by dividing by the
      // radius: r = 100 with k = 1 gives 0.07. The 0.03 floor keeps the arrow from flattening on
      // wide lanes, and the inner max prevents division by zero.
      double tipAngle = phi + sense * std::max(0.03, 7 * k / std::max(1.0, r));
      double half = std::max(1.6, 2.4 * k);
      ScreenPoint tip = frame.point(tipAngle, r);
      ScreenPoint outer = frame.point(phi, r + half);
      ScreenPoint inner = frame.point(phi, r - half);
      c.beginPath();
      c.moveTo(tip.x, tip.y);
      c.lineTo(outer.x, outer.y);
      c.lineTo(inner.x, inner.y);
      c.closePath();
      c.fill();
    }
  }
  c.restore();
}

void EffectLayer::drawBoltRay(const ArenaFrame& frame, const PowerUpLook& powers, double playerAngle) {
  if (!powers.bolt.active || frame.laneCount() == 0) return;
  Canvas& c = frame.canvas;
  double k = frame.k();
  double t = frame.runTime;
  double blink = expiryBlink(powers.bolt.expiring, 0.3);
  // zap is 1 when the wave starts and reaches 0 at age 0.22. It thickens the ray, brightens its
  // glow and widens its wobble.
  double zap = 1 - smoothstep(powers.bolt.waveAge / 0.22);
  double r0 = 0.86 * frame.layout.innermostRadius();
  double r1 = 1.14 * frame.layout.outermostRadius();
  double ux = std::cos(playerAngle);
  double uy = std::sin(playerAngle);
  auto rayPath = [&] {
    c.beginPath();
    for (int j = 0; j <= 14; ++j) {
      double r = r0 + j / 14.0 * (r1 - r0);
      // The second sine is zero at j = 0 and j = 14, which pins both ends of the ray and leaves
      // the middle to swing by up to 6.5 arena units at full zap.
      double side = std::sin(41 * t + 2.7 * j) * std::sin(kPi * j / 14) * (3.5 + 3 * zap) * k;
      double x = frame.layout.centerX + ux * r - uy * side;
      double y = frame.layout.centerY + uy * r + ux * side;
      if (j == 0) {
        c.moveTo(x, y);
      } else {
        c.lineTo(x, y);
      }
    }
  };
  c.save();
  c.setLineCap(LineCap::Round);
  c.setShadowColor(kPalette.bolt);
  c.setShadowBlur((12 + 18 * zap) * k);
  c.setLineWidth(std::max(2.5, (5 + 7 * zap) * k));
  c.setStrokeStyle(kPalette.bolt);
  c.setGlobalAlpha(clamp01((0.3 + 0.3 * zap) * blink));
  rayPath();
  c.stroke();
  c.setLineWidth(std::max(1.2, (1.8 + 2 * zap) * k));
  c.setStrokeStyle(kPalette.boltCore);
  c.setGlobalAlpha(clamp01(0.85 * blink));
  // The path depends on nothing that changed since the first call, so the thin core lies exactly
  // along the wide glow.
  rayPath();
  c.stroke();
  c.setFillStyle(kPalette.boltCore);
  c.setGlobalAlpha(clamp01((0.35 + 0.5 * zap) * blink));
  c.setShadowBlur(14 * k);
  for (double radius : frame.layout.orbitRadii) {
    fillCircle(c, frame.layout.centerX + ux * radius, frame.layout.centerY + uy * radius,
               std::max(1.4, (2 + 3.5 * zap) * k));
  }
  c.restore();
}

// craftRadius is in canvas pixels, since the flip pulse hands it to arc unscaled.
void EffectLayer::drawWaves(const ArenaFrame& frame, const PowerUpLook& powers, ScreenPoint p,
                            double playerAngle, double craftRadius, bool flipAllowed) {
  drawBurnWave(frame, powers, p);
  drawHitWave(frame, powers, p);
  if (flipAllowed) drawFlipPulse(frame, powers, p, playerAngle, craftRadius);
  drawSlowmoWave(frame, powers);
}

void EffectLayer::drawBurnWave(const ArenaFrame& frame, const PowerUpLook& powers, ScreenPoint p) {
  double age = powers.fire.waveAge;
  // The negated comparison also turns away a NaN age, which a plain age >= 0.28 test would let
  // through.
  if (!(age < 0.28)) return;
  Canvas& c = frame.canvas;
  double k = frame.k();
  double q = age / 0.28;
  double f = 1 - smoothstep(q);
  double r = lerp(10, 34, q) * k;
  c.save();
  c.setStrokeStyle(kPalette.fireCore);
  c.setGlobalAlpha(clamp01(0.82 * f));
  c.setShadowColor(kPalette.fire);
  c.setShadowBlur(18 * k);
  c.setLineWidth(std::max(2.0, 3 * k));
  strokeCircle(c, p.x, p.y, r);
  c.setFillStyle(kPalette.fire);
  c.setGlobalAlpha(clamp01(0.48 * f));
  for (int j = 0; j < 10; ++j) {
    double angle = j * kTau / 10 + 1.8 * q;
    // The fixed key repeats the same spark pattern for each burn. The sparks move outward with the
    // ring while turning by 1.8 radians in total.
    double reach = r * keyedRange("fire-burn-wave", j, "r", 0.55, 1.12);
    fillCircle(c, p.x + std::cos(angle) * reach, p.y + std::sin(angle) * reach, std::max(1.2, 2.2 * k));
  }
  c.restore();
}

void EffectLayer::drawHitWave(const ArenaFrame& frame, const PowerUpLook& powers, ScreenPoint p) {
  double age = powers.hitWaveAge;
  if (!(age < 0.3)) return;
  Canvas& c = frame.canvas;
  double k = frame.k();
  double q = age / 0.3;
  double f = 1 - smoothstep(q);
  // This repeats the craft's size with a fixed 6, so the arc below starts on the shield ring, at
  // 2.1 times it, when playerRadius is 6.
  double l = std::max(5.0, 6 * k);
  int n = std::max(1, powers.shieldMaxCharges);
  // shieldCharges is the index of the first empty slot: with 2 of 3 left, the burst takes slot 2.
  // The offset and spin match drawAuraAndShield, so the arc breaks away from where it stood.
  double start = -kPi / 2 + powers.shieldCharges * kTau / n + 0.12 + 0.6 * frame.runTime;
  c.save();
  c.setStrokeStyle(kPalette.shield);
  c.setShadowColor(kPalette.shield);
  c.setGlobalAlpha(clamp01(0.95 * f));
  c.setShadowBlur(18 * k);
  c.setLineWidth(std::max(1.8, (2.8 - 1.2 * q) * k));
  c.beginPath();
  c.arc(p.x, p.y, l * lerp(2.1, 3.4, q), start, start + kTau / n - 0.24);
  c.stroke();
  c.setGlobalAlpha(clamp01(0.6 * f));
  c.setShadowBlur(22 * k);
  c.setLineWidth(std::max(1.5, 2.4 * k));
  strokeCircle(c, p.x, p.y, lerp(8, 38, q) * k);
  c.setStrokeStyle(kPalette.shieldCore);
  c.setGlobalAlpha(clamp01(0.4 * f));
  c.setShadowBlur(0);
  c.setLineWidth(std::max(1.0, 1.4 * k));
  strokeCircle(c, p.x, p.y, lerp(4, 22, q) * k);
  c.restore();
}

void EffectLayer::drawFlipPulse(const ArenaFrame& frame, const PowerUpLook& powers, ScreenPoint p,
                                double playerAngle, double craftRadius) {
  if (!powers.flipping) return;
  Canvas& c = frame.canvas;
  double k = frame.k();
  // Clamping keeps 1 - progress from going negative, which would make the fractional power below
  // NaN.
  double progress = clamp01(powers.flipProgress);
  double d = powers.direction < 0 ? -1 : 1;
  c.save();
  c.setStrokeStyle(kPalette.bonusCore);
  // The ring is brightest halfway through: progress 0.25 gives 0.4 and 0.5 gives 0.8.
  c.setGlobalAlpha(clamp01(0.8 * (1 - std::abs(progress - 0.5) * 2)));
  c.setShadowColor(kPalette.bonus);
  c.setShadowBlur(22 * k);
  c.setLineWidth(std::max(1.5, 2.6 * k));
  strokeCircle(c, p.x, p.y, lerp(8, 26, progress) * k);

  double sweep = 1.25 * (0.35 + 0.65 * progress);
  // This envelope climbs over the first fifth of the flip and drops to 0 at its end, fading the
  // band, tail and arrowhead together.
  double e = std::min(1.0, 5 * progress) * std::pow(1 - progress, 0.55);
  double cx = frame.layout.centerX;
  double cy = frame.layout.centerY;
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.setLineCap(LineCap::Round);
  c.setGlobalAlpha(clamp01(0.2 * e));
  c.setLineWidth(std::max(3.0, 7 * k));
  c.setShadowBlur(14 * k);
  c.beginPath();
  // The last argument has to agree with the sign of d, or the arc would run the long way round the
  // circle.
  c.arc(cx, cy, craftRadius, playerAngle, playerAngle + sweep * d, d < 0);
  c.stroke();
  c.setLineWidth(std::max(1.5, 3.2 * k));
  c.setShadowBlur(10 * k);
  for (int j = 0; j < 7; ++j) {
    // Seven short arcs form a tail whose alpha factor climbs from about 0.04 at the craft to 1 at
    // the head.
    c.setGlobalAlpha(clamp01(0.95 * e * std::pow((j + 1) / 7.0, 1.6)));
    c.beginPath();
    c.arc(cx, cy, craftRadius, playerAngle + sweep * d * j / 7, playerAngle + sweep * d * (j + 1) / 7, d < 0);
    c.stroke();
  }
  double head = playerAngle + sweep * d;
  double b = std::max(9.0, 13 * k);
  double rx = std::cos(head);
  double ry = std::sin(head);
  // This is the unit tangent pointing the way the sweep goes. The arrowhead's tip lies 0.5 * b
  // ahead along it, and its base 0.22 * b behind, spread 0.42 * b to either side along the radius.
  double tx = -ry * d;
  double ty = rx * d;
  double hx = cx + rx * craftRadius;
  double hy = cy + ry * craftRadius;
  c.setFillStyle(kPalette.bonusCore);
  c.setGlobalAlpha(clamp01(e));
  c.beginPath();
  c.moveTo(hx + 0.5 * b * tx, hy + 0.5 * b * ty);
  c.lineTo(hx - 0.22 * b * tx + 0.42 * b * rx, hy - 0.22 * b * ty + 0.42 * b * ry);
  c.lineTo(hx - 0.22 * b * tx - 0.42 * b * rx, hy - 0.22 * b * ty - 0.42 * b * ry);
  c.closePath();
  c.fill();
  c.restore();
}

void EffectLayer::drawSlowmoWave(const ArenaFrame& frame, const PowerUpLook& powers) {
  double age = powers.slowmo.waveAge;
  if (!(age < 0.35)) return;
  Canvas& c = frame.canvas;
  double k = frame.k();
  double q = age / 0.35;
  double f = 1 - smoothstep(q);
  // The ring starts inside the outermost orbit and ends at 1.58 times its radius, with a fainter
  // one following at 0.72 of its size.
  double radius = frame.layout.outermostRadius() * lerp(0.62, 1.58, q);
  c.save();
  c.setStrokeStyle(kPalette.slowmo);
  c.setShadowColor(kPalette.slowmo);
  c.setShadowBlur(18 * k);
  c.setGlobalAlpha(clamp01(0.72 * f));
  c.setLineWidth(std::max(2.0, 3 * k));
  strokeCircle(c, frame.layout.centerX, frame.layout.centerY, radius);
  c.setGlobalAlpha(clamp01(0.34 * f));
  c.setLineWidth(std::max(1.0, 1.5 * k));
  strokeCircle(c, frame.layout.centerX, frame.layout.centerY, 0.72 * radius);
  c.restore();
}

}  // namespace podem
