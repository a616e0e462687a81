#include "sim/timed_power_ups.h"

#include <algorithm>
#include <utility>

#include "sim/effect_timing.h"

namespace podem {
namespace {

// The shared part of every view: remaining, expiring and intensity.
struct Fade {
  double remaining = 0;
  double expiring = 0;
  double intensity = 0;
};

Fade fadeOf(bool active, double remaining, double duration, double expiringWindow) {
  if (!active) return {};
  const double window = expiringWindowFor(expiringWindow, duration);
  return {remaining, expiring(remaining, window), effectIntensity(remaining, window)};
}

}  // namespace

Countdown<StrikeRuntime> countDownStrike(const StrikeRuntime& strike, double dt, double waveDuration) {
  StrikeRuntime next = strike;
  next.waveAge = std::min(strike.waveAge + dt, waveDuration);
  if (strike.remaining > 0) next.remaining = std::max(0.0, strike.remaining - dt);
  const bool expired = strike.remaining > 0 && next.remaining <= 0;
  if (expired) next.activeId.reset();
  return {std::move(next), expired};
}

StrikeRuntime startStrike(double duration, double waveDuration, std::string pickupId) {
  return {duration, waveDuration, std::move(pickupId)};
}

Countdown<ResonanceRuntime> countDownResonance(const ResonanceRuntime& resonance, double h) {
  ResonanceRuntime next = resonance;
  next.remaining = std::max(0.0, resonance.remaining - h);
  return {next, resonance.remaining > 0 && next.remaining <= 0};
}

bool rushActive(const RushRuntime& rush, const RushConfig& config) {
  return rush.remaining > 0 && config.duration > 0;
}

RushStep advanceRush(const RushRuntime& rush, double h, const RushConfig& config) {
  RushStep step{rush, 0};
  if (rushActive(rush, config)) {
    step.runtime.credit += h * config.scorePerSecond;
    while (step.runtime.credit >= 1) {
      step.runtime.credit -= 1;
      step.points += 1;
    }
  }
  step.runtime.remaining = std::max(0.0, rush.remaining - h);
  return step;
}

SlowmoView slowmoView(const SlowmoRuntime& slowmo, const SlowmoConfig& config) {
  const bool active = slowmo.remaining > 0;
  const Fade fade = fadeOf(active, slowmo.remaining, config.duration, config.expiringWindow);
  return {active, fade.expiring, fade.remaining, config.duration, fade.intensity,
          std::min(slowmo.waveAge, config.waveDuration)};
}

RushView rushView(const RushRuntime& rush, const RushConfig& config) {
  const bool active = rushActive(rush, config);
  const Fade fade = fadeOf(active, rush.remaining, config.duration, config.expiringWindow);
  return {active, fade.remaining, config.duration, fade.intensity, fade.expiring};
}

FireView fireView(const StrikeRuntime& fire, const FireConfig& config) {
  const bool active = fire.remaining > 0;
  const Fade fade = fadeOf(active, fire.remaining, config.duration, config.expiringWindow);
  return {active, fade.expiring, fade.remaining, config.duration, fade.intensity,
          std::min(fire.waveAge, config.burnWaveDuration)};
}

BoltView boltView(const StrikeRuntime& bolt, const BoltConfig& config) {
  const bool active = bolt.remaining > 0 && config.duration > 0;
  const Fade fade = fadeOf(active, bolt.remaining, config.duration, config.expiringWindow);
  return {active, fade.expiring, fade.remaining, config.duration, fade.intensity,
          std::min(bolt.waveAge, config.zapWaveDuration)};
}

ResonanceView resonanceView(const ResonanceRuntime& resonance, const ResonanceConfig& config) {
  ResonanceView view;
  view.duration = config.duration;
  view.remaining = std::max(0.0, resonance.remaining);
  view.active = resonance.remaining > 0;
  if (!view.active) return view;
  const double window = expiringWindowFor(config.expiringWindow, config.duration);
  const double rise = std::clamp((config.duration - resonance.remaining) / 2, 0.0, 1.0);
  const double from = std::clamp(resonance.riseFrom, 0.0, 1.0);
  view.multiplier = config.grazeMultiplier;
  view.expiring = expiring(resonance.remaining, window);
  view.intensity = (from + (1 - from) * smoothstep(rise)) * effectIntensity(resonance.remaining, window);
  return view;
}

}  // namespace podem
