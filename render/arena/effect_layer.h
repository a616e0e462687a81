#pragma once
// EffectLayer: the visible consequences of timed power-ups and arena changers in the arena frame —
// the cold and warm fields over the surface, the drift marks on sweeping lanes, the bolt ray, and
// the burn, shield-hit, flip and slow-motion waves about the craft. Drawn by the arena renderer.
#include <vector>

#include "render/arena/arena_frame.h"
#include "render/arena/power_up_look.h"

namespace podem {

class EffectLayer {
 public:
  static void drawFields(Canvas& c, double width, double height, const PowerUpLook& powers);
  // driftLanes: lane positions whose hazards sweep.
  static void drawDriftMarks(const ArenaFrame& frame, const std::vector<std::size_t>& driftLanes,
                             double direction);
  static void drawBoltRay(const ArenaFrame& frame, const PowerUpLook& powers, double playerAngle);
  // The waves about the craft at point p: burn, shield hit, flip pulse and the slow-motion wave.
  static void drawWaves(const ArenaFrame& frame, const PowerUpLook& powers, ScreenPoint p, double playerAngle,
                        double craftRadius, bool flipAllowed);

 private:
  static void drawBurnWave(const ArenaFrame& frame, const PowerUpLook& powers, ScreenPoint p);
  static void drawHitWave(const ArenaFrame& frame, const PowerUpLook& powers, ScreenPoint p);
  static void drawFlipPulse(const ArenaFrame& frame, const PowerUpLook& powers, ScreenPoint p,
                            double playerAngle, double craftRadius);
  static void drawSlowmoWave(const ArenaFrame& frame, const PowerUpLook& powers);
};

}  // namespace podem
