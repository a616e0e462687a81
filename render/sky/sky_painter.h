#pragma once
// SkyPainter: paints the sky model behind every arena frame — vignette, nebulae, the sky light
// (aurora and halo rings through the sky-light shader pass, or the rings flat without it), dust arcs, the
// stars that are still in the sky, the falling star, a star flying home after a star bonus, the eyes and the
// comets. It also settles which saucer (and which caught star) the saucer layer draws this frame.
#include <optional>

#include "engine/canvas.h"
#include "render/passes/shader_passes.h"
#include "sky/space_visuals.h"

namespace podem {

struct SkyFlags {
  bool saucer = true;
  bool eyes = false;
  bool comets = false;
  bool halo = false;
  bool aurora = true;
};

struct SkyScene {
  double width = 0;
  double height = 0;
  double time = 0;  // sky time
  double centerX = 0;
  double centerY = 0;
  double outerRadius = 0;  // outermost orbit, pixels
  double scale = 1;
  double ramp = 0;  // nebula ramp 0…1
  int starsRestored = 0;
  std::optional<StarRestoreView> restore;
  // The lane radius (pixels) the restored star flies from.
  double restoreFromRadius = 0;
};

// The saucer drawn this frame and the star it is hauling, if any.
struct DrawnSaucer {
  std::optional<Saucer> saucer;
  std::optional<SkyStar> prey;
};

class SkyPainter {
 public:
  // `passes` (may be nullptr) gives the sky-light pass.
  static DrawnSaucer drawSpaceBackground(Canvas& c, const SkyScene& scene, const SkyFlags& flags,
                                         ShaderPasses* passes = nullptr);

 private:
  static void drawVignetteAndNebulae(Canvas& c, const SkyScene& scene);
  static void drawSkyLight(Canvas& c, const SkyScene& scene, const SkyFlags& flags, ShaderPasses* passes);
  // The aurora and the rings through the pass; false when it drew nothing.
  static bool drawSkyLightPass(Canvas& c, const SkyScene& scene, double presence,
                               const std::vector<HaloRing>& rings, ShaderPasses& passes);
  static void drawHaloRingsFlat(Canvas& c, const SkyScene& scene, const std::vector<HaloRing>& rings);
  static void drawDustArcs(Canvas& c, const SkyScene& scene);
  static void drawStarFall(Canvas& c, const SkyScene& scene, const FallingStar& fall);
  static void drawStarRestore(Canvas& c, const SkyScene& scene, const StarRestoreView& view,
                              const SkyStar& star);
  static void drawStarBloom(Canvas& c, const SkyScene& scene, double x, double y, double radius, double bloom,
                            double settled);
  static void drawEyes(Canvas& c, const SkyScene& scene, const SkyEyes& eyes);
  static void drawComets(Canvas& c, const SkyScene& scene, const std::vector<Comet>& comets);
};

}  // namespace podem
