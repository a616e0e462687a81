/*
 * Paints each lane as a stack of strokes on the frame's stroke canvas, from the back forwards:
 * echo, halo, shadow line, main line, ticks and arcs. One sine wave of run time, shifted by lane,
 * drives both the radius swell and the brightness, and the resulting radius is handed to the
 * helpers so that the parts move together. Ticks and arcs change canvas state freely and rely on
 * drawOrbit to restore it.
 */
#include "render/arena/orbit_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/angles.h"
#include "render/arena/orbit_arc_set.h"
#include "render/shared/easing.h"
#include "render/shared/palette.h"

namespace podem {
namespace {}  // namespace

void OrbitLayer::draw(const ArenaFrame& frame, const OrbitStyle& style) {
  for (std::size_t i = 0; i < frame.laneCount(); ++i) drawOrbit(frame, style, i);
}

void OrbitLayer::drawOrbit(const ArenaFrame& frame, const OrbitStyle& style, std::size_t i) {
  Canvas& c = frame.strokeCanvas;
  double k = frame.k();
  double t = frame.runTime;
  double position = static_cast<double>(i);
  double h = indexRatio(i, frame.laneCount());
  std::string colour = orbitTrackColour(h);
  std::string halo = orbitHaloColour(h);
  double wave = std::sin(1.25 * t - 0.8 * position);
  double pulse = style.breath > 0 ? 1 + style.breath * wave : 1.0;
  double radius = frame.laneRadius(i) + style.swell * wave * k;
  double breathe = style.breath > 0 && style.orbitBreath ? 1 + 0.4 * wave : 1.0;
  // Dividing by the highest pulse keeps alpha within 1 without flattening the wave: breath 0.12
  // swings it between 0.88 / 1.12, about 0.79, and 1.
  double alpha = clamp(pulse / (1 + style.breath), 0, 1);

  c.save();
  c.setLineCap(LineCap::Round);
  if (style.breath > 0 && style.orbitEcho) drawEcho(frame, i, radius, halo);

  c.setGlobalAlpha(alpha);
  c.setStrokeStyle(halo);
  c.setShadowColor(colour);
  c.setShadowBlur(14 * k * alpha * breathe);
  c.setLineWidth(std::max(5.0, 7 * k) * breathe);
  frame.ringPath(c, radius, 0, kTau, i);
  c.stroke();

  // The glow is turned off here so that the two thin lines stay crisp over the halo.
  c.setShadowBlur(0);
  c.setStrokeStyle(kPalette.orbitShadow);
  c.setLineWidth(std::max(1.0, 1.8 * k));
  frame.ringPath(c, radius + 2 * k, 0, kTau, i);
  c.stroke();

  c.setStrokeStyle(kPalette.orbit);
  c.setLineWidth(std::max(1.0, 1.2 * k));
  frame.ringPath(c, radius, 0, kTau, i);
  c.stroke();

  drawTicks(frame, i, radius, colour);
  drawArcs(frame, style, i, radius, colour);
  c.restore();
}

void OrbitLayer::drawEcho(const ArenaFrame& frame, std::size_t i, double radius, const std::string& halo) {
  Canvas& c = frame.strokeCanvas;
  double k = frame.k();
  double t = frame.runTime;
  double cycle = t / 3.4 + 0.31 * static_cast<double>(i);
  // The fraction of a 3.4-unit cycle, offset so that neighbouring lanes do not send echoes
  // together; from 0 to 1 the ring grows and fades.
  double f = cycle - std::floor(cycle);
  double alpha = 0.25 * (1 - f);
  if (alpha <= 0.004) return;
  c.save();
  c.setShadowBlur(0);
  c.setGlobalAlpha(alpha);
  c.setStrokeStyle(halo);
  c.setLineWidth(std::max(1.0, 1.6 * k));
  c.beginPath();
  for (int j = 0; j <= 48; ++j) {
    double theta = j * kTau / 48;
    // Dividing by k returns the radius to arena units, in which the growth of 15 and the ripple
    // are measured. Three whole ripples fit a turn, so the last point meets the first.
    double arenaRadius = radius / k + 15 * f + 2.2 * f * std::sin(3 * theta + 0.6 * t);
    ScreenPoint p = frame.point(theta, arenaRadius * k);
    if (j == 0) {
      c.moveTo(p.x, p.y);
    } else {
      c.lineTo(p.x, p.y);
    }
  }
  c.stroke();
  c.restore();
}

void OrbitLayer::drawTicks(const ArenaFrame& frame, std::size_t i, double radius, const std::string& colour) {
  Canvas& c = frame.strokeCanvas;
  double k = frame.k();
  double position = static_cast<double>(i);
  // Neighbouring lanes turn opposite ways, slower further out: 0.035, -0.026, 0.017, with 0.008 as
  // the slowest rate.
  double phase = frame.runTime * std::max(0.008, 0.035 - 0.009 * position) * (i % 2 == 1 ? -1 : 1);
  double half = (3.6 + 0.6 * position) * k;
  c.setShadowBlur(0);
  c.setStrokeStyle(colour);
  c.setLineWidth(std::max(1.0, 1.35 * k));
  for (int v = 0; v < 18; ++v) {
    // Leaves 12 of the 18 places, so the ticks stand in pairs with a gap between.
    if (v % 3 == 1) continue;
    double angle = phase + v * kTau / 18;
    double offset = frame.warpOffset(angle, i);
    ScreenPoint inner = frame.point(angle, radius - half + offset);
    ScreenPoint outer = frame.point(angle, radius + half + offset);
    c.setGlobalAlpha(v % 2 == 0 ? 0.22 : 0.12);
    c.beginPath();
    c.moveTo(inner.x, inner.y);
    c.lineTo(outer.x, outer.y);
    c.stroke();
  }
}

void OrbitLayer::drawArcs(const ArenaFrame& frame, const OrbitStyle& style, std::size_t i, double radius,
                          const std::string& colour) {
  Canvas& c = frame.strokeCanvas;
  double k = frame.k();
  c.setShadowColor(colour);
  c.setShadowBlur(10 * k);
  c.setStrokeStyle(colour);
  for (const OrbitArc& arc : OrbitArcSet::build(i, radius, frame.runTime, style.direction).arcs) {
    c.setGlobalAlpha(arc.alpha);
    c.setLineWidth(std::max(1.0, arc.width * k));
    frame.ringPath(c, radius, arc.start, arc.end, i);
    c.stroke();
  }
}

}  // namespace podem
