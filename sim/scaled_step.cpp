/*
 * Turns a real step into run time by weighting the part slow motion covers and the remainder
 * separately, then multiplying by the rush and flip factors; the inputs stay untouched, so the
 * countdown advances only if the caller keeps the returned slowmo.
 */
#include "sim/scaled_step.h"

#include <algorithm>

#include "sim/effect_timing.h"

namespace podem {
namespace {

// A time scale that eases back to 1 over the effect's last expiring window.
double easedScale(double scale, double remaining, double window) {
  return scale + (1 - scale) * smoothstep(expiring(remaining, window));
}

}  // namespace

ScaledStep scaleStep(double dt, const SlowmoRuntime& slowmo, const RushRuntime& rush,
                     const ReverseRuntime& reverse, const GameConfig& config) {
  const SlowmoConfig& slow = config.slowmo;
  const double r0 = slowmo.remaining;
  const double slowPart = r0 > 0 ? std::min(dt, r0) : 0;
  const double fullPart = dt - slowPart;

  ScaledStep result;
  result.slowmo = slowmo;
  if (r0 > 0) result.slowmo.remaining = std::max(0.0, r0 - dt);
  result.slowmo.waveAge = std::min(slowmo.waveAge + dt, slow.waveDuration);
  // Requiring r0 above zero makes this true only on the step that uses up the remainder, not on
  // later idle steps.
  result.slowmoExpired = r0 > 0 && result.slowmo.remaining <= 0;

  const double slowFactor =
      easedScale(slow.timeScale, r0, expiringWindowFor(slow.expiringWindow, slow.duration));
  const RushConfig& fast = config.rush;
  const double rushFactor =
      rushActive(rush, fast)
          ? easedScale(fast.timeScale, rush.remaining, expiringWindowFor(fast.expiringWindow, fast.duration))
          : 1;
  // With dt 0.1, r0 0.04 and slowFactor 0.5, the bracket gives 0.04 × 0.5 + 0.06 = 0.08.
  result.h = (slowPart * slowFactor + fullPart) * rushFactor * flipFactor(reverse, config.reverse);
  return result;
}

}  // namespace podem
