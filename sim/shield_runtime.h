// ShieldRuntime: the shield charges the craft holds and the aftermath of an absorb (the
// knockback along the orbit, the brief invulnerability and the hit wave). Pure functions of
// (state, step, configuration); the run session keeps the record and publishes the view as
// the snapshot's `shield`.
#pragma once

#include "core/game_config.h"
#include "sim/timed_power_ups.h"

namespace podem {

struct ShieldRuntime {
  int charges = 0;
  double knockbackElapsed = kNever;  // since the last absorb, capped at the knockback duration
  double invulnerableRemaining = 0;
  double hitWaveAge = kNever;  // since the last absorb, capped at the hit-wave duration
};

struct ShieldView {
  int charges = 0;
  int maxCharges = 0;
  bool invulnerable = false;
  double knockbackProgress = 1;
  double hitWaveAge = 0;
};

// The runtime a run starts with: the starting charges within [0, maxCharges].
ShieldRuntime startingShield(const ShieldConfig& config);

// The state after a step of run time h and the knockback angle that step contributes.
struct ShieldStep {
  ShieldRuntime runtime;
  double knockback = 0;
};
ShieldStep advanceShield(const ShieldRuntime& shield, double h, const ShieldConfig& config);

ShieldRuntime collectShieldCharge(const ShieldRuntime& shield, const ShieldConfig& config);
ShieldRuntime absorbHit(const ShieldRuntime& shield, const ShieldConfig& config);
bool isInvulnerable(const ShieldRuntime& shield);
ShieldView shieldView(const ShieldRuntime& shield, const ShieldConfig& config);

}  // namespace podem
