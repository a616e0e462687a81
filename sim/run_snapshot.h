// RunSnapshot: the read-only view of a run session that everything else (renderer, music,
// loop beds, controller) reads, built afresh on every call with copied lists so readers can
// never disturb the simulation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/difficulty_state.h"
#include "core/hazard.h"
#include "core/lane.h"
#include "patterns/pattern_instance.h"
#include "sim/effects_store.h"
#include "sim/heat.h"
#include "sim/orbit_pluck.h"
#include "sim/pickup.h"
#include "sim/player.h"
#include "sim/reverse_runtime.h"
#include "sim/run_state.h"
#include "sim/score_popup.h"
#include "sim/shake.h"
#include "sim/shield_runtime.h"
#include "sim/timed_effect_view.h"
#include "sim/warp_runtime.h"
#include "sky/star_restore.h"

namespace podem {

// The defaults read as no record struck, so a fresh snapshot needs no special case.
struct RecordView {
  bool struck = false;
  int beat = 0;
  double blaze = 0;
  bool naming = false;
};

// timeScale defaults to 1, the neutral factor, so multiplying by it changes nothing in a default
// view.
struct DeathView {
  bool active = false;
  double elapsed = 0;
  double progress = 0;
  double timeScale = 1;
};

// Lists are vectors held by value, so a snapshot kept across steps goes stale rather than
// updating. Take a new one to see later state, and reuse it within a frame, since each one pays
// for the copies again.
struct RunSnapshot {
  RunState state = RunState::Ready;
  LaneList lanes;
  double runTime = 0;
  double menuTime = 0;
  double heldTime = 0;
  double pausedTime = 0;
  int score = 0;
  int grazeScore = 0;
  int progressionScore = 0;
  int bestScore = 0;
  RecordView record;
  std::string seed;
  bool debug = false;
  double fps = 60;
  DifficultyState difficulty;
  PlayerSnapshot player;
  // Empty when there is no current pattern; test it before dereferencing, which is undefined on an
  // empty optional.
  std::optional<PatternInstance> currentPattern;
  std::vector<Hazard> hazards;
  std::vector<TrailPoint> trail;
  std::vector<ShatterBurst> shatters;
  std::vector<OrbitPluck> orbitPlucks;
  ShakeState shake;
  std::vector<ScorePopup> scorePopups;
  HeatView heat;
  DeathView death;
  // Being optional, it keeps "no reason" distinct from a reason that is an empty string.
  std::optional<std::string> deathReason;
  double gameOverAge = 0;
  std::vector<Pickup> bonuses;
  std::vector<Pickup> slowmos;
  std::vector<Pickup> rushes;
  std::vector<Pickup> fires;
  std::vector<Pickup> bolts;
  std::vector<Pickup> teleports;
  std::vector<Pickup> drifts;
  std::vector<Pickup> warps;
  std::vector<Pickup> resonances;
  std::vector<Pickup> shields;
  std::vector<Pickup> reverses;
  // These singular members describe effects, while the plural lists above hold Pickup items:
  // slowmo is a TimedEffectView, slowmos a vector of pickups.
  TimedEffectView slowmo;
  TimedEffectView rush;
  TimedEffectView fire;
  TimedEffectView bolt;
  TimedEffectView resonance;
  double grazeMultiplier = 1;  // resonance's factor while it runs
  ShieldView shield;
  ReverseView reverse;
  std::vector<WarpLaneView> warp;
  LaneList driftLanes;
  double teleportWaveAge = 0;
  int starsRestored = 0;
  std::optional<StarRestore> starRestore;
};

}  // namespace podem
