/*
 * The methods here replace the stored effect records with what the pure step functions return.
 * Fire, the bolt and slow motion take the real step dt, while resonance, the shield and rush take
 * the scaled step h. Since scaleStep produces that h, it has to run before advance and payRush in
 * a step. Storing each returned record matters: without it a countdown would repeat the same
 * moment.
 */
#include "sim/power_ups.h"

#include <algorithm>
#include <utility>

#include "sim/scaled_step.h"

namespace podem {
namespace {

bool holds(const std::vector<std::string>& heldEffects, const char* effect) {
  return std::find(heldEffects.begin(), heldEffects.end(), effect) != heldEffects.end();
}

// Counts the strike down and notes its expiry, reporting the pickup it had remembered.
void tickStrike(StrikeRuntime& strike, PickupKind kind, double dt, double waveDuration,
                     std::vector<StrikeExpiry>& expiries) {
  Countdown<StrikeRuntime> countdown = countDownStrike(strike, dt, waveDuration);
  // The old record is kept because the expiry reports the id it held, while the remaining time
  // comes from the new one.
  const StrikeRuntime before = std::exchange(strike, std::move(countdown.runtime));
  if (countdown.expired) {
    expiries.push_back({.kind = kind, .pickupId = before.activeId, .remaining = strike.remaining});
  }
}

}  // namespace

std::vector<StrikeExpiry> PowerUps::countDownRealTime(double dt, const GameConfig& config) {
  std::vector<StrikeExpiry> expiries;
  tickStrike(fire_, PickupKind::Fire, dt, config.fire.burnWaveDuration, expiries);
  tickStrike(bolt_, PickupKind::Bolt, dt, config.bolt.zapWaveDuration, expiries);
  return expiries;
}

TimeScaling PowerUps::scaleStep(double dt, const ReverseRuntime& reverse, const GameConfig& config) {
  // The namespace is spelled out because this method's own name hides the free function.
  const ScaledStep scaled = podem::scaleStep(dt, slowmo_, rush_, reverse, config);
  // Only slow motion is written back. Rush is merely read here and runs down in payRush, so
  // skipping that call would leave rush active.
  slowmo_ = scaled.slowmo;
  return {.h = scaled.h, .slowmoExpired = scaled.slowmoExpired};
}

PowerUpStep PowerUps::advance(double h, const GameConfig& config) {
  const Countdown<ResonanceRuntime> resonance = countDownResonance(resonance_, h);
  resonance_ = resonance.runtime;
  const ShieldStep shield = advanceShield(shield_, h, config.shield);
  shield_ = shield.runtime;
  return {.resonanceExpired = resonance.expired, .knockback = shield.knockback};
}

int PowerUps::payRush(double h, const RushConfig& config) {
  const RushStep step = advanceRush(rush_, h, config);
  rush_ = step.runtime;
  return step.points;
}

void PowerUps::hold(const std::vector<std::string>& heldEffects, const GameConfig& config) {
  // Names other than the three tested here are ignored, and the slow motion wave is left at its
  // current age.
  if (holds(heldEffects, "slowmo")) slowmo_.remaining = config.slowmo.duration;
  if (holds(heldEffects, "fire")) {
    // A wave age equal to the full wave duration marks the burn wave as already over, so holding
    // fire keeps it burning without starting a new wave.
    fire_.remaining = config.fire.duration;
    fire_.waveAge = config.fire.burnWaveDuration;
  }
  if (holds(heldEffects, "rush")) rush_.remaining = config.rush.duration;
}

void PowerUps::start(PickupKind kind, const std::string& pickupId, const GameConfig& config) {
  switch (kind) {
    case PickupKind::Slowmo:
      // A second pickup does not add to the time left: with 2 of 5 seconds remaining, the
      // countdown goes back to 5, not 7.
      slowmo_ = {.remaining = config.slowmo.duration, .waveAge = 0};
      return;
    case PickupKind::Rush:
      rush_.remaining = config.rush.duration;
      return;
    case PickupKind::Fire:
      fire_ = startStrike(config.fire.duration, config.fire.burnWaveDuration, pickupId);
      return;
    case PickupKind::Bolt:
      bolt_ = startStrike(config.bolt.duration, config.bolt.zapWaveDuration, pickupId);
      return;
    case PickupKind::Resonance:
      // The intensity is read from the old record before it is replaced, so collecting resonance
      // again rises from the present level instead of dropping first.
      resonance_ = {.remaining = config.resonance.duration,
                    .riseFrom = resonanceView(resonance_, config.resonance).intensity};
      return;
    // Kinds without a timed effect change nothing.
    default:
      return;
  }
}

void PowerUps::addShieldCharge(const ShieldConfig& config) {
  shield_ = collectShieldCharge(shield_, config);
}

bool PowerUps::zapping(const BoltConfig& config) const {
  // The bolt's view decides whether it is active, which is why this needs the config and burning()
  // does not.
  return boltView(bolt_, config).active;
}

bool PowerUps::grazesCount(const BoltConfig& config) const {
  return !burning() && !zapping(config) && !invulnerable();
}

double PowerUps::grazeMultiplier(const ResonanceConfig& config) const {
  return resonanceGrazeMultiplier(resonance_, config);
}

}  // namespace podem
