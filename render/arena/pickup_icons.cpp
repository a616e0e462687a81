/*
 * Paints pickup icons about the origin as layers of canvas fills and strokes, back to front.
 * Motion is worked out from p.time and from values keyed by p.id, so nothing is remembered between
 * frames and two icons of one kind need not turn in step. Shapes scale with p.size, while line
 * widths usually follow p.scale with a floor in pixels. Each icon wraps itself in save and
 * restore, but inside it colour, alpha, glow and transform carry from one step to the next, so the
 * order of calls matters.
 */
#include "render/arena/pickup_icons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "render/shared/canvas_shapes.h"
#include "render/shared/easing.h"
#include "render/shared/palette.h"

namespace podem {
namespace {

using Points = std::initializer_list<std::pair<double, double>>;

// A closed polygon of unit points scaled by a.
void polygon(Canvas& c, Points points, double a) {
  // Only lays down the path, so the caller can fill it, stroke it or do both.
  c.beginPath();
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first) {
      c.moveTo(x * a, y * a);
    } else {
      c.lineTo(x * a, y * a);
    }
    first = false;
  }
  c.closePath();
}

// The glow stays on for later drawing until the blur is set again or the canvas state is restored.
void glow(Canvas& c, std::string_view colour, double blur) {
  c.setShadowColor(colour);
  c.setShadowBlur(blur);
}

// The same key gives the same value on each frame, which lets it serve as a fixed starting phase.
double u(const std::string& key) {
  return keyedUnit(key);
}

}  // namespace

void PickupIcons::haloDisc(Canvas& c, const IconParams& p, std::string_view fill, std::string_view glowColour,
                           double alpha, double blur) {
  // A quiet icon leaves before touching the canvas, so callers must not count on the fill, alpha
  // or glow set below.
  if (p.quiet) return;
  c.setFillStyle(fill);
  c.setGlobalAlpha(clamp01(alpha));
  glow(c, glowColour, blur);
  fillDisc(c, 0, 0, 3.2 * p.size);
}

void PickupIcons::ring(Canvas& c, double radius, std::string_view colour, double alpha, double width,
                       double blur) {
  c.setStrokeStyle(colour);
  c.setGlobalAlpha(clamp01(alpha));
  c.setLineWidth(width);
  glow(c, colour, blur);
  c.beginPath();
  // The floor keeps a negative radius from reaching arc.
  c.arc(0, 0, std::max(0.0, radius), 0, kTau);
  c.stroke();
}

void PickupIcons::strikeMark(Canvas& c, double halfLength, double alpha, std::string_view colour,
                             double scale, double angle) {
  double dx = std::cos(angle) * halfLength;
  double dy = std::sin(angle) * halfLength;
  // The state is put back at the end, but the current path is not part of it: a path the caller
  // was building is replaced by the strike.
  c.save();
  c.setLineCap(LineCap::Round);
  c.setShadowBlur(0);
  c.setStrokeStyle(kPalette.background);
  c.setGlobalAlpha(clamp01(0.6 * alpha));
  c.setLineWidth(std::max(2.0, 3.4 * scale));
  c.beginPath();
  c.moveTo(-dx, -dy);
  c.lineTo(dx, dy);
  c.stroke();
  c.setStrokeStyle(colour);
  c.setGlobalAlpha(clamp01(alpha));
  c.setLineWidth(std::max(1.2, 2 * scale));
  glow(c, colour, 8 * scale);
  // Strokes the same path again, narrower than the underline: at scale 1 the widths are 3.4 and 2,
  // which leaves a dark edge of 0.7 on either side.
  c.stroke();
  c.restore();
}

// The three tiers share the halo, ring and motes. Rich adds turning arcs outside the ring, and
// Star changes the colours and puts the star body in place of the diamond.
void PickupIcons::bonus(Canvas& c, const IconParams& p, IconTier tier) {
  bool star = tier == IconTier::Star;
  std::string_view h = star ? kPalette.bonusStar : kPalette.bonus;
  std::string_view f = star ? kPalette.star : kPalette.bonusCore;
  double a = p.size, s = p.alpha, n = p.pulse, t = p.time, k = p.scale;
  c.save();
  haloDisc(c, p, h, h, s * (0.18 + 0.07 * n), 24 * k);
  ring(c, a * (1.45 + 0.18 * n), h, 0.72 * s, std::max(1.2, 1.8 * k), 16 * k);
  if (tier == IconTier::Rich) {
    c.setShadowBlur(0);
    c.setStrokeStyle(kPalette.bonusCore);
    c.setGlobalAlpha(clamp01(0.8 * s));
    c.setLineWidth(std::max(1.0, 1.5 * k));
    for (int j = 0; j < 4; ++j) {
      double start = -1.1 * t + kTau * u(p.id) + j * kPi / 2;
      c.beginPath();
      // Each arc spans about 53 degrees of its quarter turn, leaving gaps of about 37 degrees.
      c.arc(0, 0, a * (2.05 + 0.12 * n), start, start + kPi / 3.4);
      c.stroke();
    }
  }
  // An inner save keeps the body's spin away from the motes, which are drawn after the restore and
  // follow their own angles.
  c.save();
  c.rotate(1.7 * t + kPi * u(p.id));
  glow(c, h, 10 * k);
  if (!star) {
    polygon(c, {{0, -1.1}, {0.82, 0}, {0, 1.1}, {-0.82, 0}}, a);
    c.setFillStyle(f);
    c.setGlobalAlpha(clamp01(s));
    c.fill();
    c.setStrokeStyle(h);
    c.setGlobalAlpha(clamp01(0.86 * s));
    c.setLineWidth(std::max(1.0, 1.4 * k));
    c.stroke();
  } else {
    starBody(c, p);
  }
  c.restore();
  if (!p.quiet) bonusMotes(c, p, h, f);
  c.restore();
}

// Turns the canvas for the core without undoing it, so the caller must hold a save around this
// call, as bonus does.
void PickupIcons::starBody(Canvas& c, const IconParams& p) {
  double a = p.size, s = p.alpha, t = p.time, k = p.scale;
  auto starPath = [&](double outer, double inner) {
    c.beginPath();
    // Eight points alternate between the outer and inner radius, giving four tips, the first at
    // the top before any rotation.
    for (int j = 0; j < 8; ++j) {
      double angle = -kPi / 2 + j * kPi / 4;
      double r = (j % 2 == 0 ? outer : inner) * a;
      if (j == 0) {
        c.moveTo(std::cos(angle) * r, std::sin(angle) * r);
      } else {
        c.lineTo(std::cos(angle) * r, std::sin(angle) * r);
      }
    }
    c.closePath();
  };
  // The gradient ends at the star's tips, 1.35 times the size; the tiny floor keeps its radius
  // above zero when the size is 0.
  Gradient body = Gradient::radial(0, 0, 0, 0, 0, std::max(1e-6, 1.35 * a));
  body.addColorStop(0, kPalette.star);
  body.addColorStop(0.55, kStarHighlight);
  body.addColorStop(1, kPalette.bonusStar);
  starPath(1.35, 0.3);
  c.setFillStyle(body);
  glow(c, kPalette.bonusStar, 10 * k);
  c.setGlobalAlpha(clamp01(s));
  c.fill();
  c.setStrokeStyle(kStarHighlight);
  c.setGlobalAlpha(clamp01(0.8 * s));
  c.setLineWidth(std::max(1.0, 1.2 * k));
  c.stroke();
  // This adds to the rotation already set by bonus: 1.7 - 2.9 leaves -1.2 radians per unit of
  // time, so the core turns against the outer star.
  c.rotate(-2.9 * t - kPi * u(p.id + ":core"));
  starPath(0.74, 0.2);
  c.setFillStyle(kPalette.star);
  c.setGlobalAlpha(clamp01(0.9 * s));
  c.fill();
  c.setGlobalAlpha(clamp01(s));
  fillDisc(c, 0, 0, std::max(1.0, 0.17 * a));
}

void PickupIcons::bonusMotes(Canvas& c, const IconParams& p, std::string_view h, std::string_view f) {
  double a = p.size, s = p.alpha, t = p.time;
  c.setShadowBlur(0);
  for (int j = 0; j < 5; ++j) {
    // Each mote has its own speed, from 1.2 for the first to 1.72 for the fifth, so their spacing
    // keeps changing instead of turning as a rigid wheel.
    double angle = t * (1.2 + 0.13 * j) + j * kTau / 5 + u(p.id + ":" + std::to_string(j));
    double radius = a * (1.9 + keyedRange(p.id, j, "bonus-mote", -0.18, 0.22));
    c.setFillStyle(j % 2 == 0 ? h : f);
    c.setGlobalAlpha(clamp01(s * keyedRange(p.id, j, "bonus-alpha", 0.42, 0.9)));
    fillDisc(c, std::cos(angle) * radius, std::sin(angle) * radius,
             std::max(1.2, a * keyedRange(p.id, j, "bonus-size", 0.12, 0.2)));
  }
}

// Draws two hexagons, at 1.5 and 0.78 times the size, under one rotation so that their corners
// stay in line; only the outer one glows.
void PickupIcons::shield(Canvas& c, const IconParams& p) {
  double a = p.size, s = p.alpha, n = p.pulse, k = p.scale;
  c.save();
  haloDisc(c, p, kPalette.shieldDeep, kPalette.shield, s * (0.14 + 0.07 * n), 26 * k);
  c.rotate(0.5 * p.time + kPi * u(p.id));
  auto hexagon = [&](double radius) {
    c.beginPath();
    for (int j = 0; j < 6; ++j) {
      // The quarter-turn offset puts the first corner at the top of the unrotated shape.
      double angle = j * kPi / 3 - kPi / 2;
      if (j == 0) {
        c.moveTo(std::cos(angle) * radius, std::sin(angle) * radius);
      } else {
        c.lineTo(std::cos(angle) * radius, std::sin(angle) * radius);
      }
    }
    c.closePath();
  };
  c.setStrokeStyle(kPalette.shield);
  c.setGlobalAlpha(clamp01(0.92 * s));
  glow(c, kPalette.shield, 14 * k);
  c.setLineWidth(std::max(1.6, 2.2 * k));
  hexagon(1.5 * a);
  c.stroke();
  c.setShadowBlur(0);
  c.setStrokeStyle(kPalette.shieldCore);
  c.setGlobalAlpha(clamp01(0.85 * s));
  c.setLineWidth(std::max(1.0, 1.3 * k));
  hexagon(0.78 * a);
  c.stroke();
  c.restore();
}

void PickupIcons::fire(Canvas& c, const IconParams& p) {
  double a = p.size, s = p.alpha, n = p.pulse, t = p.time, k = p.scale;
  c.save();
  haloDisc(c, p, kPalette.fireDeep, kPalette.fire, s * (0.2 + 0.1 * n), 28 * k);
  ring(c, a * (1.45 + 0.2 * n), kPalette.fire, 0.78 * s, std::max(1.3, 1.9 * k), 16 * k);
  c.save();
  // The flame sways instead of spinning, up to 0.18 radians, about 10 degrees, to either side. The
  // save around it keeps the embers out of the sway.
  c.rotate(0.18 * std::sin(4 * t));
  c.setFillStyle(kPalette.fireCore);
  c.setGlobalAlpha(clamp01(s));
  glow(c, kPalette.fire, 13 * k);
  c.beginPath();
  c.moveTo(0, -1.25 * a);
  // The first curve runs down the right side from tip to base and the second climbs the left;
  // their unequal control points keep the flame from being a mirror image.
  c.bezierCurveTo(0.75 * a, -0.45 * a, 0.42 * a, 0.82 * a, 0, 1.1 * a);
  c.bezierCurveTo(-0.52 * a, 0.4 * a, -0.72 * a, -0.4 * a, 0, -1.25 * a);
  c.closePath();
  c.fill();
  c.restore();
  if (!p.quiet) {
    c.setShadowBlur(0);
    for (int j = 0; j < 7; ++j) {
      // The minus sign sends the embers round the opposite way to the bonus motes, at rates from
      // 1.15 to 1.87.
      double angle = -t * (1.15 + 0.12 * j) + j * kTau / 7 + kPi * u(p.id + ":" + std::to_string(j));
      double radius = a * keyedRange(p.id, j, "fire-ember-radius", 1.5, 2.4);
      c.setFillStyle(j % 2 == 0 ? kPalette.fire : kPalette.fireCore);
      c.setGlobalAlpha(clamp01(s * keyedRange(p.id, j, "fire-ember-alpha", 0.34, 0.82)));
      fillDisc(c, std::cos(angle) * radius, std::sin(angle) * radius,
               std::max(1.1, a * keyedRange(p.id, j, "fire-ember-size", 0.1, 0.18)));
    }
  }
  c.restore();
}

void PickupIcons::bolt(Canvas& c, const IconParams& p) {
  double a = p.size, s = p.alpha, n = p.pulse, t = p.time, k = p.scale;
  c.save();
  haloDisc(c, p, kPalette.boltDeep, kPalette.bolt, s * (0.18 + 0.16 * n), 30 * k);
  // The zigzag is stroked and never filled, so the bolt is an outline; the miter joins below keep
  // its corners sharp.
  polygon(c, {{0.26, -1.15}, {-0.42, -0.05}, {0.1, -0.05}, {-0.3, 1.15}, {0.46, 0.02}, {-0.06, 0.02}}, a);
  c.setStrokeStyle(kPalette.boltCore);
  c.setGlobalAlpha(clamp01(s));
  c.setLineWidth(std::max(1.6, 2.4 * k));
  c.setLineJoin(LineJoin::Miter);
  glow(c, kPalette.bolt, 18 * k);
  c.stroke();
  c.setShadowBlur(0);
  c.setLineWidth(std::max(1.0, 1.4 * k));
  for (int j = 0; j < 5; ++j) {
    // A whole-number step that changes 14 times per unit of time. It is part of the hash key, so a
    // spark holds its angle for one step and then jumps: at t = 0.5 spark 0 uses step 7 and spark
    // 1 step 10.
    long m = static_cast<long>(std::floor(14 * t + 3 * j));
    double angle = kTau * u(p.id + ":" + std::to_string(j) + ":" + std::to_string(m));
    double h = a * keyedRange(p.id, j, "bolt-spark-radius", 1.4, 2.5);
    c.setStrokeStyle(j % 2 == 0 ? kPalette.bolt : kPalette.boltCore);
    c.setGlobalAlpha(clamp01(s * keyedRange(p.id, j, "bolt-spark-alpha", 0.3, 0.85)));
    c.beginPath();
    // A spark covers only the outer 30 percent of its radius, which keeps it away from the middle.
    c.moveTo(std::cos(angle) * 0.7 * h, std::sin(angle) * 0.7 * h);
    c.lineTo(std::cos(angle) * h, std::sin(angle) * h);
    c.stroke();
  }
  c.restore();
}

void PickupIcons::timer(Canvas& c, const IconParams& p, bool rush) {
  std::string_view deep = rush ? kPalette.rushDeep : kPalette.slowmoDeep;
  std::string_view main = rush ? kPalette.rush : kPalette.slowmo;
  std::string_view core = rush ? kPalette.rushCore : kPalette.slowmoCore;
  double a = p.size, s = p.alpha, n = p.pulse, t = p.time, k = p.scale;
  c.save();
  haloDisc(c, p, deep, main, s * (0.16 + 0.08 * n), 28 * k);
  c.setShadowBlur(0);
  c.setStrokeStyle(main);
  c.setGlobalAlpha(clamp01(0.68 * s));
  c.setLineWidth(std::max(1.2, 1.8 * k));
  c.setLineDash({3 * k, 4 * k});
  c.beginPath();
  // Moving the start of a full circle carries the dashes round, so the ring seems to turn without
  // rotating the canvas.
  c.arc(0, 0, a * (1.55 + 0.16 * n), 0.7 * t, 0.7 * t + kTau);
  c.stroke();
  // The dash pattern must be cleared here, or the hourglass frame below would be dashed too.
  c.setLineDash({});
  c.rotate(-1.15 * t + kPi * u(p.id));
  c.setFillStyle(core);
  c.setGlobalAlpha(clamp01(s));
  glow(c, main, 12 * k);
  // The two triangles point at each other and stop 0.12 short of the centre, leaving a neck 0.24
  // of the size high.
  polygon(c, {{-0.65, -1}, {0.65, -1}, {0, -0.12}}, a);
  c.fill();
  polygon(c, {{-0.65, 1}, {0.65, 1}, {0, 0.12}}, a);
  c.fill();
  c.setStrokeStyle(main);
  c.setGlobalAlpha(clamp01(0.88 * s));
  c.setLineWidth(std::max(1.0, 1.4 * k));
  c.strokeRect(-0.74 * a, -a, 1.48 * a, 2 * a);
  c.restore();
}

void PickupIcons::reverse(Canvas& c, const IconParams& p, double direction) {
  double a = p.size, s = p.alpha, n = p.pulse, k = p.scale;
  // Reduces direction to a sign, with 0 counted as forward, so its magnitude cannot change the
  // spin rate.
  double sigma = direction < 0 ? -1 : 1;
  c.save();
  haloDisc(c, p, kPalette.bonus, kPalette.bonus, s * (0.14 + 0.07 * n), 24 * k);
  c.rotate(-sigma * 2.4 * p.time);
  // Two arcs half a turn apart, each 0.78 of a half turn long; the 40 degrees left between them
  // make room for the arrowheads.
  for (double start : {0.42, kPi + 0.42}) {
    c.setStrokeStyle(kPalette.bonus);
    c.setGlobalAlpha(clamp01(0.95 * s));
    c.setLineWidth(std::max(2.0, 2.8 * k));
    glow(c, kPalette.bonus, 12 * k);
    c.beginPath();
    c.arc(0, 0, 1.3 * a, start, start + 0.78 * kPi);
    c.stroke();
    double rx = std::cos(start), ry = std::sin(start);
    double px = rx * 1.3 * a, py = ry * 1.3 * a;
    // The radius direction turned by a quarter turn gives the tangent. The head's tip lies 0.42
    // back along it from the arc's start, and its two base corners lie 0.24 forward and 0.4 to
    // either side.
    double tx = -ry, ty = rx;
    c.setFillStyle(kPalette.bonusCore);
    c.setGlobalAlpha(clamp01(s));
    c.beginPath();
    c.moveTo(px - 0.42 * a * tx, py - 0.42 * a * ty);
    c.lineTo(px + 0.24 * a * tx + 0.4 * a * rx, py + 0.24 * a * ty + 0.4 * a * ry);
    c.lineTo(px + 0.24 * a * tx - 0.4 * a * rx, py + 0.24 * a * ty - 0.4 * a * ry);
    c.closePath();
    c.fill();
  }
  c.restore();
}

void PickupIcons::drift(Canvas& c, const IconParams& p, double angle, bool ends) {
  double a = p.size, s = p.alpha, t = p.time, k = p.scale;
  constexpr double kRing = 2.1822;
  c.save();
  // Local down comes to point opposite to angle: with angle 0 the chevrons, which move down in
  // local terms, travel towards negative x.
  c.rotate(angle + kPi / 2);
  haloDisc(c, p, kPalette.driftDeep, kPalette.drift, 0.16 * s, 24 * k);
  // The ring encloses the chevrons, whose furthest corner, at 0.66 across and 1.95 up, is about
  // 2.06 sizes from the centre.
  ring(c, kRing * a, kPalette.drift, 0.5 * s, std::max(0.9, 1.4 * k), 0);
  c.setStrokeStyle(kPalette.drift);
  c.setLineWidth(std::max(1.2, 2.4 * k));
  c.setLineCap(LineCap::Round);
  c.setLineJoin(LineJoin::Round);
  for (int j = 0; j < 3; ++j) {
    double d = std::fmod(1.6 * t + j / 3.0, 1.0);
    // fmod keeps the sign of its input, so a negative time is brought back into 0 to 1.
    if (d < 0) d += 1;
    double y = (d - 0.5) * 2.9;
    // Alpha runs from 0.34 at both ends of the travel to 0.9 halfway, so a chevron is at its
    // faintest when it jumps back to the start.
    c.setGlobalAlpha(clamp01(s * (0.34 + 0.56 * std::sin(kPi * d))));
    c.beginPath();
    c.moveTo(-0.66 * a, (y - 0.5) * a);
    c.lineTo(0, y * a);
    c.lineTo(0.66 * a, (y - 0.5) * a);
    c.stroke();
  }
  c.setGlobalAlpha(clamp01(s));
  c.beginPath();
  // One path serves both branches: a larger hollow circle with a strike when ends is set, a
  // smaller filled dot otherwise.
  c.arc(0, 0, std::max(1.2, a * (ends ? 0.3 : 0.2)), 0, kTau);
  if (ends) {
    c.setStrokeStyle(kPalette.driftCore);
    c.setLineWidth(std::max(1.0, 1.5 * k));
    c.stroke();
    strikeMark(c, kRing * a, s, kPalette.driftCore, k);
  } else {
    c.setFillStyle(kPalette.driftCore);
    c.fill();
  }
  c.restore();
}

void PickupIcons::warp(Canvas& c, const IconParams& p, bool ends) {
  double a = p.size, s = p.alpha, n = p.pulse, t = p.time, k = p.scale;
  double radius = a * (1.55 + 0.16 * n);
  c.save();
  haloDisc(c, p, kPalette.warpDeep, kPalette.warp, s * (0.16 + 0.08 * n), 28 * k);
  c.setStrokeStyle(kPalette.warp);
  c.setGlobalAlpha(clamp01(0.7 * s));
  c.setLineWidth(std::max(1.2, 1.8 * k));
  glow(c, kPalette.warp, 16 * k);
  c.beginPath();
  for (int j = 0; j <= 64; ++j) {
    double theta = j * kTau / 64;
    // The outline swells and shrinks by 11 percent in three lobes. Three whole waves fit a turn,
    // so the closing point meets the first one.
    double r = radius * (1 + 0.11 * std::sin(3 * theta + 0.6 * t + kTau * u(p.id)));
    if (j == 0) {
      c.moveTo(std::cos(theta) * r, std::sin(theta) * r);
    } else {
      c.lineTo(std::cos(theta) * r, std::sin(theta) * r);
    }
  }
  c.closePath();
  c.stroke();
  c.save();
  c.rotate(1.4 * t + kPi * u(p.id));
  double shear = (0.34 + 0.16 * n) * (ends ? -1 : 1);
  // Applied after the rotation, the slant lies along the diamond's own axes and turns with it;
  // ends flips it to lean the other way.
  c.transform(1, 0, shear, 1, 0, 0);
  glow(c, kPalette.warp, 12 * k);
  polygon(c, {{0, -1.05}, {0.8, 0}, {0, 1.05}, {-0.8, 0}}, a);
  c.setFillStyle(kPalette.warpCore);
  // With ends the fill drops to 0.28 while the outline takes the core colour at full strength, so
  // the diamond looks hollow.
  c.setGlobalAlpha(clamp01((ends ? 0.28 : 1.0) * s));
  c.fill();
  c.setStrokeStyle(ends ? kPalette.warpCore : kPalette.warp);
  c.setGlobalAlpha(clamp01((ends ? 1.0 : 0.86) * s));
  c.setLineWidth(ends ? std::max(1.1, 1.7 * k) : std::max(1.0, 1.4 * k));
  c.stroke();
  c.restore();
  // Drawn after the inner restore so that the strike is neither turned nor slanted. Its
  // half-length of 1.12 radii just passes the ring's furthest bulge of 1.11.
  if (ends) strikeMark(c, 1.12 * radius, s, kPalette.warpCore, k);
  c.restore();
}

void PickupIcons::resonance(Canvas& c, const IconParams& p, double angle) {
  double a = p.size, s = p.alpha, n = p.pulse, t = p.time, k = p.scale;
  c.save();
  haloDisc(c, p, kPalette.resonanceDeep, kPalette.resonance, s * (0.16 + 0.08 * n), 28 * k);
  ring(c, a * (1.5 + 0.2 * n), kPalette.resonance, 0.7 * s, std::max(1.2, 1.8 * k), 16 * k);
  // Lays the string at right angles to angle, so with angle 0 it runs up and down.
  c.rotate(angle + kPi / 2);
  glow(c, kPalette.resonance, 10 * k);
  c.setLineCap(LineCap::Round);
  c.setStrokeStyle(kPalette.resonance);
  c.setGlobalAlpha(clamp01(0.6 * s));
  c.setLineWidth(std::max(0.9, 1.4 * k));
  // Two fixed, fainter curves mark the limits between which the bright string swings.
  for (double bow : {0.92, -0.92}) {
    c.beginPath();
    c.moveTo(-0.95 * a, 0);
    c.quadraticCurveTo(0, bow * a, 0.95 * a, 0);
    c.stroke();
  }
  double v = std::sin(9 * t + kTau * u(p.id));
  c.setStrokeStyle(kPalette.resonanceCore);
  c.setGlobalAlpha(clamp01(s));
  c.setLineWidth(std::max(1.1, 1.7 * k));
  c.beginPath();
  c.moveTo(-0.95 * a, 0);
  // v goes from -1 to 1, so the string reaches each limit curve at its extremes. A quadratic curve
  // rises to half its control height, here 0.46 of the size at most.
  c.quadraticCurveTo(0, 0.92 * v * a, 0.95 * a, 0);
  c.stroke();
  c.setFillStyle(kPalette.resonanceCore);
  // Drawn last so that the discs cover the ends of the strings.
  fillDisc(c, -0.95 * a, 0, std::max(1.2, 0.26 * a));
  fillDisc(c, 0.95 * a, 0, std::max(1.2, 0.26 * a));
  c.restore();
}

void PickupIcons::teleportMouth(Canvas& c, const IconParams& p) {
  double a = p.size, s = p.alpha, n = p.pulse, t = p.time, k = p.scale;
  constexpr double kArc = 1.0123;
  c.save();
  c.setShadowBlur(0);
  c.setFillStyle(kPalette.teleportDeep);
  c.setGlobalAlpha(clamp01(0.92 * s));
  fillDisc(c, 0, 0, 1.08 * a);
  // A wide, faint band from about 1.03 to 1.58 sizes, which softens the edge of the dark disc at
  // 1.08.
  ring(c, 1.3 * a, kPalette.teleportDeep, 0.3 * s, 0.55 * a, 0);
  c.setLineCap(LineCap::Round);
  for (int j = 0; j < 4; ++j) {
    std::string_view colour = kTeleportSwirl[j % 2];
    double start = 0.85 * t + j * kPi / 2;
    c.setStrokeStyle(colour);
    c.setGlobalAlpha(clamp01(s * (0.46 + 0.22 * n)));
    c.setLineWidth(std::max(1.0, 2.4 * k));
    glow(c, colour, 20 * k);
    c.beginPath();
    c.arc(0, 0, 1.16 * a, start, start + kArc);
    c.stroke();
  }
  for (int j = 0; j < 4; ++j) {
    // The inner arcs start an eighth of a turn away, swap the colour order and turn the opposite
    // way to the outer ones.
    std::string_view colour = kTeleportSwirl[(j + 3) % 2];
    double start = -1.25 * t + j * kPi / 2 + kPi / 4;
    c.setStrokeStyle(colour);
    c.setGlobalAlpha(clamp01(s * (0.32 + 0.16 * n)));
    c.setLineWidth(std::max(1.0, 1.6 * k));
    glow(c, colour, 14 * k);
    c.beginPath();
    c.arc(0, 0, 0.78 * a, start, start + 0.8 * kArc);
    c.stroke();
  }
  ring(c, 0.99 * a, kPalette.teleport, 0.3 * s, std::max(1.0, k), 0);
  if (!p.quiet) {
    c.setShadowBlur(0);
    for (int j = 0; j < 5; ++j) {
      // Each mote's progress through its fall, spread by fifths and a keyed offset; one fall takes
      // 1 / 0.85, about 1.18 units of time.
      double f = std::fmod(0.85 * t + j / 5.0 + u(p.id + ":" + std::to_string(j)), 1.0);
      if (f < 0) f += 1;
      // Motes spiral in from 2.5 sizes to 0.95, inside the disc's edge. Alpha reaches 0 there,
      // which hides the jump back out.
      double radius = a * (2.5 - 1.55 * f);
      double angle = 1.445 * t + j * kTau / 5 + 1.4 * f;
      c.setFillStyle(kTeleportSwirl[j % 2]);
      c.setGlobalAlpha(clamp01(0.5 * s * (1 - f) * (0.4 + 0.6 * n)));
      fillDisc(c, std::cos(angle) * radius, std::sin(angle) * radius,
               std::max(0.0, 1.7 * k * (1 - 0.45 * f)));
    }
  }
  c.restore();
}

}  // namespace podem
