// RunProgress: everything one run changes, as one value. The run session holds the current
// run's progress and starts each run by replacing it whole with a fresh one built from the
// session's RunSetup, so nothing a run did can leak into the next. The session's own state
// (configuration, resources, run state, best score, menu time) stays outside it. The pickup
// collector and the hazard breaker work on it alongside the session.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/difficulty_state.h"
#include "core/game_config.h"
#include "core/hazard.h"
#include "core/json_text.h"
#include "core/lane.h"
#include "patterns/pattern_generator.h"
#include "patterns/pattern_instance.h"
#include "sim/arena_changers.h"
#include "sim/effects_store.h"
#include "sim/hazard_collision.h"
#include "sim/heat.h"
#include "sim/orbit_pluck.h"
#include "sim/pickup_field.h"
#include "sim/player.h"
#include "sim/power_ups.h"
#include "sim/restored_stars.h"
#include "sim/score_popup.h"
#include "sim/shake.h"
#include "sim/spawn_arbiter.h"

namespace podem {

// What every run of a session starts from: the session's lanes, its launch settings for the
// arena and the sources of its random draws.
struct RunSetup {
  LaneList lanes;
  LaneList driftingAtLaunch;
  LaneList warpedAtLaunch;
  std::string seed;
  std::optional<std::vector<std::string>> forcedPatternIds;
  std::optional<PickupKind> forcedPickup;
};

struct RunProgress {
  // A run not yet begun: the craft on the first lane at the top, everything idle or empty,
  // new random sources; the best score as it stood when the run starts.
  RunProgress(const GameConfig& config, const RunSetup& setup, int bestAtStart);

  double runTime = 0;
  double heldTime = 0;    // paused or over, during this run
  double pausedTime = 0;  // length of the current pause
  int runFrame = 0;
  std::vector<int> taps;  // the runFrame of every tap while playing
  int score = 0;
  int grazeScore = 0;
  int progressionScore = 0;
  int startBest = 0;
  std::optional<double> recordAt;
  double dyingTimer = 0;
  double gameOverTimer = 0;
  std::optional<std::string> deathReason;
  PatternGenerator generator;
  std::optional<PatternInstance> currentPattern;
  std::vector<Hazard> hazards;
  int tapCountForPattern = 0;
  Player player;
  bool wasSwitching = false;  // at the previous playing step
  EffectsStore effects;
  std::vector<OrbitPluck> orbitPlucks;
  ShakeState shake;
  std::vector<ScorePopup> scorePopups;
  HeatState heat;
  bool zappedThisFrame = false;
  SpawnArbiter arbiter;
  PickupField pickups;
  PowerUps powerUps;
  ArenaChangers arena;
  RestoredStars stars;

  // The payload with the run's `score` and `progressionScore` added.
  JsonValue scorePayload(JsonValue payload = JsonValue::object()) const;
  DifficultyState difficulty(const GameConfig& config) const;
  // Base speed × the difficulty's multiplier × the reverse's speed sign.
  void refreshAngularSpeed(const GameConfig& config);
  CraftPosition craftPosition() const;
  // Adds the points to the score with a popup of the kind at that place.
  void payPoints(int points, const char* popupKind, double angle, double radius);
};

}  // namespace podem
