// Timed power-ups: the runtime records of slow motion, rush, fire, the bolt and resonance,
// their per-step countdowns, and the views the snapshot publishes. Every function is pure:
// (state, step, configuration) in, state out. Fire and the bolt share one record shape, a
// strike effect, since both count down in real time and remember the pickup that started them.
// The run session's power-ups keep the records; the snapshot publishes the views.
#pragma once

#include <optional>
#include <string>

#include "core/game_config.h"
#include "sim/timed_effect_view.h"

namespace podem {

struct SlowmoRuntime {
  double remaining = 0;
  double waveAge = kNever;  // since the last slow-motion pickup
};

struct RushRuntime {
  double remaining = 0;
  double credit = 0;  // fractional points not yet paid; only a new run resets it
};

// Fire or bolt.
struct StrikeRuntime {
  double remaining = 0;
  double waveAge = kNever;  // since the last burn or zap
  std::optional<std::string> activeId;
};

struct ResonanceRuntime {
  double remaining = 0;
  double riseFrom = 0;  // view intensity when the last pickup was taken
};

// A countdown's new state and whether the effect stopped in this step.
template <typename Runtime>
struct Countdown {
  Runtime runtime;
  bool expired = false;
};

// Fire and bolt: real time; the remembered id is forgotten when the effect ends (the
// returned flag tells the caller to report it first, from the runtime it passed in).
Countdown<StrikeRuntime> countDownStrike(const StrikeRuntime& strike, double dt, double waveDuration);
StrikeRuntime startStrike(double duration, double waveDuration, std::string pickupId);

// Resonance: run time.
Countdown<ResonanceRuntime> countDownResonance(const ResonanceRuntime& resonance, double h);

// Rush scoring and countdown with the scaled step; `points` whole points are paid.
struct RushStep {
  RushRuntime runtime;
  int points = 0;
};
RushStep advanceRush(const RushRuntime& rush, double h, const RushConfig& config);
bool rushActive(const RushRuntime& rush, const RushConfig& config);

TimedEffectView slowmoView(const SlowmoRuntime& slowmo, const SlowmoConfig& config);
TimedEffectView rushView(const RushRuntime& rush, const RushConfig& config);
TimedEffectView fireView(const StrikeRuntime& fire, const FireConfig& config);
TimedEffectView boltView(const StrikeRuntime& bolt, const BoltConfig& config);
TimedEffectView resonanceView(const ResonanceRuntime& resonance, const ResonanceConfig& config);
// What a graze's points are multiplied by: the configured factor while resonance runs, else 1.
double resonanceGrazeMultiplier(const ResonanceRuntime& resonance, const ResonanceConfig& config);

}  // namespace podem
