/*
 * Paints the sky from back to front: vignette and nebulae, sky light, dust arcs, stars, then the
 * falling star, the returning star, the eyes and the comets. What to draw comes from functions of
 * the scene's size and time, so the painter itself keeps nothing between frames. The star list is
 * built once per call and shared by the fall, the saucer's prey and the returning star, which lets
 * the plain star loop skip stars that are shown elsewhere. Layers wrap their canvas changes in
 * save and restore, so blend modes and alpha do not leak into the next one.
 */
#include "render/sky/sky_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/angles.h"
#include "render/shared/canvas_shapes.h"
#include "render/shared/colour_text.h"
#include "render/shared/easing.h"
#include "render/shared/palette.h"
#include "render/sky/nebula_fill.h"

namespace podem {
namespace {

// Gradients end on this stop so that a glow has faded out by the rim of its disc and shows no hard
// edge.
constexpr const char* kClear = "rgba(0, 0, 0, 0)";

// Starts a new path each time, so earlier segments are not stroked again. Colour, width and cap
// come from the current canvas state.
void strokeSegment(Canvas& c, double x0, double y0, double x1, double y1) {
  c.beginPath();
  c.moveTo(x0, y0);
  c.lineTo(x1, y1);
  c.stroke();
}

std::string_view starColour(bool warm) {
  return warm ? kPalette.starWarm : kPalette.star;
}

}  // namespace

// The saucer is returned, not painted. The prey can be set while the saucer is empty; that star
// then still counts as an ordinary one in the loop below.
DrawnSaucer SkyPainter::drawSpaceBackground(Canvas& c, const SkyScene& scene, const SkyFlags& flags,
                                            ShaderPasses* passes) {
  drawVignetteAndNebulae(c, scene);
  drawSkyLight(c, scene, flags, passes);
  drawDustArcs(c, scene);

  std::vector<SkyStar> stars = starsAt(scene.width, scene.height, scene.time);
  std::optional<FallingStar> fall = fallingStar(scene.width, scene.height, scene.time, stars);
  SkyCount count = skyCount(scene.time, scene.starsRestored);
  std::optional<std::string> restoring;
  // The index comes from the scene but the list from skyCount, so it is checked before use. With
  // three lost stars, index 3 leaves restoring empty and no flight is drawn.
  if (scene.restore && scene.restore->index >= 0 &&
      scene.restore->index < static_cast<int>(count.lost.size())) {
    restoring = count.lost[scene.restore->index];
  }
  DrawnSaucer drawn;
  std::optional<std::string> prey = preyKey(scene.time);
  // Points into stars, so the vector must not change while this is in use. The result gets a copy,
  // because the vector ends with this call.
  const SkyStar* preyStar = prey ? findStar(stars, *prey) : nullptr;
  if (preyStar) drawn.prey = *preyStar;
  if (flags.saucer) drawn.saucer = saucerAt(scene.width, scene.height, scene.time, preyStar);

  c.save();
  for (const SkyStar& star : stars) {
    // Hides stars that are missing, flying home, falling or hauled by the saucer. The prey is
    // hidden only when there is a saucer to carry it, otherwise it would vanish from the sky.
    bool hidden = count.isMissing(star.key) || (restoring && *restoring == star.key) ||
                  (fall && fall->key == star.key) || (drawn.saucer && prey && *prey == star.key);
    if (hidden) continue;
    c.setGlobalAlpha(clamp01(star.alpha));
    c.setFillStyle(starColour(star.warm));
    fillDisc(c, star.x, star.y, star.radius * scene.scale);
  }
  c.restore();

  if (fall) drawStarFall(c, scene, *fall);
  // A set restoring implies that scene.restore holds a value, so the dereference below needs no
  // check of its own.
  if (restoring) {
    if (const SkyStar* star = findStar(stars, *restoring)) drawStarRestore(c, scene, *scene.restore, *star);
  }
  if (flags.eyes) {
    if (auto eyes = eyesAt(scene.width, scene.height, scene.time)) drawEyes(c, scene, *eyes);
  }
  if (flags.comets) drawComets(c, scene, cometsAt(scene.width, scene.height, scene.time));
  return drawn;
}

void SkyPainter::drawVignetteAndNebulae(Canvas& c, const SkyScene& scene) {
  double w = scene.width;
  double h = scene.height;
  c.save();
  // Runs from 8% of the shorter side to 72% of the longer. At 1600 by 900 that is 72 to 1152,
  // while the corners of a centred scene lie about 918 away, so the darkest stop falls outside the
  // view.
  Gradient vignette = Gradient::radial(scene.centerX, scene.centerY, std::min(w, h) * 0.08, scene.centerX,
                                       scene.centerY, std::max(w, h) * 0.72);
  vignette.addColorStop(0, "rgba(20, 31, 58, 0.36)");
  vignette.addColorStop(0.48, "rgba(10, 15, 30, 0.12)");
  vignette.addColorStop(1, "rgba(3, 5, 12, 0.48)");
  c.setFillStyle(vignette);
  c.fillRect(0, 0, w, h);
  fillNebulae(c, w, h, scene.time, scene.ramp);
  c.restore();
}

// The shader pass draws aurora and rings together. The fallback has rings only, so without the
// pass the aurora is simply absent.
void SkyPainter::drawSkyLight(Canvas& c, const SkyScene& scene, const SkyFlags& flags, ShaderPasses* passes) {
  const double presence = flags.aurora ? auroraPresence(scene.time) : 0.0;
  const std::vector<HaloRing> rings =
      flags.halo ? haloRings(scene.width, scene.height, scene.time) : std::vector<HaloRing>{};
  // Written as a negation so that a NaN presence also counts as no aurora.
  if (!(presence > 0) && rings.empty()) return;
  if (passes && drawSkyLightPass(c, scene, presence, rings, *passes)) return;
  drawHaloRingsFlat(c, scene, rings);
}

// Returning false sends drawSkyLight to the flat rings, whether the pass is unavailable or its
// render failed.
bool SkyPainter::drawSkyLightPass(Canvas& c, const SkyScene& scene, double presence,
                                  const std::vector<HaloRing>& rings, ShaderPasses& passes) {
  SkyLightPass* pass = passes.skyLight(c.surface());
  if (pass == nullptr) return false;
  SkyLightInputs inputs;
  // The pass works in whole pixels, and its image is later stretched to the exact scene size: a
  // width of 1279.6 renders at 1280 and is drawn 1279.6 wide.
  inputs.width = static_cast<int>(std::lround(scene.width));
  inputs.height = static_cast<int>(std::lround(scene.height));
  inputs.time = scene.time;
  inputs.presence = presence;
  inputs.seed = auroraSeed(scene.time);
  inputs.centreX = scene.centerX;
  inputs.centreY = scene.centerY;
  for (const HaloRing& ring : rings) inputs.rings.push_back({ring.radius, ring.thickness, ring.alpha});
  // Started after the null check, so both outcomes of the render reach the matching end call.
  FrameTimer& timer = passes.timer();
  timer.start("sky");
  std::string error;
  const bool drawn = pass->render(c, inputs, error);
  // The image is blended in only after a successful render, so the rings are not added twice when
  // the flat path takes over.
  if (drawn) {
    c.save();
    c.setGlobalCompositeOperation(CompositeOperation::Lighter);
    c.setGlobalAlpha(0.6);
    c.setImageSmoothingEnabled(true);
    c.drawSurface(pass->image(), 0, 0, scene.width, scene.height);
    c.restore();
  } else if (!error.empty()) {
    passes.reportFailure("sky-light", error);
  }
  timer.end("sky");
  return drawn;
}

void SkyPainter::drawHaloRingsFlat(Canvas& c, const SkyScene& scene, const std::vector<HaloRing>& rings) {
  if (rings.empty()) return;
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  for (const HaloRing& ring : rings) {
    // The band extends equally to both sides, which puts the brightest stop, 0.5, on the ring's
    // radius. Radius 100 and thickness 5 give a band of 11 and a gradient from 89 to 111.
    double band = ring.thickness * 2.2;
    double inner = std::max(0.0, ring.radius - band);
    // Keeps the gradient at least one pixel wide, even for a ring of zero thickness.
    double outer = std::max(inner + 1, ring.radius + band);
    Gradient glow =
        Gradient::radial(scene.centerX, scene.centerY, inner, scene.centerX, scene.centerY, outer);
    glow.addColorStop(0, kClear);
    glow.addColorStop(0.36, "rgba(255, 168, 120, 0.5)");
    glow.addColorStop(0.5, "rgba(246, 238, 255, 0.85)");
    glow.addColorStop(0.66, "rgba(150, 186, 255, 0.45)");
    glow.addColorStop(1, kClear);
    c.setGlobalAlpha(clamp01(ring.alpha * 2.2));
    c.setFillStyle(glow);
    // The whole disc is filled; the clear first stop is what leaves the area inside the ring
    // unlit.
    fillDisc(c, scene.centerX, scene.centerY, outer);
  }
  c.restore();
}

void SkyPainter::drawDustArcs(Canvas& c, const SkyScene& scene) {
  c.save();
  c.setLineCap(LineCap::Round);
  for (const DustArc& arc : dustArcs(scene.outerRadius, scene.time)) {
    c.setGlobalAlpha(clamp01(arc.alpha));
    c.setStrokeStyle(arc.warm ? kPalette.dustWarm : kPalette.dust);
    c.setLineWidth(std::max(1.0, arc.lineWidth * scene.scale));
    c.beginPath();
    // The radius is floored at 0 so that arc is not handed a negative one.
    c.arc(scene.centerX, scene.centerY, std::max(0.0, arc.radius), arc.startAngle,
          arc.startAngle + arc.length);
    c.stroke();
  }
  c.restore();
}

void SkyPainter::drawStarFall(Canvas& c, const SkyScene& scene, const FallingStar& fall) {
  if (fall.alpha <= 0) return;
  // The colour moves from the star's own towards starDying as dying rises, and is shared by
  // streak, glow and core.
  std::string colour = mixRgba(starColour(fall.warm), kPalette.starDying, fall.dying);
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  Gradient streak = Gradient::linear(fall.fromX, fall.fromY, fall.x, fall.y);
  streak.addColorStop(0, kClear);
  streak.addColorStop(1, colour);
  c.setStrokeStyle(streak);
  c.setGlobalAlpha(clamp01(fall.alpha * 0.5));
  c.setLineWidth(std::max(0.6, fall.radius * 0.8 * scene.scale));
  c.setLineCap(LineCap::Round);
  strokeSegment(c, fall.fromX, fall.fromY, fall.x, fall.y);
  c.setFillStyle(colour);
  // The glow's alpha has dying as a factor, so it is absent at 0. At dying 0.5 it spans 2.1 times
  // the star's radius, at 1 it spans 3.2 times.
  c.setGlobalAlpha(clamp01(fall.alpha * 0.35 * fall.dying));
  fillDisc(c, fall.x, fall.y, fall.radius * (1 + 2.2 * fall.dying) * scene.scale);
  c.setGlobalAlpha(clamp01(fall.alpha));
  fillDisc(c, fall.x, fall.y, fall.radius * scene.scale);
  c.restore();
}

// Moves the star in a straight line from the lane circle at view.angle to its place in the sky:
// travel 0 is the lane, travel 1 the star's position.
void SkyPainter::drawStarRestore(Canvas& c, const SkyScene& scene, const StarRestoreView& view,
                                 const SkyStar& star) {
  double sx = scene.centerX + std::cos(view.angle) * scene.restoreFromRadius;
  double sy = scene.centerY + std::sin(view.angle) * scene.restoreFromRadius;
  double headX = sx + (star.x - sx) * view.travel;
  double headY = sy + (star.y - sy) * view.travel;
  // The tail trails the head by 0.26 of the path and waits at the start until then: travel 0.5
  // puts it at 0.24, travel 0.1 at 0.
  double tail = std::max(0.0, view.travel - 0.26);
  double tailX = sx + (star.x - sx) * tail;
  double tailY = sy + (star.y - sy) * tail;
  // An opacity, not a coordinate: it fades the streak in over the first 0.12 of travel and out
  // again as settled nears 1.
  double y = smoothstep(view.travel / 0.12) * (1 - view.settled);
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  Gradient streak = Gradient::linear(tailX, tailY, headX, headY);
  streak.addColorStop(0, kClear);
  streak.addColorStop(1, kPalette.star);
  c.setStrokeStyle(streak);
  c.setGlobalAlpha(clamp01(y * 0.7));
  c.setLineWidth(std::max(1.4, 2.6 * scene.scale));
  c.setLineCap(LineCap::Round);
  strokeSegment(c, tailX, tailY, headX, headY);
  double g = std::max(2.0, 3.4 * scene.scale);
  Gradient head = Gradient::radial(headX, headY, 0, headX, headY, 3 * g);
  head.addColorStop(0, kPalette.star);
  head.addColorStop(0.4, "rgba(150, 214, 255, 0.45)");
  head.addColorStop(1, kClear);
  c.setFillStyle(head);
  c.setGlobalAlpha(clamp01(y));
  fillDisc(c, headX, headY, 3 * g);
  c.restore();
  drawStarBloom(c, scene, star.x, star.y, std::max(star.radius * 1.7, 2.4), view.bloom, view.settled);
  c.save();
  // Fades the real star in while the streak fades out. At settled 1 its alpha, colour and size
  // match those of the main star loop, so the handover shows no jump.
  c.setGlobalAlpha(clamp01(star.alpha * view.settled));
  c.setFillStyle(starColour(star.warm));
  fillDisc(c, star.x, star.y, star.radius * scene.scale);
  c.restore();
}

void SkyPainter::drawStarBloom(Canvas& c, const SkyScene& scene, double x, double y, double radius,
                               double bloom, double settled) {
  if (bloom <= 0) return;
  // The glow shrinks from 7 to 2 times the radius as settled goes from 0 to 1: radius 2.4 at scale
  // 1 gives 16.8, then 4.8.
  double l = std::max(1.0, radius * (7 - 5 * settled) * scene.scale);
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  Gradient glow = Gradient::radial(x, y, 0, x, y, l);
  glow.addColorStop(0, kPalette.star);
  glow.addColorStop(0.35, "rgba(150, 214, 255, 0.5)");
  glow.addColorStop(1, kClear);
  c.setFillStyle(glow);
  c.setGlobalAlpha(clamp01(bloom * 0.75));
  fillDisc(c, x, y, l);
  c.setStrokeStyle(kPalette.star);
  c.setGlobalAlpha(clamp01(bloom * 0.5));
  c.setLineWidth(std::max(0.5, 0.8 * scene.scale));
  c.setLineCap(LineCap::Round);
  // The arms of the cross stop at 0.9 of the glow's radius.
  strokeSegment(c, x - 0.9 * l, y, x + 0.9 * l, y);
  strokeSegment(c, x, y - 0.9 * l, x, y + 0.9 * l);
  c.restore();
}

void SkyPainter::drawEyes(Canvas& c, const SkyScene& scene, const SkyEyes& eyes) {
  if (eyes.alpha <= 0 || eyes.openness <= 0.01) return;
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.translate(eyes.x, eyes.y);
  c.rotate(eyes.tilt);
  for (double side : {-1.0, 1.0}) {
    double ex = side * eyes.spacing / 2;
    c.save();
    c.translate(ex, 0);
    // Opposite signs tilt the two eyes as mirror images.
    c.rotate(-0.22 * side);
    c.save();
    // Squashes the round glow into an ellipse whose half-height is 0.62 of the eye size. The inner
    // save and restore keep the squash off the eye itself.
    c.scale(1, (eyes.size * 0.62) / (eyes.size * 2.1));
    Gradient glow = Gradient::radial(0, 0, 0, 0, 0, eyes.size * 2.1);
    glow.addColorStop(0, "rgba(140, 255, 196, 0.42)");
    glow.addColorStop(1, kClear);
    c.setFillStyle(glow);
    c.setGlobalAlpha(clamp01(eyes.alpha * 0.5));
    fillDisc(c, 0, 0, eyes.size * 2.1);
    c.restore();
    c.setFillStyle("rgba(176, 255, 206, 1)");
    c.setGlobalAlpha(clamp01(eyes.alpha * 0.8));
    c.beginPath();
    // Half-height follows openness, with a floor that leaves a thin slit visible when nearly shut.
    c.ellipse(0, 0, eyes.size * 1.15, std::max(0.3 * scene.scale, eyes.size * eyes.openness * 0.3), 0, 0,
              kTau);
    c.fill();
    c.restore();
  }
  c.restore();
}

void SkyPainter::drawComets(Canvas& c, const SkyScene& scene, const std::vector<Comet>& comets) {
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.setLineCap(LineCap::Round);
  for (const Comet& comet : comets) {
    std::string_view head = comet.warm ? "rgba(255, 236, 196, 1)" : "rgba(224, 244, 255, 1)";
    std::string_view glow = comet.warm ? "rgba(255, 196, 120, 1)" : "rgba(150, 214, 255, 1)";
    // Set once for the whole trail; only alpha varies from dot to dot.
    c.setFillStyle(withAlpha(glow, 0.7));
    for (const CometDot& dot : comet.trail) {
      c.setGlobalAlpha(clamp01(dot.alpha));
      fillDisc(c, dot.x, dot.y, dot.radius * scene.scale);
    }
    // Steps back against the heading, so the tail lies behind the comet.
    double tx = comet.x - std::cos(comet.heading) * comet.tailLength;
    double ty = comet.y - std::sin(comet.heading) * comet.tailLength;
    Gradient tail = Gradient::linear(tx, ty, comet.x, comet.y);
    tail.addColorStop(0, kClear);
    tail.addColorStop(0.7, withAlpha(glow, 0.35));
    tail.addColorStop(1, withAlpha(head, 0.9));
    c.setStrokeStyle(tail);
    c.setGlobalAlpha(clamp01(comet.alpha * 0.85));
    c.setLineWidth(std::max(1.0, comet.radius * 1.5 * scene.scale));
    strokeSegment(c, tx, ty, comet.x, comet.y);
    double reach = comet.radius * 4 * scene.scale;
    // Only the gradient's radius is floored at 1; the disc drawn with it keeps the true reach.
    Gradient halo = Gradient::radial(comet.x, comet.y, 0, comet.x, comet.y, std::max(1.0, reach));
    halo.addColorStop(0, head);
    halo.addColorStop(0.35, withAlpha(glow, 0.5));
    halo.addColorStop(1, kClear);
    c.setFillStyle(halo);
    c.setGlobalAlpha(clamp01(comet.alpha * 0.9));
    fillDisc(c, comet.x, comet.y, reach);
    c.setFillStyle(head);
    c.setGlobalAlpha(clamp01(comet.alpha));
    c.setShadowColor(glow);
    c.setShadowBlur(16 * scene.scale);
    fillDisc(c, comet.x, comet.y, comet.radius * 0.55 * scene.scale);
    // The restore comes after the loop, so without this reset the next comet's trail and tail
    // would be blurred too.
    c.setShadowBlur(0);
  }
  c.restore();
}

}  // namespace podem
