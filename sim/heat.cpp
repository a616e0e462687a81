/*
 * Advances the graze combo by returning a new state from the old one, falling back to the empty
 * state when time runs out.
 */
#include "sim/heat.h"

#include <algorithm>

namespace podem {

HeatState heatUp(const HeatState& state, const GrazeConfig& graze) {
  // The count stops one short of the maximum because heatView adds 1: a maximum of 4 holds it at
  // 3.
  return {std::min(std::max(1, graze.maxMultiplier) - 1, state.grazes + 1), graze.heatDuration};
}

HeatState coolHeat(const HeatState& state, double step) {
  const double remaining = std::max(0.0, state.remaining - step);
  if (remaining == 0) return {};
  return {state.grazes, remaining};
}

HeatView heatView(const HeatState& state, const GrazeConfig& graze) {
  HeatView view;
  view.active = state.remaining > 0 && state.grazes > 0;
  view.remaining = state.remaining;
  if (view.active) {
    view.multiplier = std::min(graze.maxMultiplier, 1 + state.grazes);
    view.ratio = std::min(1.0, state.remaining / std::max(0.001, graze.heatDuration));
  }
  return view;
}

}  // namespace podem
