/*
 * Draws hazards as clusters of short arcs about the arena centre, and the bursts left when they
 * shatter. For a live hazard, HazardLook turns its times into alpha, charge and scatter, which
 * steer the shards from a loose cloud into a tight bar. A shatter instead runs on its own age and
 * flings the shards apart. Both routes end in strokeShard, and both take their irregularity from
 * keyedRange on the id, so shapes hold steady between frames without being stored.
 */
#include "render/arena/hazard_layer.h"

#include <algorithm>
#include <cmath>

#include "patterns/keyed_hash.h"
#include "render/shared/easing.h"
#include "render/shared/palette.h"

namespace podem {
namespace {

// The arc is a plain circle segment, so callers must fold an orbit's bend into the radius
// beforehand.
void strokeArc(Canvas& c, const ArenaFrame& frame, double radius, double from, double to) {
  c.beginPath();
  c.arc(frame.layout.centerX, frame.layout.centerY, std::max(0.0, radius), from, to);
  c.stroke();
}

}  // namespace

void HazardLayer::drawHazards(const ArenaFrame& frame, const std::vector<Hazard>& hazards) {
  for (const Hazard& hazard : hazards) {
    HazardLook look = HazardLook::at(frame.runTime, hazard.startTime, hazard.endTime, frame.config.hazards);
    if (look.alpha > 0) drawHazard(frame, hazard, look);
  }
}

void HazardLayer::drawHazard(const ArenaFrame& frame, const Hazard& hazard, const HazardLook& look) {
  Canvas& c = frame.strokeCanvas;
  double k = frame.k();
  std::size_t lane = frame.orbitIndexOf(hazard.lane);
  // The bend is sampled once, at the hazard's middle, and shifts the whole cluster as one piece.
  double radius = frame.laneRadius(lane) + frame.warpOffset(hazard.angle, lane);
  std::string colour = hazardColour(frame.laneRatio(hazard.lane));
  std::string core = hazardCoreColour(frame.laneRatio(hazard.lane));
  double w = hazard.angleWidth;
  // The dashed guide reaches past the hazard's real width while the shards are scattered and
  // shrinks to exactly w when scatter is 0.
  double reach = w / 2 + 0.35 * frame.config.hazards.shardAngularSpread * look.scatter;

  c.save();
  c.setLineCap(LineCap::Round);
  c.setShadowColor(colour);
  c.setShadowBlur(0);
  c.setGlobalAlpha(clamp01(0.16 * look.alpha));
  c.setStrokeStyle(colour);
  c.setLineWidth(std::max(3.0, 0.55 * 6 * k));
  c.setLineDash({6 * k, 7 * k});
  strokeArc(c, frame, radius, hazard.angle - reach, hazard.angle + reach);
  // Without this reset the shards and the active arc would be dashed as well.
  c.setLineDash({});

  drawShards(frame, hazard, look, radius, colour, core);
  drawCoreShards(frame, hazard, look, radius, core);
  if (look.state == "active") {
    c.setShadowColor(colour);
    c.setShadowBlur(10);
    c.setGlobalAlpha(0.52);
    c.setStrokeStyle(core);
    c.setLineWidth(std::max(2.0, 0.34 * 6 * k));
    // The solid arc covers 96% of the width and has a fixed alpha, independent of look.alpha.
    strokeArc(c, frame, radius, hazard.angle - 0.48 * w, hazard.angle + 0.48 * w);
  }
  c.restore();
}

// Lays a wide, glowing coloured stroke, then a narrow core over the middle 60% of its length. The
// shadow colour and line cap are the caller's to set beforehand.
void HazardLayer::strokeShard(Canvas& c, const ArenaFrame& frame, double radius, double angle, double length,
                              double width, double alpha, double blur, const std::string& colour,
                              const std::string& core) {
  c.setShadowBlur(blur);
  c.setGlobalAlpha(clamp01(0.52 * alpha));
  c.setStrokeStyle(colour);
  c.setLineWidth(1.35 * width);
  strokeArc(c, frame, radius, angle - length / 2, angle + length / 2);
  c.setShadowBlur(0);
  c.setGlobalAlpha(clamp01(alpha));
  c.setStrokeStyle(core);
  c.setLineWidth(0.62 * width);
  strokeArc(c, frame, radius, angle - 0.3 * length, angle + 0.3 * length);
}

void HazardLayer::drawShards(const ArenaFrame& frame, const Hazard& hazard, const HazardLook& look,
                             double radius, const std::string& colour, const std::string& core) {
  Canvas& c = frame.strokeCanvas;
  double k = frame.k();
  double w = hazard.angleWidth;
  const std::string& id = hazard.id;
  int count = frame.config.hazards.shardCount;
  double spread = frame.config.hazards.shardAngularSpread;
  c.setShadowColor(colour);
  for (int j = 0; j < count; ++j) {
    // f spaces the shards evenly from -0.5 to 0.5: five give -0.5, -0.25, 0, 0.25, 0.5. The max
    // avoids dividing by zero for a single shard.
    double f = static_cast<double>(j) / std::max(1, count - 1) - 0.5;
    double gathered = f * w * 0.92;
    double scattered = f * (w + spread) + keyedRange(id, j, "angle", -0.11, 0.11);
    // Charge 0 leaves the shard at its jittered, wider place and charge 1 puts it at its even slot
    // within 92% of the width. Radial jitter fades separately, with scatter.
    double angle = hazard.angle + lerp(scattered, gathered, look.charge);
    double y = radius + keyedRange(id, j, "radius", -12, 12) * look.scatter * k;
    double length =
        lerp(0.014, std::max(0.018, w / 32 * 2.15), look.charge) * keyedRange(id, j, "length", 0.68, 1.12);
    double width =
        std::max(4.0, 6 * k) * lerp(0.2, 0.48, look.charge) * keyedRange(id, j, "width", 0.68, 1.04);
    double alpha = look.alpha * keyedRange(id, j, "alpha", 0.32, 0.72);
    strokeShard(c, frame, y, angle, length, width, alpha, 8 + 14 * look.charge, colour, core);
  }
}

void HazardLayer::drawCoreShards(const ArenaFrame& frame, const Hazard& hazard, const HazardLook& look,
                                 double radius, const std::string& core) {
  // The core appears late: g is 0 at charge 0.54, 0.5 at 0.77 and 1 at full charge. Below that
  // threshold nothing is drawn.
  double g = (look.charge - 0.54) / 0.46;
  if (g <= 0) return;
  Canvas& c = frame.strokeCanvas;
  double k = frame.k();
  double w = hazard.angleWidth;
  const std::string& id = hazard.id;
  c.setShadowColor(core);
  c.setShadowBlur(16);
  c.setStrokeStyle(core);
  int count = frame.config.hazards.coreShardCount;
  for (int j = 0; j < count; ++j) {
    double f = static_cast<double>(j) / std::max(1, count - 1) - 0.5;
    double centre = hazard.angle + f * w * 0.58 + keyedRange(id, j, "core-angle", -0.018, 0.018);
    // For w = 0.5 this gives about 0.103 radians; the 0.045 floor keeps the pieces of narrow
    // hazards visible.
    double length = std::max(0.045, w / 8 * 1.65);
    c.setLineWidth(std::max(3.2, 0.72 * 6 * k) * keyedRange(id, j, "core-width", 0.78, 1.08));
    c.setGlobalAlpha(clamp01(look.alpha * g * keyedRange(id, j, "core-alpha", 0.42, 0.82)));
    strokeArc(c, frame, radius, centre - length / 2, centre + length / 2);
  }
}

void HazardLayer::drawShatters(const ArenaFrame& frame, const std::vector<ShatterBurst>& shatters) {
  for (const ShatterBurst& shatter : shatters) {
    if (shatter.age < frame.config.hazards.shatterDuration) drawShatter(frame, shatter);
  }
}

void HazardLayer::drawShatter(const ArenaFrame& frame, const ShatterBurst& shatter) {
  Canvas& c = frame.strokeCanvas;
  const HazardConfig& hazards = frame.config.hazards;
  double k = frame.k();
  // The burst's age becomes a 0 to 1 fraction; the shards fly out fast at first through spread,
  // while fade takes their alpha and glow to zero.
  double h = clamp01(shatter.age / std::max(0.001, hazards.shatterDuration));
  double spread = easeOutCubic(h);
  double fade = 1 - smoothstep(h);
  double base = frame.laneRadius(frame.orbitIndexOf(shatter.lane));
  double ratio = frame.laneRatio(shatter.lane);
  bool burn = shatter.cause == "burn";
  std::string colour = burn ? std::string(kPalette.fire) : hazardColour(ratio);
  std::string core = burn ? std::string(kPalette.fireCore) : hazardCoreColour(ratio);
  // A burn spreads by its own multiplier, both around the orbit and across it, besides switching
  // to fire colours.
  double multiplier = burn ? hazards.burnSpreadMultiplier : 1.0;
  double w = shatter.angleWidth;
  const std::string& id = shatter.id;
  c.save();
  c.setLineCap(LineCap::Round);
  c.setShadowColor(colour);
  for (int j = 0; j < hazards.shardCount; ++j) {
    double f = static_cast<double>(j) / std::max(1, hazards.shardCount - 1) - 0.5;
    double angle =
        shatter.angle + f * w * 0.92 +
        keyedRange(id, j, "shatter-angle", -1, 1) * hazards.shardAngularSpread * multiplier * spread;
    // The floor of 6 arena units keeps inward-flying shards from reaching the centre.
    double radius = std::max(6 * k, base + keyedRange(id, j, "shatter-radial", -1, 1) *
                                               hazards.shatterRadialSpread * multiplier * spread * k);
    double shrink = 1 - 0.55 * h;
    // The spacing, sizes and key labels repeat those of drawShards at full charge, so a burst
    // carrying its hazard's id starts with the same shards. Keep the two in step. Shards shrink to
    // 45% by the end.
    double length = std::max(0.018, w / 32 * 2.15) * keyedRange(id, j, "length", 0.68, 1.12) * shrink;
    double width = std::max(4.0, 6 * k) * 0.48 * keyedRange(id, j, "width", 0.68, 1.04) * shrink;
    double alpha = fade * keyedRange(id, j, "alpha", 0.32, 0.72);
    strokeShard(c, frame, radius, angle, length, width, alpha, 10 * fade, colour, core);
  }
  c.restore();
}

}  // namespace podem
