/*
 * Advances the timed effects by one step and turns their records into views. The strike and
 * resonance countdowns return a changed copy, with expired set only in the step that takes
 * remaining from above zero to zero. Each view function decides whether its effect is active and
 * what its wave age is. Four of them then share fadingView, while resonance builds its own view
 * because its intensity also rises at the start.
 */
#include "sim/timed_power_ups.h"

#include <algorithm>
#include <utility>

#include "sim/effect_timing.h"

namespace podem {
namespace {

// The view of an effect whose intensity simply fades over its expiring window.
TimedEffectView fadingView(bool active, double remaining, double duration, double expiringWindow,
                           double waveAge) {
  // The wave age is passed on even when idle, so a wave can still play out after its effect has
  // ended.
  if (!active) return {.active = false, .remaining = 0, .duration = duration, .intensity = 0, .expiring = 0, .waveAge = waveAge};
  const double window = expiringWindowFor(expiringWindow, duration);
  return {.active = true,
          .remaining = remaining,
          .duration = duration,
          .intensity = effectIntensity(remaining, window),
          .expiring = expiring(remaining, window),
          .waveAge = waveAge};
}

}  // namespace

Countdown<StrikeRuntime> countDownStrike(const StrikeRuntime& strike, double dt, double waveDuration) {
  StrikeRuntime next = strike;
  // The age grows whether or not the strike is running, and the cap turns the initial infinite
  // kNever into waveDuration.
  next.waveAge = std::min(strike.waveAge + dt, waveDuration);
  if (strike.remaining > 0) next.remaining = std::max(0.0, strike.remaining - dt);
  const bool expired = strike.remaining > 0 && next.remaining <= 0;
  if (expired) next.activeId.reset();
  return {.runtime = std::move(next), .expired = expired};
}

StrikeRuntime startStrike(double duration, double waveDuration, std::string pickupId) {
  // Starting at the cap marks the wave as already finished, so taking the pickup does not set one
  // off.
  return {.remaining = duration, .waveAge = waveDuration, .activeId = std::move(pickupId)};
}

Countdown<ResonanceRuntime> countDownResonance(const ResonanceRuntime& resonance, double h) {
  ResonanceRuntime next = resonance;
  next.remaining = std::max(0.0, resonance.remaining - h);
  return {.runtime = next, .expired = resonance.remaining > 0 && next.remaining <= 0};
}

bool rushActive(const RushRuntime& rush, const RushConfig& config) {
  return rush.remaining > 0 && config.duration > 0;
}

RushStep advanceRush(const RushRuntime& rush, double h, const RushConfig& config) {
  RushStep step{.runtime = rush, .points = 0};
  if (rushActive(rush, config)) {
    // Credit carries fractions between steps: 0.75 left over plus 0.25 s at 5 points per second
    // makes 2.0, which pays 2 points and leaves 0.
    step.runtime.credit += h * config.scorePerSecond;
    while (step.runtime.credit >= 1) {
      step.runtime.credit -= 1;
      step.points += 1;
    }
  }
  // This sits outside the active check, so a rush under a zero configured duration still counts
  // down but pays nothing.
  step.runtime.remaining = std::max(0.0, rush.remaining - h);
  return step;
}

TimedEffectView slowmoView(const SlowmoRuntime& slowmo, const SlowmoConfig& config) {
  return fadingView(slowmo.remaining > 0, slowmo.remaining, config.duration, config.expiringWindow,
                    std::min(slowmo.waveAge, config.waveDuration));
}

TimedEffectView rushView(const RushRuntime& rush, const RushConfig& config) {
  return fadingView(rushActive(rush, config), rush.remaining, config.duration, config.expiringWindow, kNever);
}

TimedEffectView fireView(const StrikeRuntime& fire, const FireConfig& config) {
  return fadingView(fire.remaining > 0, fire.remaining, config.duration, config.expiringWindow,
                    std::min(fire.waveAge, config.burnWaveDuration));
}

TimedEffectView boltView(const StrikeRuntime& bolt, const BoltConfig& config) {
  return fadingView(bolt.remaining > 0 && config.duration > 0, bolt.remaining, config.duration,
                    config.expiringWindow, std::min(bolt.waveAge, config.zapWaveDuration));
}

// Its intensity rises over the first 2 s from where it stood when the pickup was taken.
TimedEffectView resonanceView(const ResonanceRuntime& resonance, const ResonanceConfig& config) {
  const double remaining = std::max(0.0, resonance.remaining);
  if (resonance.remaining <= 0) {
    return {.active = false, .remaining = remaining, .duration = config.duration, .intensity = 0, .expiring = 0, .waveAge = kNever};
  }
  const double window = expiringWindowFor(config.expiringWindow, config.duration);
  // Time since the pickup is taken as duration minus remaining: of 10 s with 9 s left, 1 s has
  // passed and rise is 0.5.
  const double rise = std::clamp((config.duration - resonance.remaining) / 2, 0.0, 1.0);
  // Starting from riseFrom keeps a pickup taken mid-effect from dropping the view to 0; with
  // riseFrom at 1 there is no rise at all.
  const double from = std::clamp(resonance.riseFrom, 0.0, 1.0);
  return {.active = true,
          .remaining = remaining,
          .duration = config.duration,
          .intensity = (from + (1 - from) * smoothstep(rise)) * effectIntensity(resonance.remaining, window),
          .expiring = expiring(resonance.remaining, window),
          .waveAge = kNever};
}

double resonanceGrazeMultiplier(const ResonanceRuntime& resonance, const ResonanceConfig& config) {
  return resonance.remaining > 0 ? config.grazeMultiplier : 1;
}

}  // namespace podem
