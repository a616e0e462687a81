/*
 * Paints the saucer from back to front: beams first, then the hull over their origin, then the
 * caught star on top. drawSaucerLayer is the way in and draws nothing when there is no saucer. The
 * helpers read position, opacity and animation phases from the saucer they are given, keep no
 * state, and undo their canvas changes with save and restore. Sizes come mainly from the saucer's
 * width, while scale sets line widths and the smallest details.
 */
#include "render/sky/saucer_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/angles.h"
#include "render/shared/easing.h"
#include "render/shared/palette.h"

namespace podem {
namespace {

struct ConeLayer {
  double factor;
  double alpha;
};

// Joins the points in the order given, in the current transform, and fills with the style and
// opacity the caller has set.
void fillPolygon(Canvas& c, std::initializer_list<std::pair<double, double>> points) {
  c.beginPath();
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first) {
      c.moveTo(x, y);
    } else {
      c.lineTo(x, y);
    }
    first = false;
  }
  c.closePath();
  c.fill();
}

}  // namespace

void SaucerPainter::drawSaucerLayer(Canvas& c, const DrawnSaucer& drawn, double scale) {
  if (!drawn.saucer) return;
  drawSearchlights(c, *drawn.saucer, scale);
  drawSaucer(c, *drawn.saucer, scale);
  if (drawn.prey) drawCaughtStar(c, *drawn.saucer, *drawn.prey, scale);
}

void SaucerPainter::drawSearchlights(Canvas& c, const Saucer& saucer, double scale) {
  for (const SaucerBeam& beam : saucer.beams) drawBeam(c, saucer, beam, scale);
}

void SaucerPainter::drawBeam(Canvas& c, const Saucer& saucer, const SaucerBeam& beam, double scale) {
  bool haul = beam.kind == SaucerBeamKind::Haul;
  double base = saucer.width * 0.085;
  double strength = saucer.alpha * beam.alpha;
  // Each layer multiplies the beam's spread and opacity. The wide one is faint and the narrow one
  // strong, and because they add up under Lighter, the beam is brightest along its axis.
  static constexpr ConeLayer kHunt[] = {{1.6, 0.13}, {1, 0.22}, {0.5, 0.34}};
  static constexpr ConeLayer kHaul[] = {{1.5, 0.16}, {1, 0.3}, {0.45, 0.6}};
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.translate(saucer.x, saucer.y);
  // Within this inner save the x axis runs along the beam. The glow at the source is drawn after
  // its restore, because it applies the beam's angle itself.
  c.save();
  c.rotate(beam.angle);
  // The tiny minimum keeps the gradient's two ends apart when the reach is zero.
  Gradient light = Gradient::linear(0, 0, std::max(1e-6, beam.reach), 0);
  light.addColorStop(0, haul ? "rgba(186, 255, 214, 0.85)" : "rgba(168, 236, 255, 0.7)");
  light.addColorStop(haul ? 0.7 : 0.45, haul ? "rgba(140, 255, 206, 0.5)" : "rgba(120, 210, 255, 0.2)");
  light.addColorStop(1, "rgba(90, 214, 255, 0)");
  c.setFillStyle(light);
  for (const ConeLayer& layer : haul ? kHaul : kHunt) {
    // Half the cone's width at its far end: a reach of 100, a spread of 0.1 and a factor of 1.6
    // give about 16.
    double half = std::tan(beam.spread * layer.factor) * beam.reach;
    c.setGlobalAlpha(clamp01(strength * layer.alpha));
    fillPolygon(c, {{0, -base / 2}, {0, base / 2}, {beam.reach, half}, {beam.reach, -half}});
  }
  if (haul) {
    c.setFillStyle("rgba(214, 255, 232, 1)");
    for (int j = 0; j < 4; ++j) {
      // As flow rises, d falls, so the bands travel towards the saucer: band 1 is at 0.75 when
      // flow is 0.5 and at 0.5 when flow is 0.75. The added 1 keeps the value from going negative
      // for flow up to 1.
      double d = std::fmod(j / 4.0 + 1 - beam.flow, 1.0);
      double u = beam.reach * d;
      double h = std::tan(beam.spread * 1.15) * u;
      double f = std::max(0.8, beam.reach * 0.018);
      // The sine is zero at both ends of the beam, which hides a band's jump from one end to the
      // other.
      c.setGlobalAlpha(clamp01(strength * std::pow(std::sin(kPi * d), 0.7) * 0.5));
      fillPolygon(c, {{u, -h}, {u, h}, {u - f, 0.86 * h}, {u - f, -0.86 * h}});
    }
  } else {
    c.setFillStyle("rgba(206, 246, 255, 1)");
    for (int j = 0; j < 7; ++j) {
      // Here flow is added, so the dust drifts outward, against the direction of the haul bands.
      double d = std::fmod(j / 7.0 + beam.flow, 1.0);
      double e = std::pow(std::sin(kPi * d), 1.2);
      // The sine of the index scatters the specks across the beam, within 0.8 of its half width.
      // The floor holds that pattern for a third of a flow cycle before it changes.
      double y =
          std::sin(12.9898 * j + std::floor(3 * beam.flow)) * std::tan(beam.spread) * beam.reach * d * 0.8;
      c.setGlobalAlpha(clamp01(strength * e * 0.7));
      c.beginPath();
      c.arc(beam.reach * d, y, std::max(0.4, 0.9 * scale * (0.5 + e)), 0, 2 * kPi);
      c.fill();
    }
  }
  c.restore();
  c.setFillStyle(haul ? "rgba(214, 255, 232, 1)" : "rgba(198, 246, 255, 1)");
  // The factor can lift the strength above 1, so the result is clamped.
  c.setGlobalAlpha(clamp01(strength * (haul ? 1.6 : 1.2)));
  c.beginPath();
  c.ellipse(std::cos(beam.angle) * 0.55 * base, std::sin(beam.angle) * 0.55 * base,
            base * (haul ? 0.55 : 0.7), std::max(0.6 * scale, 0.24 * base), beam.angle, 0, 2 * kPi);
  c.fill();
  c.restore();
}

void SaucerPainter::drawSaucer(Canvas& c, const Saucer& saucer, double scale) {
  if (saucer.alpha <= 0) return;
  double alpha = clamp01(saucer.alpha);
  // Hull measures, with y pointing down from the centre: a width of 100 gives s = 50, a = 26, n =
  // 13 and o = 26, which puts the flat top 10.14 above the centre.
  double s = saucer.width / 2;
  double a = 0.26 * saucer.width;
  double n = a / 2;
  double o = 0.52 * s;
  c.save();
  c.translate(saucer.x, saucer.y);
  c.rotate(saucer.tilt);
  if (saucer.hover > 0.05) {
    c.save();
    c.setGlobalCompositeOperation(CompositeOperation::Lighter);
    c.translate(0, a / 2);
    // Flattens a circle of radius 1.15 s into an ellipse of half height a / 2, squeezing the
    // gradient along with it.
    c.scale(1, (a / 2) / (1.15 * s));
    Gradient glow = Gradient::radial(0, 0, 0, 0, 0, 1.15 * s);
    glow.addColorStop(0, "rgba(150, 255, 214, 0.5)");
    glow.addColorStop(0.5, "rgba(90, 214, 255, 0.14)");
    glow.addColorStop(1, "rgba(0, 0, 0, 0)");
    c.setFillStyle(glow);
    c.setGlobalAlpha(clamp01(alpha * saucer.hover * 0.45));
    c.beginPath();
    c.arc(0, 0, 1.15 * s, 0, 2 * kPi);
    c.fill();
    c.restore();
  }
  c.setFillStyle("rgba(16, 22, 34, 1)");
  c.setGlobalAlpha(alpha * 0.92);
  fillPolygon(
      c, {{-s, 0}, {-o, -0.78 * n}, {o, -0.78 * n}, {s, 0}, {0.86 * o, 0.86 * n}, {-0.86 * o, 0.86 * n}});
  c.setStrokeStyle("rgba(150, 200, 245, 0.85)");
  c.setGlobalAlpha(alpha * 0.75);
  c.setLineWidth(std::max(0.6, 0.9 * scale));
  // Left open on purpose of shape: only the upper edge from tip to tip gets the bright rim.
  c.beginPath();
  c.moveTo(-s, 0);
  c.lineTo(-o, -0.78 * n);
  c.lineTo(o, -0.78 * n);
  c.lineTo(s, 0);
  c.stroke();
  double l = 0.34 * s;
  double cap = 0.9 * n;
  // Sets the canopy slightly left of centre; its base lies on the hull's flat top.
  double d = -0.08 * s;
  c.setFillStyle("rgba(28, 40, 60, 1)");
  c.setGlobalAlpha(alpha * 0.95);
  fillPolygon(c, {{d - l, -0.78 * n},
                  {d - 0.62 * l, -0.78 * n - cap},
                  {d + 0.62 * l, -0.78 * n - cap},
                  {d + l, -0.78 * n}});
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.setFillStyle("rgba(150, 226, 255, 0.9)");
  c.setGlobalAlpha(clamp01(alpha * (0.5 + 0.4 * saucer.hover)));
  c.fillRect(d - l / 2, -0.78 * n - 0.72 * cap, l, std::max(0.6 * scale, 0.2 * cap));
  c.restore();
  c.setStrokeStyle("rgba(120, 170, 220, 0.6)");
  c.setGlobalAlpha(alpha * 0.35);
  c.setLineWidth(std::max(0.5, 0.7 * scale));
  c.beginPath();
  c.moveTo(-0.9 * s, 0.1 * n);
  c.lineTo(0.9 * s, 0.1 * n);
  c.stroke();
  // Must come before the restore, because the lamps are placed in the hull's moved and tilted
  // coordinates.
  drawLamps(c, saucer, scale);
  c.restore();
}

void SaucerPainter::drawLamps(Canvas& c, const Saucer& saucer, double scale) {
  double s = saucer.width / 2;
  double a = 0.26 * saucer.width;
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  for (int j = 0; j < 14; ++j) {
    double h = j / 14.0;
    // A lamp brightens as saucer.lamps approaches its own h and falls back to 0.12 once passed.
    // With lamps at 0.5, lamp 7 has f = 0 and full light, while lamp 8 has f = 0.07 and about
    // half.
    double f = std::fmod(h - saucer.lamps + 1, 1.0);
    double v = f < 0.14 ? 1 - f / 0.14 : 0.12;
    double w = std::max(0.8, 0.05 * s);
    double height = std::max(0.6, (0.7 + 0.7 * v) * scale);
    c.setFillStyle(v > 0.5 ? "rgba(198, 255, 236, 1)" : "rgba(78, 150, 200, 1)");
    c.setGlobalAlpha(clamp01(saucer.alpha * (0.16 + 0.84 * v)));
    // The cosine lays the ring out edge-on, so lamps j and 14 - j share a position and their light
    // adds up.
    c.fillRect(std::cos(2 * kPi * h) * 0.86 * s - w / 2, 0.1 * a - height / 2, w, height);
  }
  c.restore();
}

void SaucerPainter::drawCaughtStar(Canvas& c, const Saucer& saucer, const SkyStar& star, double scale) {
  if (saucer.haul <= 0) return;
  // Straight-line blend: haul 0 is the star's own place, haul 1 the saucer's centre.
  double x = star.x + (saucer.x - star.x) * saucer.haul;
  double y = star.y + (saucer.y - star.y) * saucer.haul;
  // Fades and shrinks the star over the last tenth of the way: at haul 0.95 half remains, at 1
  // nothing of the opacity.
  double g = saucer.haul > 0.9 ? 1 - (saucer.haul - 0.9) / 0.1 : 1.0;
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.setFillStyle(star.warm ? kPalette.starWarm : kPalette.star);
  c.setGlobalAlpha(clamp01(saucer.alpha * g));
  c.setShadowColor("rgba(168, 255, 226, 1)");
  c.setShadowBlur(12 * scale * (0.4 + saucer.haul));
  c.beginPath();
  c.arc(x, y, std::max(0.4, star.radius * scale * (1 + 1.6 * saucer.haul) * g), 0, 2 * kPi);
  c.fill();
  c.restore();
}

}  // namespace podem
