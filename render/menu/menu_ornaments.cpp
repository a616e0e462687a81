/*
 * Draws the menu's shared pieces with canvas calls and keeps no state between calls, so movement
 * comes from the time or pulse passed in. Item icons go through drawItemIcon, which sets colour,
 * line width and round ends once and hands over to the helper for the item. The helpers rely on
 * those settings and may change alpha and width freely, because drawItemIcon restores the canvas
 * afterwards. strokeLine and trophyPath begin a new path, so a path still being built is lost when
 * they are called.
 */
#include "render/menu/menu_ornaments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "render/menu/menu_layout.h"

namespace podem {
namespace {

// Formulas here can leave the range 0 to 1: the outer arc of a muted sound icon gets 0.3 - 0.33 =
// -0.03, which becomes 0 and hides the arc.
double alphaOf(double a) {
  return std::clamp(a, 0.0, 1.0);
}

}  // namespace

// With the values pulse() returns, 0.325 to 0.675, the ring's radius moves between about 1.51 e
// and 1.57 e. The glow disc is filled first so that the ring lies over it, and strength scales the
// alpha of both.
void MenuOrnaments::itemRing(Canvas& c, double x, double y, double e, std::string_view colour,
                             double strength, double pulse, double s, std::optional<RingGlow> glow) {
  c.save();
  c.setShadowColor(colour);
  if (glow) {
    c.setGlobalAlpha(alphaOf(strength * (0.18 + 0.07 * pulse) * glow->alpha));
    c.setFillStyle(colour);
    c.setShadowBlur(glow->blur);
    c.beginPath();
    c.arc(x, y, 3.2 * e, 0, kTau);
    c.fill();
  }
  c.setGlobalAlpha(alphaOf(strength * 0.72));
  c.setStrokeStyle(colour);
  c.setLineWidth(std::max(1.2, 1.8 * s));
  c.setShadowBlur(16 * s);
  c.beginPath();
  c.arc(x, y, e * (1.45 + 0.18 * pulse), 0, kTau);
  c.stroke();
  c.restore();
}

double MenuOrnaments::pulse(std::string_view key, double t) {
  // The key is hashed to a fixed phase, so a control keeps its rhythm from frame to frame and
  // differently named controls need not beat together. One beat lasts 2π / 10, about 0.63 of t.
  return 0.5 + 0.175 * std::sin(10 * t + keyedUnit("menu-pulse:" + std::string(key)) * kTau);
}

// Paints the gold body, the additive shine and the outline over one path. The path is traced once
// and stays current, so the second fill and the stroke reuse it; a beginPath between them would
// lose it. The empty check protects the reads of polygon[0].
void MenuOrnaments::goldFill(Canvas& c, const Polygon& polygon, double unit, double t, bool focused,
                             double alpha) {
  if (polygon.empty()) return;
  double left = polygon[0].first, right = left, top = polygon[0].second, bottom = top;
  double lo = INFINITY, hi = -INFINITY;
  const double r = std::sqrt(0.5);
  for (auto [x, y] : polygon) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    // (x - y) × r is the position along the diagonal from bottom left to top right, y growing
    // downward. lo and hi bound the polygon on that axis.
    lo = std::min(lo, (x - y) * r);
    hi = std::max(hi, (x - y) * r);
  }
  const auto tracePolygon = [&] {
    c.beginPath();
    c.moveTo(polygon[0].first, polygon[0].second);
    for (std::size_t i = 1; i < polygon.size(); ++i) c.lineTo(polygon[i].first, polygon[i].second);
    c.closePath();
  };
  c.save();
  Gradient gold = Gradient::linear(left, bottom, right, top);
  gold.addColorStop(0, "#b96f2b");
  gold.addColorStop(0.55, "#ffcf87");
  gold.addColorStop(1, "#fff0bd");
  c.setGlobalAlpha(alphaOf(alpha));
  c.setFillStyle(gold);
  c.setShadowColor("#ffcf87");
  c.setShadowBlur(unit * (focused ? 0.95 : 0.65));
  tracePolygon();
  c.fill();

  const double span = std::max(1.0, hi - lo);
  const double w = 0.18 * span;
  // The band starts one half-width before lo and ends one half-width past hi, so it enters and
  // leaves unseen. With lo = 0 and hi = 100, w is 18 and the centre runs from -18 to 118 in 2.8 of
  // t, passing 50 at 1.4.
  const double centre = lo - w + std::fmod(t, 2.8) / 2.8 * (span + 2 * w);
  // Position d on the diagonal is the point (d × r, -d × r). Both end stops are transparent, so
  // the fill adds light inside the band alone.
  Gradient shine = Gradient::linear((centre - w) * r, -(centre - w) * r, (centre + w) * r, -(centre + w) * r);
  shine.addColorStop(0, "rgba(255, 247, 215, 0)");
  shine.addColorStop(0.5, "rgba(255, 247, 215, 0.78)");
  shine.addColorStop(1, "rgba(255, 247, 215, 0)");
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.setShadowBlur(0);
  c.setGlobalAlpha(alphaOf((focused ? 0.42 : 0.28) * alpha));
  c.setFillStyle(shine);
  c.fill();

  c.setGlobalCompositeOperation(CompositeOperation::SourceOver);
  c.setGlobalAlpha(alphaOf(alpha));
  c.setStrokeStyle(focused ? "#fff7df" : "#f6f7fb");
  c.setLineWidth(unit * 0.252);
  c.setShadowColor(focused ? "#ffcf87" : "#f6f7fb");
  c.setShadowBlur(unit * (focused ? 0.9 : 0.6));
  c.stroke();
  c.restore();
}

// Leaves the path for the caller to stroke. The moveTo before an arc goes to that arc's own
// starting point, since an arc would otherwise be joined to the previous point by a line. The left
// handle's angles, 0.56π to 1.44π, mirror the right one's about the vertical.
void MenuOrnaments::trophyPath(Canvas& c, double x, double y, double a) {
  c.beginPath();
  c.moveTo(x - 0.54 * a, y - 0.62 * a);
  c.lineTo(x + 0.54 * a, y - 0.62 * a);
  c.lineTo(x + 0.27 * a, y + 0.14 * a);
  c.lineTo(x - 0.27 * a, y + 0.14 * a);
  c.closePath();
  c.moveTo(x + 0.52 * a + 0.28 * a * std::cos(-0.44 * kPi), y - 0.36 * a + 0.28 * a * std::sin(-0.44 * kPi));
  c.arc(x + 0.52 * a, y - 0.36 * a, 0.28 * a, -0.44 * kPi, 0.44 * kPi);
  c.moveTo(x - 0.52 * a + 0.28 * a * std::cos(0.56 * kPi), y - 0.36 * a + 0.28 * a * std::sin(0.56 * kPi));
  c.arc(x - 0.52 * a, y - 0.36 * a, 0.28 * a, 0.56 * kPi, 1.44 * kPi);
  c.moveTo(x, y + 0.14 * a);
  c.lineTo(x, y + 0.5 * a);
  c.moveTo(x - 0.36 * a, y + 0.66 * a);
  c.lineTo(x + 0.36 * a, y + 0.66 * a);
}

void MenuOrnaments::backButton(Canvas& c, double x, double y, double radius, double s, double t, bool focused,
                               std::string_view pulseKey) {
  // 1.63 is 1.45 + 0.18, the ring's radius factor at a pulse of 1, so the ring stays just inside
  // the given radius: at the peak pulse of 0.675 it reaches about 0.96 of it.
  const double g = radius / 1.63;
  itemRing(c, x, y, g, "#ffcf87", focused ? 1 : 0.82, pulse(pulseKey, t), s,
           focused ? std::optional<RingGlow>(RingGlow{0.2, 1.7 * g}) : std::nullopt);
  c.save();
  c.setStrokeStyle("#fff4cf");
  c.setGlobalAlpha(focused ? 1 : 0.82);
  c.setLineWidth(std::max(1.6, 0.2 * g));
  c.setLineCap(LineCap::Round);
  c.setLineJoin(LineJoin::Round);
  c.setShadowColor("#ffcf87");
  c.setShadowBlur((focused ? 12 : 6) * s);
  c.beginPath();
  c.moveTo(x + 0.26 * g, y - 0.42 * g);
  c.lineTo(x - 0.26 * g, y);
  c.lineTo(x + 0.26 * g, y + 0.42 * g);
  c.stroke();
  c.restore();
}

void MenuOrnaments::strokeLine(Canvas& c, double x0, double y0, double x1, double y1) {
  c.beginPath();
  c.moveTo(x0, y0);
  c.lineTo(x1, y1);
  c.stroke();
}

void MenuOrnaments::drawSlash(Canvas& c, double a) {
  c.setGlobalAlpha(0.9);
  strokeLine(c, -0.8 * a, 0.6 * a, 0.8 * a, -0.6 * a);
}

void MenuOrnaments::drawOrbitsIcon(Canvas& c, double a, bool muted, int count) {
  for (int i = 0; i < count; ++i) {
    c.setGlobalAlpha(alphaOf((muted ? 0.5 : 0.9) - 0.16 * i));
    c.beginPath();
    // Radii spread evenly from 0.34 a to a: three rings give 0.34, 0.67 and 1.0. The max keeps a
    // single ring from dividing by zero.
    c.arc(0, 0, a * (0.34 + i * 0.66 / std::max(1, count - 1)), 0, kTau);
    c.stroke();
  }
  c.setGlobalAlpha(muted ? 0.5 : 1);
  c.beginPath();
  c.arc(0, -0.34 * a, std::max(1.0, 0.16 * a), 0, kTau);
  c.fill();
}

void MenuOrnaments::drawDifficultyIcon(Canvas& c, double a, bool muted, std::string_view difficulty) {
  // A difficulty other than "cadet" or "singularity" shows two filled dots.
  const int filled = difficulty == "cadet" ? 1 : difficulty == "singularity" ? 3 : 2;
  for (int j = 0; j < 3; ++j) {
    c.beginPath();
    c.arc((j - 1) * 0.67 * a, 0, std::max(1.0, 0.25 * a), 0, kTau);
    if (j < filled) {
      c.setGlobalAlpha(muted ? 0.5 : 0.95);
      c.fill();
    } else {
      c.setGlobalAlpha(0.28);
      c.stroke();
    }
  }
}

void MenuOrnaments::drawGuideIcon(Canvas& c, double a, bool muted) {
  c.setGlobalAlpha(muted ? 0.5 : 0.95);
  const double r = 0.42 * a;
  const double cy = -0.34 * a;
  c.beginPath();
  // The hook runs from the left over the top to the lower right; lineTo then continues the same
  // path down to the stem's end, so hook and stem are one stroke.
  c.arc(0, cy, r, 0.86 * kPi, 2.22 * kPi);
  c.lineTo(0, 0.34 * a);
  c.stroke();
  c.beginPath();
  c.arc(0, 0.72 * a, std::max(1.0, 0.11 * a), 0, kTau);
  c.fill();
}

// "deep" and "pulsar" have their own animated shapes and return early; other settings fall through
// to three bars, which stand still under a slash when muted.
void MenuOrnaments::drawMusicIcon(Canvas& c, double a, bool muted, double t, const MenuSettings& settings) {
  if (settings.music == "deep") {
    c.setLineWidth(std::max(1.0, 0.16 * a));
    c.setGlobalAlpha(0.9);
    c.beginPath();
    for (int k = 0; k <= 24; ++k) {
      const double p = k / 24.0;
      const double x = -a + 2 * a * p;
      // The sin(π × p) factor is 0 at both ends, so the wave stays pinned there while its middle
      // swings.
      const double y = -0.5 * a * std::sin(kPi * p) * std::sin(1.1 * t + 2.2 * p);
      k == 0 ? c.moveTo(x, y) : c.lineTo(x, y);
    }
    c.stroke();
    return;
  }
  if (settings.music == "pulsar") {
    c.setLineWidth(std::max(1.0, 0.13 * a));
    c.setGlobalAlpha(0.95);
    // Cubing the positive half of the sine gives a short beat followed by a rest at 0.35. The
    // middle bar thus grows from about 0.75 a to 1.3 a.
    const double f = 0.35 + 0.65 * std::pow(std::max(0.0, std::sin(4.2 * t)), 3);
    for (int j = 0; j < 5; ++j) {
      const double w = j == 2 ? 0.85 : (j == 0 || j == 4) ? 0.65 : 0.5;
      const double x = (j / 4.0 - 0.5) * 1.7 * a;
      const double h = a * (0.45 + w * f);
      strokeLine(c, x, -h / 2, x, h / 2);
    }
    return;
  }
  c.setLineWidth(std::max(1.0, 0.16 * a));
  c.setGlobalAlpha(muted ? 0.4 : 0.9);
  for (int j = 0; j < 3; ++j) {
    const double base = j == 1 ? 1.5 : 1.1;
    const double wave = muted ? 0.0 : (j == 1 ? 0.25 : 0.2) * std::sin(4.6 * t + 2.1 * j);
    const double h = a * (base + wave);
    const double x = (j - 1) * 0.75 * a;
    strokeLine(c, x, -h / 2, x, h / 2);
  }
  if (muted) drawSlash(c, a);
}

void MenuOrnaments::drawSoundIcon(Canvas& c, double a, bool muted) {
  c.save();
  c.translate(-0.2 * a, 0);
  c.setGlobalAlpha(muted ? 0.55 : 1);
  c.beginPath();
  c.arc(0, 0, std::max(1.0, 0.26 * a), 0, kTau);
  c.fill();
  for (double factor : {0.6, 1.1}) {
    c.setGlobalAlpha(alphaOf((muted ? 0.3 : 0.85) - (factor - 0.55) * 0.6));
    c.beginPath();
    c.arc(0, 0, factor * a, -kPi / 3, kPi / 3);
    c.stroke();
  }
  // Undo the shift to the left before the slash, which must cross the icon's true centre.
  c.restore();
  if (muted) drawSlash(c, a);
}

void MenuOrnaments::drawItemIcon(Canvas& c, MenuItemId id, double a, bool muted, std::string_view core,
                                 double t, const MenuSettings& settings) {
  c.save();
  const std::string_view colour = muted ? kMutedItemColour : core;
  c.setStrokeStyle(colour);
  c.setFillStyle(colour);
  c.setLineWidth(std::max(1.0, 0.14 * a));
  c.setLineCap(LineCap::Round);
  c.setLineJoin(LineJoin::Round);
  if (id == MenuItemId::Orbits) drawOrbitsIcon(c, a, muted, settings.orbits);
  if (id == MenuItemId::Difficulty) drawDifficultyIcon(c, a, muted, settings.difficulty);
  if (id == MenuItemId::Hall) {
    c.setGlobalAlpha(muted ? 0.5 : 0.95);
    trophyPath(c, 0, 0, a);
    c.stroke();
  }
  if (id == MenuItemId::Guide) drawGuideIcon(c, a, muted);
  if (id == MenuItemId::Music) drawMusicIcon(c, a, muted, t, settings);
  if (id == MenuItemId::Sound) drawSoundIcon(c, a, muted);
  c.restore();
}

}  // namespace podem
