#pragma once
// PowerUpLook: the power-ups and arena changers as the effect layers draw them — the sim's
// timed-effect views as they stand, the shield's charges and hit wave, and the reverse flip. The
// renderer fills it from the run snapshot; the trail, craft and effect layers read it.
#include <limits>

#include "sim/timed_effect_view.h"

namespace podem {

struct PowerUpLook {
  TimedEffectView slowmo;
  TimedEffectView rush;
  TimedEffectView fire;
  TimedEffectView bolt;
  TimedEffectView resonance;

  int shieldCharges = 0;
  int shieldMaxCharges = 0;
  bool invulnerable = false;
  double hitWaveAge = std::numeric_limits<double>::infinity();

  double direction = 1;  // the arena's direction of travel
  double speedSign = 1;
  bool flipping = false;
  double flipProgress = 0;
};

}  // namespace podem
