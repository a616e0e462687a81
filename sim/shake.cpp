/*
 * Models the shake as a small value that kicks replace, steps advance and shakeOffset turns into a
 * displacement without changing it.
 */
#include "sim/shake.h"

#include <cmath>

namespace podem {
namespace {

double kindAmplitude(ShakeKind kind, const ShakeConfig& shake) {
  switch (kind) {
    case ShakeKind::Death:
      return shake.death;
    case ShakeKind::Absorb:
      return shake.absorb;
    case ShakeKind::Burn:
      return shake.burn;
    case ShakeKind::Graze:
      return shake.graze;
  }
  return shake.graze;
}

}  // namespace

ShakeState kickShake(const ShakeState& state, ShakeKind kind, const ShakeConfig& shake) {
  const double amplitude = kindAmplitude(kind, shake);
  const double current = state.elapsed < shake.duration ? state.amplitude : 0;
  // Only a strictly weaker kick is dropped; an equal one restarts the fade. A finished shake
  // counts as 0.
  if (amplitude < current) return state;
  // The clock carries over, so a kick does not reset the phase of the oscillation.
  return {amplitude, 0, state.clock};
}

ShakeState advanceShake(const ShakeState& state, double step) {
  return {state.amplitude, state.elapsed + step, state.clock + step};
}

ShakeOffset shakeOffset(const ShakeState& state, const ShakeConfig& shake) {
  if (shake.duration <= 0 || state.amplitude <= 0 || state.elapsed >= shake.duration) return {};
  const double fade = 1 - state.elapsed / shake.duration;
  // Squaring makes the fade drop quickly: halfway through, an amplitude of 8 leaves 8 × 0.25 = 2.
  const double m = state.amplitude * (fade * fade);
  return {std::sin(state.clock * 97) * m, std::cos(state.clock * 61) * m};
}

}  // namespace podem
