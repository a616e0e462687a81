// TimedEffectView: how far one timed effect (slow motion, rush, fire, the bolt, resonance) has
// got, as the run snapshot publishes it. One shape for all five, filled by name, so the sim's
// views and the drawing read the same fields. The arena drawing, the HUD rings and the loop beds
// read it.
#pragma once

#include <limits>

namespace podem {

inline constexpr double kNever = std::numeric_limits<double>::infinity();

struct TimedEffectView {
  bool active = false;
  double remaining = 0;  // seconds left; 0 while idle
  double duration = 0;   // the configured full length
  double intensity = 0;  // 1 while it runs, easing to 0 over its expiring window
  double expiring = 0;   // rising from 0 to 1 over the expiring window
  double waveAge = kNever;  // since its last wave (slow-motion pickup, burn, zap); rush and resonance have none
};

}  // namespace podem
