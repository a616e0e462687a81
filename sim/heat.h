// Heat: the graze combo. Each graze raises the multiplier (1 to 4) and restarts a 5.5 s timer;
// when the timer runs out the combo is lost. Pure functions of (state, step, configuration);
// the session keeps the state and pays pattern completions with the multiplier.
#pragma once

#include "core/game_config.h"

namespace podem {

struct HeatState {
  int grazes = 0;
  double remaining = 0;
};

struct HeatView {
  bool active = false;
  int multiplier = 1;
  double remaining = 0;
  double ratio = 0;
};

HeatState heatUp(const HeatState& state, const GrazeConfig& graze);
HeatState coolHeat(const HeatState& state, double step);
HeatView heatView(const HeatState& state, const GrazeConfig& graze);

}  // namespace podem
