/*
 * Paints the pickups of a run snapshot onto the arena canvas. Each frame, draw walks the lists in
 * order, drawKind asks visibility for an alpha and skips what is invisible, and the rest goes to
 * drawOne or, for teleports, to drawTeleport and its drawLink. No state is kept between frames:
 * motion comes from the run time, and the phase of each pulse from the pickup's id. Canvas changes
 * sit between save and restore, so one pickup's transform and paint don't reach the next.
 */
#include "render/arena/pickup_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "render/shared/easing.h"
#include "render/shared/palette.h"

namespace podem {
namespace {

// 0.5 + 0.5·sin(rate·t + 2π·u(id)).
double pulseAt(double rate, double t, const std::string& id) {
  // The phase comes from the id, so a pickup keeps its rhythm from frame to frame without stored
  // state, while different ids need not throb together. The result stays within 0 to 1.
  return 0.5 + 0.5 * std::sin(rate * t + kTau * keyedUnit(id));
}

struct KindLook {
  double rate;
  double growth;  // size grows by this much at full pulse
};

// Picks the pulse tempo and swell for a kind; the final return covers a value outside the listed
// cases. drawOne computes Bolt's pulse with its own 17 and drawTeleport passes its own 3.4, so a
// new tempo for either has to be set there too.
KindLook lookOf(PickupKind kind) {
  switch (kind) {
    case PickupKind::Bonus:
      return {10, 0.16};
    case PickupKind::Reverse:
      return {7, 0.1};
    case PickupKind::Rush:
    case PickupKind::Slowmo:
    case PickupKind::Drift:
      return {8, 0.12};
    case PickupKind::Fire:
      return {11, 0.14};
    case PickupKind::Bolt:
      return {17, 0.2};
    case PickupKind::Warp:
      return {7, 0.12};
    case PickupKind::Resonance:
      return {9, 0.1};
    case PickupKind::Shield:
      return {6, 0.08};
    case PickupKind::Teleport:
      return {3.4, 0};
  }
  return {8, 0.12};
}

IconTier tierOf(BonusTier tier) {
  if (tier == BonusTier::Rich) return IconTier::Rich;
  if (tier == BonusTier::Star) return IconTier::Star;
  return IconTier::Standard;
}

// A lane can be listed in the snapshot while its warp is inactive, so both the lane and the flag
// must match.
bool laneWarped(const RunSnapshot& snapshot, Lane lane) {
  return std::any_of(snapshot.warp.begin(), snapshot.warp.end(),
                     [&](const WarpLaneView& warp) { return warp.lane == lane && warp.active; });
}

// Unlike warps, being in the list is enough here; there is no separate active flag to check.
bool laneDrifting(const RunSnapshot& snapshot, Lane lane) {
  return std::find(snapshot.driftLanes.begin(), snapshot.driftLanes.end(), lane) != snapshot.driftLanes.end();
}

}  // namespace

// Multiplies a fade-in over the preview lead by a fade-out that begins at endTime. With start 10,
// end 12, lead 2, missGrace 0.5 and fadeOutDuration 0.4, the span is 8 to 12.5; t = 9 is halfway
// through the fade-in and t = 12.2 halfway through the fade-out.
double PickupLayer::visibility(const Pickup& pickup, const PickupConfig& config, double t) {
  // A collected or missed pickup vanishes at once, without the fade-out.
  if (pickup.collected || pickup.missed) return 0.0;
  double lead = config.previewLeadTime;
  double shownAt = pickup.startTime - lead;
  double goneAt = pickup.endTime + std::max(config.missGrace, config.fadeOutDuration);
  if (t < shownAt || t > goneAt) return 0.0;
  // Without a lead there is nothing to divide by, so the pickup appears at full strength.
  double fadeIn = lead > 0 ? smoothstep((t - shownAt) / lead) : 1.0;
  // A zero or negative duration becomes a hundredth of a second, which keeps the division below
  // defined and looks like a cut.
  double fade = config.fadeOutDuration > 0 ? config.fadeOutDuration : 0.01;
  double fadeOut = t <= pickup.endTime ? 1.0 : 1 - smoothstep((t - pickup.endTime) / fade);
  return clamp01(fadeIn * fadeOut);
}

// List order is paint order: where icons overlap, shields end up on top and bonuses at the bottom.
// The loop holds pointers, so the vectors are not copied.
void PickupLayer::draw(const ArenaFrame& frame, const RunSnapshot& snapshot) {
  for (const std::vector<Pickup>* list :
       {&snapshot.bonuses, &snapshot.reverses, &snapshot.rushes, &snapshot.slowmos, &snapshot.fires,
        &snapshot.bolts, &snapshot.drifts, &snapshot.warps, &snapshot.resonances, &snapshot.teleports,
        &snapshot.shields}) {
    drawKind(frame, snapshot, *list);
  }
}

// The timing config is looked up by each pickup's own kind, and so is the choice between one icon
// and a teleport pair, not by which list it came from.
void PickupLayer::drawKind(const ArenaFrame& frame, const RunSnapshot& snapshot,
                           const std::vector<Pickup>& pickups) {
  for (const Pickup& pickup : pickups) {
    double alpha = visibility(pickup, pickupConfig(pickup.kind, frame.config), frame.runTime);
    if (alpha <= 0) continue;
    if (pickup.kind == PickupKind::Teleport) {
      drawTeleport(frame, pickup, alpha);
    } else {
      drawOne(frame, snapshot, pickup, alpha);
    }
  }
}

void PickupLayer::drawOne(const ArenaFrame& frame, const RunSnapshot& snapshot, const Pickup& pickup,
                          double alpha) {
  Canvas& c = frame.canvas;
  double k = frame.k();
  double t = frame.runTime;
  KindLook look = lookOf(pickup.kind);
  IconParams p;
  p.id = pickup.id;
  p.time = t;
  p.alpha = alpha;
  p.scale = k;
  // Bolt uses the absolute sine, which peaks twice per cycle and turns sharply at zero, so it
  // flickers about every 0.18 s instead of swelling smoothly.
  p.pulse = pickup.kind == PickupKind::Bolt ? std::abs(std::sin(17 * t + kTau * keyedUnit(pickup.id)))
                                            : pulseAt(look.rate, t, pickup.id);
  // The floors keep icons legible on small surfaces: at k = 0.5 a bonus would be 3.5 but is held
  // at 5.
  double base = pickup.kind == PickupKind::Bonus ? std::max(5.0, 7 * k) : std::max(6.0, 8 * k);
  // A Rich bonus at k = 1 and full pulse reaches 7 × 1.16 × 1.28, about 10.4.
  p.size = base * (1 + look.growth * p.pulse) * (pickup.tier == BonusTier::Rich ? 1.28 : 1.0);
  // The geometry calls take an orbit index, while the warp and drift lookups below compare the
  // lane value itself.
  std::size_t lane = frame.orbitIndexOf(pickup.lane);
  ScreenPoint at = frame.ringPoint(pickup.angle, frame.laneRadius(lane), lane);
  // speedSign decides which way the reverse icon points; when it is 0 the direction field stands
  // in, so the icon still gets a side.
  double direction =
      snapshot.reverse.speedSign != 0 ? snapshot.reverse.speedSign : snapshot.reverse.direction;
  c.save();
  // Moves the origin to the pickup, since the icon calls are given no position.
  c.translate(at.x, at.y);
  switch (pickup.kind) {
    case PickupKind::Bonus:
      PickupIcons::bonus(c, p, tierOf(pickup.tier));
      break;
    case PickupKind::Reverse:
      PickupIcons::reverse(c, p, direction < 0 ? -1 : 1);
      break;
    case PickupKind::Rush:
      PickupIcons::timer(c, p, true);
      break;
    case PickupKind::Slowmo:
      PickupIcons::timer(c, p, false);
      break;
    case PickupKind::Fire:
      PickupIcons::fire(c, p);
      break;
    case PickupKind::Bolt:
      PickupIcons::bolt(c, p);
      break;
    case PickupKind::Drift:
      PickupIcons::drift(c, p, pickup.angle, laneDrifting(snapshot, pickup.lane));
      break;
    case PickupKind::Warp:
      PickupIcons::warp(c, p, laneWarped(snapshot, pickup.lane));
      break;
    case PickupKind::Resonance:
      PickupIcons::resonance(c, p, pickup.angle);
      break;
    case PickupKind::Shield:
      PickupIcons::shield(c, p);
      break;
    // drawKind sends teleports to drawTeleport, so this case only completes the switch.
    case PickupKind::Teleport:
      break;
  }
  c.restore();
}

// Both mouths are located before anything is painted because the link needs the two points. The
// link goes down first so the mouths cover its ends, and both mouths share one IconParams, so they
// pulse in step.
void PickupLayer::drawTeleport(const ArenaFrame& frame, const Pickup& pickup, double alpha) {
  if (!pickup.ends) return;
  Canvas& c = frame.canvas;
  double k = frame.k();
  ScreenPoint points[2];
  for (int e = 0; e < 2; ++e) {
    const TeleportMouth& mouth = (*pickup.ends)[e];
    std::size_t lane = frame.orbitIndexOf(mouth.lane);
    points[e] = frame.ringPoint(mouth.angle, frame.laneRadius(lane), lane);
  }
  drawLink(frame, pickup, points[0], points[1], alpha);
  IconParams p;
  p.id = pickup.id;
  p.time = frame.runTime;
  p.alpha = alpha;
  p.scale = k;
  p.pulse = pulseAt(3.4, frame.runTime, pickup.id);
  p.size = std::max(6.0, 8 * k);
  for (const ScreenPoint& point : points) {
    c.save();
    c.translate(point.x, point.y);
    PickupIcons::teleportMouth(c, p);
    c.restore();
  }
}

// Strokes a quadratic curve between the mouths twice, a wide faint pass under a thin bright one,
// then runs four short dashes along it from a to b.
void PickupLayer::drawLink(const ArenaFrame& frame, const Pickup& pickup, ScreenPoint a, ScreenPoint b,
                           double alpha) {
  Canvas& c = frame.canvas;
  double k = frame.k();
  double t = frame.runTime;
  double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
  double d = std::hypot(b.x - a.x, b.y - a.y);
  // Stands in for a zero length when both mouths fall on one point; the zero distance below would
  // otherwise be a divisor.
  if (d == 0) d = 1;
  double toX = frame.layout.centerX - mx, toY = frame.layout.centerY - my;
  double distance = std::hypot(toX, toY);
  if (distance == 0) distance = 1;
  // Bows the link towards the arena centre. A quadratic curve's midpoint moves half as far as its
  // control point, hence the factor 2: with k = 1, d = 300 and distance = 80 the bend is min(60,
  // 32) = 32, the curve moves 16 and stops 64 from the centre. If the midpoint is already within
  // 64k, the bend is 0 and the link is straight.
  double bend = std::max(0.0, std::min(0.2 * d, 2 * (distance - 64 * k)));
  ScreenPoint control{mx + bend * toX / distance, my + bend * toY / distance};
  // Evaluates the same curve quadraticCurveTo strokes, so the dashes stay on the line; a changed
  // control point must reach both.
  auto curveAt = [&](double q) {
    double w = 1 - q;
    return ScreenPoint{w * w * a.x + 2 * w * q * control.x + q * q * b.x,
                       w * w * a.y + 2 * w * q * control.y + q * q * b.y};
  };
  Gradient paint = Gradient::linear(a.x, a.y, b.x, b.y);
  paint.addColorStop(0, kPalette.teleport);
  paint.addColorStop(0.3, kTeleportSwirl[0]);
  paint.addColorStop(0.5, kPalette.teleportDeep);
  paint.addColorStop(0.7, kTeleportSwirl[1]);
  paint.addColorStop(1, kPalette.teleport);
  c.save();
  c.setLineCap(LineCap::Round);
  c.setStrokeStyle(paint);
  c.setShadowColor(kTeleportSwirl[1]);
  // Each row holds alpha, line width and shadow blur.
  const double passes[][3] = {{0.18, 0.9 * std::max(6.0, 8 * k), 16 * k},
                              {0.7, std::max(1.0, 1.4 * k), 10 * k}};
  for (const auto& pass : passes) {
    c.setGlobalAlpha(clamp01(pass[0] * alpha));
    c.setLineWidth(pass[1]);
    c.setShadowBlur(pass[2]);
    c.beginPath();
    c.moveTo(a.x, a.y);
    c.quadraticCurveTo(control.x, control.y, b.x, b.y);
    c.stroke();
  }
  c.setStrokeStyle(kPalette.teleport);
  c.setShadowColor(kTeleportSwirl[0]);
  c.setShadowBlur(8 * k);
  for (int j = 0; j < 4; ++j) {
    // Dashes start a quarter apart plus an offset hashed from the id and dash number, and cross
    // the link in 1 / 0.42, about 2.4 s.
    double q = std::fmod(0.42 * t + j / 4.0 + keyedUnit(pickup.id + ":link" + std::to_string(j)), 1.0);
    // fmod keeps the sign of its first argument, so a negative time is wrapped back into 0 to 1.
    if (q < 0) q += 1;
    // Full at the mouths and 0.35 halfway; at q = 0.25 it is 0.35 + 0.65 × 0.5 = 0.675.
    double brightness = 0.35 + 0.65 * std::abs(2 * q - 1);
    // The tail trails by 0.06 of the curve parameter and is held at 0, so a new dash grows out of
    // mouth a instead of starting behind it.
    ScreenPoint from = curveAt(std::max(0.0, q - 0.06));
    ScreenPoint to = curveAt(q);
    c.setGlobalAlpha(clamp01(0.8 * alpha * brightness));
    c.setLineWidth(std::max(1.0, 1.9 * k * brightness));
    c.beginPath();
    c.moveTo(from.x, from.y);
    c.lineTo(to.x, to.y);
    c.stroke();
  }
  c.restore();
}

}  // namespace podem
