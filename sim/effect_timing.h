// Effect timing: the easing quantities every timed effect's view shares (the expiring window,
// the expiring ramp over its last seconds, and the fading intensity), and the smoothstep ease.
// The timed power-ups, the scaled step, the reverse flip and the run session use them.
#pragma once

#include "core/easing.h"

namespace podem {

// max(0, min(expiringWindow, 0.4 × duration)).
double expiringWindowFor(double expiringWindow, double duration);

// Rises from 0 to 1 over the last `window` seconds of `remaining`; 1 once nothing remains.
double expiring(double remaining, double window);

// 1 while the effect runs, easing to 0 over its expiring window; 0 when idle.
double effectIntensity(double remaining, double window);

}  // namespace podem
