/*
 * Turns one run snapshot into one picture. render brackets the work with the frame timer,
 * renderFrame decides whether the arena is drawn, and drawArena paints the layers back to front
 * through an ArenaFrame that carries the layout, the shaken centre and the ring shapes. drawSky
 * has to come before the saucer layer and the disturbance, since both read the saucer it leaves in
 * drawn_. The shader effects work from the canvas as painted so far, and when one gives no image
 * that picture stays, with the collapse falling back to a 2D form.
 */
#include "render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "render/arena/collapse_curve.h"
#include "render/arena/craft_layer.h"
#include "render/arena/effect_layer.h"
#include "render/arena/grey_out.h"
#include "render/arena/hazard_layer.h"
#include "render/arena/orbit_layer.h"
#include "render/arena/pickup_layer.h"
#include "render/hud/debug_overlay.h"
#include "render/hud/hud_layer.h"
#include "render/hud/notice_line.h"
#include "render/shared/easing.h"
#include "render/shared/palette.h"
#include "render/sky/saucer_painter.h"
#include "sim/shake.h"
#include "sky/space_visuals.h"

namespace podem {
namespace {

// Keeps the order of snapshot.lanes, the same order ringsFor uses for its rings.
std::vector<double> laneRadiiOf(const RunSnapshot& snapshot, const GameConfig& config) {
  std::vector<double> radii;
  for (Lane lane : snapshot.lanes) radii.push_back(laneRadius(lane, config.player));
  return radii;
}

// Gathers the craft's state from the snapshot and the power-up look. The collapse drawings pass a
// default look and use the view just to find the craft's point.
CraftView craftViewOf(const RunSnapshot& s, const PowerUpLook& powers) {
  CraftView view;
  view.angle = s.player.angle;
  view.radius = s.player.radius;
  view.lane = s.player.lane;
  view.nextLane = s.player.nextLane;
  view.isSwitching = s.player.isSwitching;
  view.trail = s.trail;
  view.heatMultiplier = s.heat.multiplier;
  view.fireActive = powers.fire.active;
  view.fireIntensity = powers.fire.intensity;
  view.fireExpiring = powers.fire.expiring;
  view.slowmoActive = powers.slowmo.active;
  view.slowmoExpiring = powers.slowmo.expiring;
  view.shieldCharges = powers.shieldCharges;
  view.shieldMaxCharges = powers.shieldMaxCharges;
  view.invulnerable = powers.invulnerable;
  view.difficulty = s.difficulty.normalized;
  view.direction = powers.direction;
  view.speedSign = powers.speedSign;
  view.deathActive = s.death.active;
  view.deathProgress = s.death.progress;
  view.gameOver = s.state == RunState::GameOver;
  view.seed = s.seed;
  view.score = s.score;
  view.popups = s.scorePopups;
  return view;
}

}  // namespace

PowerUpLook powerUpLookOf(const RunSnapshot& s) {
  // Designated initialisers must follow the order in which PowerUpLook declares its fields.
  return {.slowmo = s.slowmo,
          .rush = s.rush,
          .fire = s.fire,
          .bolt = s.bolt,
          .resonance = s.resonance,
          .shieldCharges = s.shield.charges,
          .shieldMaxCharges = s.shield.maxCharges,
          .invulnerable = s.shield.invulnerable,
          .hitWaveAge = s.shield.hitWaveAge,
          .direction = static_cast<double>(s.reverse.direction),
          .speedSign = s.reverse.speedSign,
          .flipping = s.reverse.flipping,
          .flipProgress = s.reverse.flipProgress};
}

// The initialisers read flags_ because the parameter has already been moved from, which relies on
// flags_ being declared before the members built from it. passes_ keeps a reference to
// frameTimer_, so the timer is declared first as well.
Renderer::Renderer(LaunchSettings flags, GameConfig config)
    : flags_(std::move(flags)),
      config_(std::move(config)),
      falloff_(GlowFalloff::build(flags_.glowBands ? *flags_.glowBands : 0)),
      frameTimer_(flags_.perf,
                  [] {
                    // The steady clock does not jump when the system time is set, so differences
                    // between readings stay usable as milliseconds.
                    return std::chrono::duration<double, std::milli>(
                               std::chrono::steady_clock::now().time_since_epoch())
                        .count();
                  }),
      passes_(flags_.noGpuPasses, frameTimer_) {}

GlowBandContext& Renderer::glowContext(Canvas& context) {
  // One wrapper is kept for each canvas address. It lives on the heap, so the returned reference
  // stays good when the map grows.
  auto& wrapper = fastContexts_[&context];
  if (!wrapper) wrapper = std::make_unique<GlowBandContext>(context, falloff_);
  return *wrapper;
}

Canvas& Renderer::strokeContext(Canvas& context) {
  // With fastGlow, renderFrame has already wrapped the canvas for the whole frame, so it is passed
  // on as it is. Otherwise just the strokes drawn through this context get the wrapper.
  if (flags_.fastGlow) return context;
  return glowContext(context);
}

void Renderer::render(Canvas& context, int width, int height, const RunSnapshot& snapshot,
                      const ScreenState* screen, const OverlayDrawer& overlay) {
  // Stands in when the caller gives no screen state, with no time step.
  ScreenState fallback;
  fallback.dt = 0;
  char size[64];
  // 1920 by 1080 reads "1920x1080  2.1Mp". The product is taken in double so that large sizes
  // cannot overflow an int.
  std::snprintf(size, sizeof size, "%dx%d  %.1fMp", width, height, width * static_cast<double>(height) / 1e6);
  frameTimer_.setSizeText(size);
  frameTimer_.start("render");
  renderFrame(context, width, height, snapshot, screen ? *screen : fallback, overlay);
  frameTimer_.end("render");
  frameTimer_.frame();
  // Drawn after the render phase has ended, so the box does not count in that phase's time.
  frameTimer_.drawBox(context);
}

void Renderer::renderFrame(Canvas& context, int width, int height, const RunSnapshot& snapshot,
                           const ScreenState& screen, const OverlayDrawer& overlay) {
  Canvas& c = flags_.fastGlow ? glowContext(context) : context;
  if (screen.hall || screen.sign || snapshot.state == RunState::Ready || snapshot.state == RunState::Boot) {
    // The card and menu screens draw themselves; the arena is never drawn behind them.
    return;
  }
  drawArena(c, width, height, snapshot, screen, overlay);
}

// Warps and plucks are matched by lane, not by position in their lists. If two entries name the
// same lane the later one wins, and a lane without an entry keeps the default ring.
RingGeometry Renderer::ringsFor(const RunSnapshot& snapshot, const PowerUpLook& powers) const {
  RingGeometry rings;
  rings.lanes.resize(snapshot.lanes.size());
  for (std::size_t i = 0; i < snapshot.lanes.size(); ++i) {
    for (const WarpLaneView& warp : snapshot.warp) {
      if (warp.lane == snapshot.lanes[i]) rings.lanes[i].warpIntensity = warp.intensity;
    }
    // The warp is already set at this point, so switching plucks off leaves the warped rings as
    // they are.
    if (!flags_.stringPluck) continue;
    for (const OrbitPluck& pluck : snapshot.orbitPlucks) {
      if (pluck.lane == snapshot.lanes[i]) {
        rings.lanes[i].pluck = RingPluck{pluckKindName(pluck.kind), pluck.at, pluck.angle, pluck.strength};
      }
    }
  }
  rings.resonanceIntensity = powers.resonance.active && flags_.stringPluck ? powers.resonance.intensity : 0.0;
  rings.deathActive = snapshot.death.active;
  rings.deathElapsed = snapshot.death.elapsed;
  return rings;
}

ArenaFrame Renderer::frameFor(Canvas& context, int width, int height, const RunSnapshot& snapshot) {
  ArenaLayout layout = ArenaLayout::compute(width, height, laneRadiiOf(snapshot, config_));
  ShakeOffset shake = shakeOffset(snapshot.shake, config_.shake);
  // The shake moves the centre and leaves the width and height alone, so what is placed from the
  // centre shakes while full-surface fills still reach the edges.
  layout.centerX += shake.x;
  layout.centerY += shake.y;
  return ArenaFrame{context,         strokeContext(context),
                    config_,         snapshot.lanes,
                    layout,          ringsFor(snapshot, powerUpLookOf(snapshot)),
                    snapshot.runTime};
}

void Renderer::drawArena(Canvas& c, int width, int height, const RunSnapshot& snapshot,
                         const ScreenState& screen, const OverlayDrawer& overlay) {
  ArenaFrame frame = frameFor(c, width, height, snapshot);
  PowerUpLook powers = powerUpLookOf(snapshot);
  c.save();
  // The layout is in surface pixels, so a transform left by the caller must not apply; the restore
  // below gives it back.
  c.resetTransform();
  c.clearRect(0, 0, width, height);
  c.setFillStyle(kPalette.background);
  c.fillRect(0, 0, width, height);
  // Sets drawn_ for this frame, so the saucer layer below must come after it.
  drawSky(frame, snapshot);
  EffectLayer::drawFields(c, width, height, powers);
  SaucerPainter::drawSaucerLayer(c, drawn_, frame.k());
  OrbitStyle orbits;
  // Reduces the direction to a sign for the orbit style; anything not above 0 becomes -1.
  orbits.direction = powers.direction > 0 ? 1 : -1;
  orbits.orbitBreath = flags_.orbitBreath;
  orbits.orbitEcho = flags_.orbitEcho;
  OrbitLayer::draw(frame, orbits);
  std::vector<std::size_t> drifting;
  for (Lane lane : snapshot.driftLanes) drifting.push_back(frame.orbitIndexOf(lane));
  EffectLayer::drawDriftMarks(frame, drifting, powers.direction);
  // Placed between the backdrop and the play layers: sky, fields, saucers, orbits and drift marks
  // lose colour, while hazards, pickups and craft are painted afterwards and keep theirs. An
  // inactive power-up counts as 0.
  GreyOut::apply(c, width, height,
                 desaturation(powers.slowmo.active ? powers.slowmo.intensity : 0,
                              powers.rush.active ? powers.rush.intensity : 0));
  drawPlayLayers(frame, snapshot, powers);
  drawCollapse(frame, snapshot);
  // Drawn after the collapse, so the sparks are neither dimmed nor drained with the picture under
  // them.
  drawCollapseSparks(frame, snapshot);
  drawDiagnostics(c, snapshot);
  c.restore();
  // The overlay and the notice line are drawn from the canvas's own state, over the whole frame.
  if (overlay) overlay(c);
  // The overlay may have changed the transform, so it is reset again for the notice line.
  c.save();
  c.resetTransform();
  NoticeLine::draw(c, screen.notice, width, height);
  c.restore();
  // Comes last because the fog and the disturbance copy the canvas as it stands, overlay and
  // notice included.
  applyWeather(c, frame, snapshot, screen);
}

void Renderer::drawSky(const ArenaFrame& frame, const RunSnapshot& snapshot) {
  SkyScene scene;
  scene.width = frame.layout.width;
  scene.height = frame.layout.height;
  // Held time is added to the run time here, so the sky also moves on by it.
  scene.time = skyTime(snapshot.runTime + snapshot.heldTime);
  scene.centerX = frame.layout.centerX;
  scene.centerY = frame.layout.centerY;
  scene.outerRadius = frame.layout.outermostRadius();
  scene.scale = frame.k();
  // Grows evenly with the progression score and stays at 1 from 10 on; a score of 4 gives 0.4.
  scene.ramp = clamp01(snapshot.progressionScore / 10.0);
  scene.starsRestored = snapshot.starsRestored;
  scene.restore = starRestoreView(snapshot.starRestore, snapshot.runTime);
  // The lane radius is in the config's units, and k brings it to the layout's pixels.
  if (scene.restore) scene.restoreFromRadius = laneRadius(scene.restore->lane, config_.player) * frame.k();
  SkyFlags sky{flags_.saucer, flags_.eyes, flags_.comets, flags_.halo, flags_.aurora};
  drawn_ = SkyPainter::drawSpaceBackground(frame.canvas, scene, sky, &passes_);
}

// The call order is the stacking order: the craft goes over hazards, trail, pickups and HUD rings,
// and the waves and the explosion go over the craft.
void Renderer::drawPlayLayers(const ArenaFrame& frame, const RunSnapshot& snapshot,
                              const PowerUpLook& powers) {
  HazardLayer::drawHazards(frame, snapshot.hazards);
  HazardLayer::drawShatters(frame, snapshot.shatters);
  CraftView craft = craftViewOf(snapshot, powers);
  CraftLayer::drawTrail(frame, craft);
  PickupLayer::draw(frame, snapshot);
  CraftLayer::drawScorePopups(frame, craft);
  EffectLayer::drawBoltRay(frame, powers, craft.angle);
  HudView hud = HudView::build(snapshot);
  HudLayer::drawRings(frame, hud);
  CraftLayer::drawPlayer(frame, craft);
  ScreenPoint point = CraftLayer::craftPoint(frame, craft);
  // The craft's distance from the centre in pixels, including the bend of its ring at its own
  // angle, so that the waves start where a warped ring carries it.
  double craftRadius =
      craft.radius * frame.k() + frame.warpOffset(craft.angle, frame.orbitIndexOf(craft.lane));
  bool flipAllowed = !snapshot.death.active && snapshot.state != RunState::GameOver;
  EffectLayer::drawWaves(frame, powers, point, craft.angle, craftRadius, flipAllowed);
  CraftLayer::drawDeathExplosion(frame, craft);
  // The text is left out while paused and after the end of a run; its last argument is true just
  // while playing.
  if (snapshot.state != RunState::Paused && snapshot.state != RunState::GameOver) {
    HudLayer::drawText(frame, hud, snapshot.state == RunState::Playing);
  }
}

// Tries the shader pass first and paints the 2D form if that gives no picture. The curve is a
// function of the age alone, so no state is kept between frames.
void Renderer::drawCollapse(const ArenaFrame& frame, const RunSnapshot& snapshot) {
  double age = snapshot.gameOverAge;
  if (snapshot.state != RunState::GameOver || !(age > 0)) return;
  double width = frame.layout.width;
  double height = frame.layout.height;
  if (width <= 0 || height <= 0) return;
  CollapseCurve curve = CollapseCurve::at(age);
  ScreenPoint centre = CraftLayer::craftPoint(frame, craftViewOf(snapshot, {}));
  const CollapseInputs inputs{static_cast<int>(width),
                              static_cast<int>(height),
                              centre.x,
                              centre.y,
                              curve.collapse * 0.075,
                              curve.shock * std::hypot(width, height),
                              curve.shockLight,
                              curve.drain,
                              curve.dim};
  if (applyCollapsePass(frame, inputs)) return;
  // Without the collapse shader pass the fallback is drawn: a dimming veil and the shock ring.
  Canvas& c = frame.canvas;
  c.save();
  c.setFillStyle("rgba(10, 18, 34, 1)");
  c.setGlobalAlpha(clamp01(curve.dim));
  c.fillRect(0, 0, width, height);
  if (curve.shockLight > 0.004) {
    c.setGlobalCompositeOperation(CompositeOperation::Lighter);
    c.setGlobalAlpha(clamp01(0.8 * curve.shockLight));
    c.setStrokeStyle("rgba(255, 209, 140, 1)");
    // The ring thins as its light fades, but not below 1.5: with k at 1, light 0.5 gives 3.5,
    // while light 0.1 would give 0.7 and is held.
    c.setLineWidth(std::max(1.5, 7 * frame.k() * curve.shockLight));
    c.beginPath();
    c.arc(centre.x, centre.y, curve.shock * std::hypot(width, height), 0, kTau);
    c.stroke();
  }
  c.restore();
}

bool Renderer::applyCollapsePass(const ArenaFrame& frame, const CollapseInputs& inputs) {
  Canvas& c = frame.canvas;
  CollapsePass* pass = passes_.collapse(c.surface());
  if (pass == nullptr) return false;
  std::string error;
  if (!pass->render(c.surface(), inputs, error)) {
    // An empty error means the pass had nothing to draw, which is not reported. Either way false
    // sends drawCollapse to its 2D form.
    if (!error.empty()) passes_.reportFailure("collapse", error);
    return false;
  }
  c.save();
  c.resetTransform();
  c.setGlobalAlpha(1);
  // The image replaces the whole canvas, so blending it over the old picture would be wrong
  // wherever it is not opaque.
  c.setGlobalCompositeOperation(CompositeOperation::Copy);
  c.drawSurface(pass->image(), 0, 0);
  c.restore();
  return true;
}

// The drawing state is set in full because the canvas may still carry the caller's transform,
// alpha or blend mode.
void Renderer::composite(Canvas& c, Surface& image) {
  c.save();
  c.resetTransform();
  c.setGlobalAlpha(1);
  c.setGlobalCompositeOperation(CompositeOperation::SourceOver);
  c.drawSurface(image, 0, 0);
  c.restore();
}

Surface* Renderer::signalCopy(SignalCopier& copier, Canvas& c, bool wanted) {
  if (!wanted) {
    // Without this, a pass that comes back after a break would filter a picture from before the
    // break.
    copier.forget();
    return nullptr;
  }
  // Without the flag the step is 2, so a 1920 by 1080 frame is copied at 960 by 540.
  return copier.take(c.surface(), flags_.signalStep.value_or(2));
}

void Renderer::applyWeather(Canvas& c, const ArenaFrame& frame, const RunSnapshot& snapshot,
                            const ScreenState& screen) {
  if (snapshot.state != RunState::Playing && snapshot.state != RunState::Dying) return;
  if (flags_.perfSync) {
    frameTimer_.start("sync");
    try {
      // On a GPU canvas, reading a pixel back waits for the drawing queued so far, so that wait is
      // timed as "sync" and not inside a later phase.
      c.surface().readPixels(0, 0, 1, 1);
    } catch (const std::exception&) {
      // The timing is only a diagnostic; a failed read leaves the frame as it is.
    }
    frameTimer_.end("sync");
  }
  const double t = skyTime(snapshot.runTime);
  // The fog goes first, so the copy that applyCrt takes already has it.
  applyFog(c, t);
  applyCrt(c, t, frame, screen);
}

void Renderer::applyFog(Canvas& c, double t) {
  if (!flags_.fog) return;
  Surface& surface = c.surface();
  // A fresh state is made on each call, so the report describes the latest frame, even one where
  // the fog was too weak to run.
  FogState& state = fogState_.emplace();
  state.presence = fogPresence(t);
  // The blur radius follows the shorter side: 1080 pixels give about 22.5. The limit of 0.35 below
  // rules out surfaces whose shorter side is under about 17 pixels.
  state.radius = 0.0208 * std::min(surface.width(), surface.height());
  state.pixelWidth = surface.width();
  state.pixelHeight = surface.height();
  const bool live =
      state.presence >= 0.004 && state.radius >= 0.35 && surface.width() > 0 && surface.height() > 0;
  // The pass is asked for just when it would show, so its program is not compiled before the first
  // visible fog.
  FogPass* pass = live ? passes_.fog(surface) : nullptr;
  Surface* copy = signalCopy(arenaSignal_, c, pass != nullptr);
  if (pass == nullptr || copy == nullptr) return;
  const FogColour colour = fogColour(t);
  const FogInputs inputs{
      surface.width(), surface.height(), t,       state.presence, state.radius, 0.32, 0.35, 1.3,
      colour.r,        colour.g,         colour.b};
  // A null image stands both for a failure and for nothing to draw; overlayPass tells them apart
  // by the error text.
  state.applied = overlayPass(c, "fog", "fog", [&](std::string& error) {
    return pass->render(*copy, inputs, &frameTimer_, error) ? &pass->image() : nullptr;
  });
  if (state.applied) state.path = "gl";
}

void Renderer::applyCrt(Canvas& c, double t, const ArenaFrame& frame, const ScreenState& screen) {
  if (!televisionAllowed()) return;
  Surface& surface = c.surface();
  const std::optional<Saucer>& saucer = drawn_.saucer;
  CrtState& state = crtState_.emplace();
  state.presence = saucerSignal(t);
  state.pixelWidth = surface.width();
  state.pixelHeight = surface.height();
  state.craft = saucer.has_value();
  // Capped at two, and the loop that fills the craft's beams uses this count, so it cannot read
  // past the saucer's list.
  state.beams = saucer ? static_cast<int>(std::min<std::size_t>(2, saucer->beams.size())) : 0;
  const bool live = state.presence >= 0.004 && surface.width() > 0 && surface.height() > 0;
  DisturbancePass* pass = live ? passes_.disturbance(surface) : nullptr;
  Surface* copy = signalCopy(weatherSignal_, c, pass != nullptr);
  if (pass == nullptr || copy == nullptr) return;
  DisturbanceInputs inputs;
  inputs.width = surface.width();
  inputs.height = surface.height();
  inputs.time = t;
  inputs.presence = state.presence;
  inputs.centreX = frame.layout.centerX;
  inputs.centreY = frame.layout.centerY;
  // Half the diagonal, the distance from the middle to a corner: about 1101 pixels at 1920 by
  // 1080. The radius is 7 percent larger, about 1179.
  inputs.covered = std::hypot(surface.width(), surface.height()) / 2;
  inputs.radius = inputs.covered * 1.07;
  inputs.snow = 0.16;
  inputs.scan = 0.2;
  // The tear is sized for a pixel scale of 1 and grows with it, so scale 2 gives 22; a scale of 0
  // or less counts as 1.
  inputs.tear = 11 * (screen.pixelScale > 0 ? screen.pixelScale : 1.0);
  if (saucer) {
    DisturbanceCraft craft{saucer->x, saucer->y, saucer->width / 2, {}};
    for (int i = 0; i < state.beams; ++i) {
      const SaucerBeam& beam = saucer->beams[i];
      // Beams are strengthened for the pass but held to 1: alpha 0.5 becomes 0.8, and from 0.625
      // on it is full.
      craft.beams[i] = DisturbanceBeam{beam.angle, beam.spread, beam.reach, std::min(1.0, beam.alpha * 1.6)};
    }
    inputs.craft = craft;
  }
  state.applied = overlayPass(c, "disturbance", "crt", [&](std::string& error) {
    return pass->render(*copy, inputs, &frameTimer_, error) ? &pass->image() : nullptr;
  });
}

bool Renderer::overlayPass(Canvas& c, const char* pass, const std::string& phase,
                           const std::function<Surface*(std::string& error)>& render) {
  std::string error;
  frameTimer_.start(phase);
  Surface* image = render(error);
  // The phase is closed before the image is checked, so a failed pass does not leave it open.
  // Drawing the image is timed separately.
  frameTimer_.end(phase);
  if (image == nullptr) {
    if (!error.empty()) passes_.reportFailure(pass, error);
    return false;
  }
  frameTimer_.start(phase + "Copy");
  composite(c, *image);
  frameTimer_.end(phase + "Copy");
  return true;
}

// Draws the sparks that fall towards the craft's point as the run ends. Each one comes from a key
// of seed, score and its index, so the same age gives the same picture and nothing is stored
// between frames.
void Renderer::drawCollapseSparks(const ArenaFrame& frame, const RunSnapshot& snapshot) const {
  double age = snapshot.gameOverAge;
  if (snapshot.state != RunState::GameOver || !(age > 0)) return;
  std::string key = "collapse:" + snapshot.seed + ":" + std::to_string(snapshot.score);
  double reach = std::hypot(frame.layout.width, frame.layout.height) / 2;
  ScreenPoint centre = CraftLayer::craftPoint(frame, craftViewOf(snapshot, {}));
  Canvas& c = frame.canvas;
  c.save();
  c.resetTransform();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.setLineCap(LineCap::Round);
  c.setStrokeStyle("#ffd9a0");
  c.setShadowColor("#ffb257");
  for (int k = 0; k < 34; ++k) {
    double start = keyedRange(key, k, "spark-at", 0, 0.2);
    double life = keyedRange(key, k, "spark-life", 0.45, 0.92);
    // The spark's own progress: start 0.1 and life 0.5 at age 0.35 give 0.5. Outside 0 to 1 it is
    // skipped, so by age 1.12, the latest start plus the longest life, the last spark is gone.
    double o = (age - start) / life;
    if (o <= 0 || o >= 1) continue;
    double out = keyedRange(key, k, "spark-out", 0.3, 1.15) * reach;
    double turn = keyedRange(key, k, "spark-turn", -0.9, 0.9);
    double angle = keyedRange(key, k, "spark-angle", 0, kTau);
    // Maps progress to a place on an inward spiral: at 0 the spark is at its full distance, at 1
    // it is on the centre, and turn bends the angle on the way.
    auto at = [&](double m) {
      return ScreenPoint{centre.x + std::cos(angle + turn * m) * out * (1 - m),
                         centre.y + std::sin(angle + turn * m) * out * (1 - m)};
    };
    // The power makes the fall start slowly and speed up: progress 0.5 puts the head at about
    // 0.31. The tail trails by 0.1, held at the starting point early on.
    double head = std::pow(o, 1.7);
    ScreenPoint h = at(head);
    ScreenPoint t = at(std::max(0.0, head - 0.1));
    // Brightness is no longer held back by the rise after a sixth of the life, then fades with the
    // square root: at progress 0.5 it is about 0.71.
    double alpha = std::min(1.0, 6 * o) * std::sqrt(1 - o);
    c.setGlobalAlpha(clamp01(0.9 * alpha));
    c.setLineWidth(keyedRange(key, k, "spark-size", 1, 2.4) * frame.k());
    c.setShadowBlur(8 * frame.k() * alpha);
    c.beginPath();
    c.moveTo(t.x, t.y);
    c.lineTo(h.x, h.y);
    c.stroke();
  }
  c.restore();
}

void Renderer::drawDiagnostics(Canvas& c, const RunSnapshot& snapshot) const {
  if (!snapshot.debug) return;
  SkyCount count = skyCount(snapshot.runTime, snapshot.starsRestored);
  DebugValues values;
  values.enabled = true;
  values.fps = snapshot.fps;
  values.seed = snapshot.seed;
  values.score = snapshot.score;
  values.difficulty = snapshot.difficulty.normalized;
  values.speed = snapshot.difficulty.speedMultiplier;
  values.reaction = snapshot.difficulty.minReactionTime;
  values.chain = snapshot.difficulty.maxChain;
  // There may be no current pattern, so a dash and a strain of 0 stand in for it.
  values.pattern = snapshot.currentPattern ? snapshot.currentPattern->id : "-";
  values.strain = snapshot.currentPattern ? snapshot.currentPattern->strain : 0;
  values.alive = count.alive;
  values.total = count.total;
  values.restored = snapshot.starsRestored;
  DebugOverlay::draw(c, values);
}

}  // namespace podem
