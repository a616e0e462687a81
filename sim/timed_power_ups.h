// Timed power-ups: the runtime records of slow motion, rush, fire, the bolt and resonance,
// their per-step countdowns, and the views the snapshot publishes. Every function is pure:
// (state, step, configuration) in, state out. Fire and the bolt share one record shape, a
// strike effect, since both count down in real time and remember the pickup that started them.
// The run session keeps the records; the arena drawing, HUD and loop beds read the views.
#pragma once

#include <limits>
#include <optional>
#include <string>

#include "core/game_config.h"

namespace podem {

inline constexpr double kNever = std::numeric_limits<double>::infinity();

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

struct SlowmoView {
  bool active = false;
  double expiring = 0;
  double remaining = 0;
  double duration = 0;
  double intensity = 0;
  double waveAge = 0;
};

struct RushView {
  bool active = false;
  double remaining = 0;
  double duration = 0;
  double intensity = 0;
  double expiring = 0;
};

struct FireView {
  bool active = false;
  double expiring = 0;
  double remaining = 0;
  double duration = 0;
  double intensity = 0;
  double burnWaveAge = 0;
};

struct BoltView {
  bool active = false;
  double expiring = 0;
  double remaining = 0;
  double duration = 0;
  double intensity = 0;
  double zapWaveAge = 0;
};

struct ResonanceView {
  bool active = false;
  double remaining = 0;
  double duration = 0;
  double intensity = 0;
  double multiplier = 1;
  double expiring = 0;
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

SlowmoView slowmoView(const SlowmoRuntime& slowmo, const SlowmoConfig& config);
RushView rushView(const RushRuntime& rush, const RushConfig& config);
FireView fireView(const StrikeRuntime& fire, const FireConfig& config);
BoltView boltView(const StrikeRuntime& bolt, const BoltConfig& config);
ResonanceView resonanceView(const ResonanceRuntime& resonance, const ResonanceConfig& config);

}  // namespace podem
