// Shake: the arena's screen shake. A kick sets an amplitude that decays over `shake.duration`;
// a weaker kick never interrupts a stronger running one. The session advances it in every
// state but PAUSED; the renderer adds shakeOffset to the arena centre.
#pragma once

#include "core/game_config.h"

namespace podem {

enum class ShakeKind { Death, Absorb, Burn, Graze };

struct ShakeState {
  double amplitude = 0;  // surface pixels
  double elapsed = 0;    // since the latest kick
  double clock = 0;      // always running
};

struct ShakeOffset {
  double x = 0;
  double y = 0;
};

ShakeState kickShake(const ShakeState& state, ShakeKind kind, const ShakeConfig& shake);
ShakeState advanceShake(const ShakeState& state, double step);
ShakeOffset shakeOffset(const ShakeState& state, const ShakeConfig& shake);

}  // namespace podem
