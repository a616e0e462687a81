// RunSession: one sequence of runs at one orbit count and difficulty preset, and the only
// writer of gameplay state. It takes the one-tap input (handlePrimaryInput), advances by the
// fixed step (update), and publishes everything drawn or played through snapshot(). Outside
// resources reach it through small interfaces: the key-value store for best scores, a clock
// for event timestamps, the sound facade, and the telemetry sinks every event goes to.
// The state of the current run is one value (RunProgress) that startRun replaces whole; the
// pickup machinery works on it through PickupField, PickupCollector, HazardBreaker, PowerUps,
// ArenaChangers and RestoredStars. The application controller owns it; podem-sim drives it
// headless.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/audio_facade.h"
#include "core/clock.h"
#include "core/game_config.h"
#include "core/key_value_store.h"
#include "core/launch_settings.h"
#include "core/run_record.h"
#include "core/telemetry_event.h"
#include "patterns/pattern_instance.h"
#include "patterns/pattern_validator.h"
#include "sim/hazard_breaker.h"
#include "sim/pickup_collector.h"
#include "sim/run_events.h"
#include "sim/run_outputs.h"
#include "sim/run_progress.h"
#include "sim/run_snapshot.h"
#include "sim/run_state.h"
#include "sim/session_best.h"

namespace podem {

// The window's client size in layout pixels and its device pixel ratio, for "run_start".
struct Viewport {
  double width = 620;
  double height = 920;
  double pixelRatio = 1;
};

// "620x920@1": each number in its shortest decimal form.
std::string viewportText(const Viewport& viewport);

struct RunSessionOptions {
  GameConfig config;  // with the preset already applied
  LaunchSettings inspector;
  std::vector<TelemetrySink*> telemetrySinks;
  KeyValueStore* storage = nullptr;  // none: best scores read 0 and are never written
  AudioFacade* audio = nullptr;      // none: silent
  std::string difficulty = kDefaultDifficulty;
  const Clock* clock = nullptr;        // none: every timestamp is 0
  std::function<Viewport()> viewport;  // none: the initial window size
};

class RunSession {
 public:
  explicit RunSession(RunSessionOptions options);

  bool isPlaying() const { return state_ == RunState::Playing; }
  RunState state() const { return state_; }
  int score() const { return run_.score; }
  void togglePause();
  void handlePrimaryInput(double timestamp);
  void update(double dt);
  RunSnapshot snapshot() const;
  std::optional<RunRecord> runRecord() const;
  void startRun();
  DifficultyState difficulty() const;
  void refreshAngularSpeed();

  // A copy that plays on silently: no sinks, no sound, no store. The autopilot looks ahead
  // on such copies.
  RunSession silentCopy() const;

  int runFrame() const { return run_.runFrame; }
  const std::vector<int>& runTaps() const { return run_.taps; }
  const GameConfig& config() const { return config_; }

 private:
  struct CollisionDetails {
    std::string hazardId;
    double transitionPhase = 0;
  };

  void emit(const std::string& type, JsonValue payload) const { events_.emit(type, std::move(payload)); }
  RunOutputs outputs() { return {.events = events_, .audio = *audio_, .best = best_}; }
  HazardBreaker breaker() { return HazardBreaker(run_, config_, outputs()); }
  PickupCollector collector() { return PickupCollector(run_, config_, outputs()); }

  void updatePlaying(double dt);
  void updateDying(double dt);
  void updateGameOver(double dt);

  // The steps of a playing update, in their order.
  void countDownRealTime(double dt);
  double scaleStep(double dt);
  double advancePowerUps(double h);
  void moveCraft(double h, double knockback);
  void sweepHazards(double h);
  void announceHazards();
  void noteSwitchComplete();
  void checkGrazes();
  void checkCollision();
  void checkPickupsInOrder();
  void checkPickups(PickupKind kind);
  void resumeAfterPickups();
  void checkPatternComplete();
  void checkEmptySky();
  void checkRecord();

  void generateNextPattern(Lane entryLane);
  void offerPickup(const PatternInstance& finished);
  void die(const std::string& reason, Lane lane, const std::optional<CollisionDetails>& details);
  void endRun();
  std::optional<double> nextThreatMargin(Lane lane) const;
  RecordView recordView() const;
  DeathView deathView() const;

  // Session-wide: lives across runs.
  GameConfig config_;
  LaunchSettings inspector_;
  RunEvents events_;
  AudioFacade* audio_;
  std::string difficultyKey_;
  std::function<Viewport()> viewport_;
  RunSetup setup_;
  PatternValidator validator_;
  SessionBest best_;
  RunState state_ = RunState::Ready;
  double menuTime_ = 0;
  double fps_ = 60;

  // The current run; replaced whole by startRun.
  RunProgress run_;
};

}  // namespace podem
