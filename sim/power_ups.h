// PowerUps: the effects the craft carries during a run — slow motion, rush, fire, the bolt,
// resonance and the shield — with their countdowns, what collecting each starts, and what they
// allow (grazes, burning, zapping, absorbing). The records and their pure step functions live in
// timed_power_ups.h and shield_runtime.h; this type keeps them together and answers the run's
// questions about them. Part of a run's state (RunProgress); the run session steps it and
// publishes its views.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "sim/pickup.h"
#include "sim/reverse_runtime.h"
#include "sim/shield_runtime.h"
#include "sim/timed_power_ups.h"

namespace podem {

// A fire or bolt that ran out in this step, for its "_expired" event.
struct StrikeExpiry {
  PickupKind kind = PickupKind::Fire;
  std::optional<std::string> pickupId;  // the pickup that started it, when remembered
  double remaining = 0;
};

// The run time one real step advances, and whether slow motion ran out in it.
struct TimeScaling {
  double h = 0;
  bool slowmoExpired = false;
};

// What the run-time countdowns did in one step.
struct PowerUpStep {
  bool resonanceExpired = false;
  double knockback = 0;  // the shield knockback angle of this step
};

class PowerUps {
 public:
  explicit PowerUps(const ShieldConfig& shield) : shield_(startingShield(shield)) {}

  // Fire and the bolt count down in real time: those that ran out, fire first.
  std::vector<StrikeExpiry> countDownRealTime(double dt, const GameConfig& config);
  // Counts slow motion down by dt and scales the step by slow motion, rush and the flip.
  TimeScaling scaleStep(double dt, const ReverseRuntime& reverse, const GameConfig& config);
  // Resonance and the shield advance by the scaled step h.
  PowerUpStep advance(double h, const GameConfig& config);
  // Rush pays for the run time it covers, then counts down; the whole points earned.
  int payRush(double h, const RushConfig& config);
  // Sets each named effect ("slowmo", "fire", "rush") back to full.
  void hold(const std::vector<std::string>& heldEffects, const GameConfig& config);

  // Collecting: a timed power-up (re)starts at full length; a shield pickup adds a charge.
  void start(PickupKind kind, const std::string& pickupId, const GameConfig& config);
  void addShieldCharge(const ShieldConfig& config);

  bool slowMotion() const { return slowmo_.remaining > 0; }
  bool burning() const { return fire_.remaining > 0; }
  bool zapping(const BoltConfig& config) const;
  bool invulnerable() const { return isInvulnerable(shield_); }
  bool shielded() const { return shield_.charges > 0; }
  // Grazes count unless fire, the bolt or invulnerability makes the craft untouchable.
  bool grazesCount(const BoltConfig& config) const;
  double grazeMultiplier(const ResonanceConfig& config) const;

  // A hazard met: the burn or zap wave restarts; an absorb spends a charge.
  void burnWave() { fire_.waveAge = 0; }
  void zapWave() { bolt_.waveAge = 0; }
  void absorb(const ShieldConfig& config) { shield_ = absorbHit(shield_, config); }

  const SlowmoRuntime& slowmo() const { return slowmo_; }
  const RushRuntime& rush() const { return rush_; }
  const StrikeRuntime& fire() const { return fire_; }
  const StrikeRuntime& bolt() const { return bolt_; }
  const ResonanceRuntime& resonance() const { return resonance_; }
  const ShieldRuntime& shield() const { return shield_; }

 private:
  SlowmoRuntime slowmo_;
  RushRuntime rush_;
  StrikeRuntime fire_;
  StrikeRuntime bolt_;
  ResonanceRuntime resonance_;
  ShieldRuntime shield_;
};

}  // namespace podem
