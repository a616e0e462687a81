// RunSession: one sequence of runs at one orbit count and difficulty preset, and the only
// writer of gameplay state. It takes the one-tap input (handlePrimaryInput), advances by the
// fixed step (update), and publishes everything drawn or played through snapshot(). Outside
// resources reach it through small interfaces: the key-value store for best scores, a clock
// for event timestamps, the sound facade, and the telemetry sinks every event goes to.
// The application controller owns it; podem-sim drives it headless.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/audio_facade.h"
#include "core/clock.h"
#include "core/game_config.h"
#include "core/key_value_store.h"
#include "core/launch_settings.h"
#include "core/run_record.h"
#include "core/telemetry_event.h"
#include "patterns/pattern_generator.h"
#include "patterns/pattern_instance.h"
#include "patterns/pattern_validator.h"
#include "sim/effects_store.h"
#include "sim/hazard_collision.h"
#include "sim/heat.h"
#include "sim/orbit_pluck.h"
#include "sim/pickup.h"
#include "sim/player.h"
#include "sim/reverse_runtime.h"
#include "sim/run_snapshot.h"
#include "sim/run_state.h"
#include "sim/score_popup.h"
#include "sim/shake.h"
#include "sim/shield_runtime.h"
#include "sim/spawn_arbiter.h"
#include "sim/timed_power_ups.h"
#include "sim/warp_runtime.h"
#include "sky/star_restore.h"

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
  int score() const { return score_; }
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

  int runFrame() const { return runFrame_; }
  const std::vector<int>& runTaps() const { return runTaps_; }
  const GameConfig& config() const { return config_; }

 private:
  struct CollisionDetails {
    std::string hazardId;
    double transitionPhase = 0;
  };

  void emit(const std::string& type, JsonValue payload);
  int readBestScore() const;
  void writeBestScore();

  void updatePlaying(double dt);
  void updateDying(double dt);
  void updateGameOver(double dt);

  void generateNextPattern(Lane entryLane);
  bool laneSweeps(Lane lane) const;
  void sweepHazards(double step);
  void announceHazards();
  void checkGrazes();
  void checkCollision();
  void checkPatternComplete();

  // Pickups and power-ups (run_session_pickups.cpp).
  JsonValue scorePayload(JsonValue payload = JsonValue::object()) const;
  void countDownRealTimeEffects(double dt);
  double scaledStep(double dt);
  void applyHeldEffects();
  void boltSweep();
  void destroyHazard(std::size_t index, const char* cause, ShakeKind shake, int points);
  void burnHazard(std::size_t index);
  void zapHazard(std::size_t index);
  void absorbHazard(std::size_t index);
  void spawnPickup(const PatternInstance& finished);
  JsonValue pickupPayload(const Pickup& pickup, const std::optional<std::string>& patternId) const;
  void checkPickupsInOrder();
  void checkPickups(PickupKind kind);
  bool tryCollect(Pickup& pickup);
  void collect(const Pickup& pickup);
  void collectBonus(const Pickup& pickup);
  void collectTimedPowerUp(const Pickup& pickup);
  void collectArenaChanger(const Pickup& pickup);
  void teleport(const Pickup& teleport, std::size_t entered);
  void payPickupPoints(int points, const char* popupKind, double angle, Lane lane);
  void restoreStar(const Pickup& bonus);
  void resumeAfterPickups();
  bool pickupsOut() const;
  void checkEmptySky();
  void checkRecord();
  void die(const std::string& reason, Lane lane, const std::optional<CollisionDetails>& details);
  void endRun();
  std::optional<double> nextThreatMargin(Lane lane) const;
  CraftPosition craftPosition() const;
  RecordView recordView() const;
  DeathView deathView() const;

  GameConfig config_;
  LaunchSettings inspector_;
  std::vector<TelemetrySink*> sinks_;
  KeyValueStore* storage_;
  AudioFacade* audio_;
  std::string difficultyKey_;
  const Clock* clock_;
  std::function<Viewport()> viewport_;
  LaneList lanes_;
  LaneList launchDriftLanes_;
  LaneList launchWarpLanes_;
  PatternValidator validator_;
  std::optional<PickupKind> forcedPickup_;
  std::optional<PatternGenerator> generator_;
  std::optional<SpawnArbiter> arbiter_;

  RunState state_ = RunState::Ready;
  double runTime_ = 0;
  double menuTime_ = 0;
  double heldTime_ = 0;
  double pausedTime_ = 0;
  int runFrame_ = 0;
  std::vector<int> runTaps_;
  int score_ = 0;
  int grazeScore_ = 0;
  int progressionScore_ = 0;
  int bestScore_ = 0;
  int runStartBest_ = 0;
  std::optional<double> recordAt_;
  double dyingTimer_ = 0;
  double gameOverTimer_ = 0;
  std::optional<std::string> deathReason_;
  std::optional<PatternInstance> currentPattern_;
  std::vector<Hazard> hazards_;
  int tapCountForPattern_ = 0;
  bool previousSwitching_ = false;
  Player player_;
  EffectsStore effects_;
  std::vector<OrbitPluck> orbitPlucks_;
  ShakeState shake_;
  std::vector<ScorePopup> scorePopups_;
  HeatState heat_;
  double fps_ = 60;
  int starsRestored_ = 0;
  std::optional<StarRestore> starRestore_;
  std::array<std::vector<Pickup>, kPickupKindOrder.size()> pickups_;  // by PickupKind
  SlowmoRuntime slowmo_;
  RushRuntime rush_;
  StrikeRuntime fire_;
  StrikeRuntime bolt_;
  ResonanceRuntime resonance_;
  ShieldRuntime shield_;
  ReverseRuntime reverse_;
  WarpRuntime warp_;
  LaneList driftingLanes_;
  double teleportWaveAge_ = kNever;
  bool zappedThisFrame_ = false;
};

}  // namespace podem
