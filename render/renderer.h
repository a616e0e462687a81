#pragma once
// Renderer: draws every displayed frame of a run from the session's snapshot and the controller's
// screen state, in a fixed layer order (sky, fields, saucers, orbits, hazards, trail, pickups,
// craft, HUD, collapse, notice, diagnostics). It owns no gameplay state; it keeps only caches (the
// glow-band wrappers), the saucer it drew last and the feature flags. Created once by the controller.
#include <map>
#include <memory>
#include <optional>

#include "core/game_config.h"
#include "core/launch_settings.h"
#include "engine/canvas.h"
#include "render/arena/arena_frame.h"
#include "render/arena/power_up_look.h"
#include "render/shared/frame_timer.h"
#include "render/shared/glow_band_context.h"
#include "render/shared/screen_state.h"
#include "render/sky/sky_painter.h"
#include "sim/run_snapshot.h"

namespace podem {

class Renderer {
 public:
  explicit Renderer(LaunchSettings flags, GameConfig config = baseConfig());

  void render(Canvas& context, int width, int height, const RunSnapshot& snapshot,
              const ScreenState* screen = nullptr);

  FrameTimer& frameTimer() { return frameTimer_; }

  // The saucer drawn by the last arena frame, if any.
  const std::optional<Saucer>& lastSaucer() const { return drawn_.saucer; }
  double skyTime(double t) const { return t + flags_.skyOffset; }

  // The context orbits and hazards are stroked through: always banded glow.
  Canvas& strokeContext(Canvas& context);

 private:
  void renderFrame(Canvas& context, int width, int height, const RunSnapshot& snapshot,
                   const ScreenState& screen);
  void drawArena(Canvas& context, int width, int height, const RunSnapshot& snapshot,
                 const ScreenState& screen);
  ArenaFrame frameFor(Canvas& context, int width, int height, const RunSnapshot& snapshot);
  RingGeometry ringsFor(const RunSnapshot& snapshot, const PowerUpLook& powers) const;
  void drawSky(const ArenaFrame& frame, const RunSnapshot& snapshot);
  void drawPlayLayers(const ArenaFrame& frame, const RunSnapshot& snapshot, const PowerUpLook& powers);
  void drawCollapse(const ArenaFrame& frame, const RunSnapshot& snapshot) const;
  void drawCollapseSparks(const ArenaFrame& frame, const RunSnapshot& snapshot) const;
  void drawDiagnostics(Canvas& c, const RunSnapshot& snapshot) const;
  GlowBandContext& glowContext(Canvas& context);

  LaunchSettings flags_;
  GameConfig config_;
  GlowFalloff falloff_;
  std::map<Canvas*, std::unique_ptr<GlowBandContext>> fastContexts_;
  DrawnSaucer drawn_;
  FrameTimer frameTimer_;
};

// The look of the power-ups for drawing, from the snapshot.
PowerUpLook powerUpLookOf(const RunSnapshot& snapshot);

}  // namespace podem
