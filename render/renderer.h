#pragma once
// Renderer: draws every displayed frame of a run from the session's snapshot and the controller's
// screen state, in a fixed layer order (sky, fields, saucers, orbits, hazards, trail, pickups,
// craft, HUD, collapse, diagnostics, overlay, notice), then, while a run is playing or dying, the
// fog and the picture disturbance over the finished picture. It owns no gameplay state; it keeps
// only caches (the glow-band wrappers, the shader passes and the two signal copies), the saucer it
// drew last, the pass states for the console and the feature flags. Created once by the
// controller; the GPU facility, when there is one, is handed over with setPassHost.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/game_config.h"
#include "core/launch_settings.h"
#include "engine/canvas.h"
#include "render/arena/arena_frame.h"
#include "render/arena/power_up_look.h"
#include "render/passes/pass_report.h"
#include "render/passes/shader_passes.h"
#include "render/passes/signal_copier.h"
#include "render/shared/frame_timer.h"
#include "render/shared/glow_band_context.h"
#include "render/shared/screen_state.h"
#include "render/sky/sky_painter.h"
#include "sim/run_snapshot.h"

namespace podem {

class Renderer {
 public:
  // Draws the state overlay (pause and game-over cards) of an arena frame, between the collapse
  // and the notice line.
  using OverlayDrawer = std::function<void(Canvas&)>;

  explicit Renderer(LaunchSettings flags, GameConfig config = baseConfig());

  void render(Canvas& context, int width, int height, const RunSnapshot& snapshot,
              const ScreenState* screen = nullptr, const OverlayDrawer& overlay = {});

  FrameTimer& frameTimer() { return frameTimer_; }

  // The GPU facility the shader passes are made on (not owned; nullptr, the default, keeps every
  // 2D form). Passes are never made with the launch flag nogl.
  void setPassHost(ShaderPassHost* host) { passes_.setHost(host); }
  ShaderPasses& passes() { return passes_; }

  // The picture disturbance runs only with both the crt and the saucer flags.
  bool televisionAllowed() const { return flags_.crt && flags_.saucer; }
  // The console's podemCrt and podemFog: one line of JSON, "never ran" or "flag is off".
  std::string crtReport() const { return crtReportText(crtState_, televisionAllowed()); }
  std::string fogReport() const { return fogReportText(fogState_, flags_.fog); }

  // The saucer drawn by the last arena frame, if any.
  const std::optional<Saucer>& lastSaucer() const { return drawn_.saucer; }
  double skyTime(double t) const { return t + flags_.skyOffset; }

  // The context orbits and hazards are stroked through: always banded glow.
  Canvas& strokeContext(Canvas& context);

 private:
  void renderFrame(Canvas& context, int width, int height, const RunSnapshot& snapshot,
                   const ScreenState& screen, const OverlayDrawer& overlay);
  void drawArena(Canvas& context, int width, int height, const RunSnapshot& snapshot,
                 const ScreenState& screen, const OverlayDrawer& overlay);
  ArenaFrame frameFor(Canvas& context, int width, int height, const RunSnapshot& snapshot);
  RingGeometry ringsFor(const RunSnapshot& snapshot, const PowerUpLook& powers) const;
  void drawSky(const ArenaFrame& frame, const RunSnapshot& snapshot);
  void drawPlayLayers(const ArenaFrame& frame, const RunSnapshot& snapshot, const PowerUpLook& powers);
  void drawCollapse(const ArenaFrame& frame, const RunSnapshot& snapshot);
  bool applyCollapsePass(const ArenaFrame& frame, const CollapseInputs& inputs);
  // The fog and the picture disturbance over the finished frame (playing and dying only).
  void applyWeather(Canvas& c, const ArenaFrame& frame, const RunSnapshot& snapshot,
                    const ScreenState& screen);
  void applyFog(Canvas& c, double t);
  void applyCrt(Canvas& c, double t, const ArenaFrame& frame, const ScreenState& screen);
  // This frame's copy from `copier` when `wanted`; a copier left idle forgets its old copy.
  Surface* signalCopy(SignalCopier& copier, Canvas& c, bool wanted);
  // Runs a pass over the finished frame under the timer phase `phase` and, when it gives an image,
  // draws that over the whole surface under `phase` + "Copy"; a failure is told once. True when
  // the image was drawn.
  bool overlayPass(Canvas& c, const char* pass, const std::string& phase,
                   const std::function<Surface*(std::string& error)>& render);
  // Draws a pass's image over the whole surface with normal blending at alpha 1.
  static void composite(Canvas& c, Surface& image);
  void drawCollapseSparks(const ArenaFrame& frame, const RunSnapshot& snapshot) const;
  void drawDiagnostics(Canvas& c, const RunSnapshot& snapshot) const;
  GlowBandContext& glowContext(Canvas& context);

  LaunchSettings flags_;
  GameConfig config_;
  GlowFalloff falloff_;
  std::map<Canvas*, std::unique_ptr<GlowBandContext>> fastContexts_;
  DrawnSaucer drawn_;
  FrameTimer frameTimer_;
  ShaderPasses passes_;
  SignalCopier arenaSignal_;
  SignalCopier weatherSignal_;
  std::optional<CrtState> crtState_;
  std::optional<FogState> fogState_;
};

// The look of the power-ups for drawing, from the snapshot.
PowerUpLook powerUpLookOf(const RunSnapshot& snapshot);

}  // namespace podem
