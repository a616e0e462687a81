#include "sim/run_session.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/angles.h"
#include "core/json_text.h"
#include "patterns/death_cause.h"
#include "sim/best_score.h"
#include "sim/effect_timing.h"
#include "sim/scaled_step.h"

namespace podem {
namespace {

constexpr double kStartAngle = -std::numbers::pi / 2;
constexpr double kMinStep = 1.0 / 240.0;
constexpr double kGameOverTapDelay = 0.15;
constexpr double kTollTime = 0.58;
constexpr double kDeathPluckStrength = 3;
constexpr double kRecordBlazeTime = 3;
constexpr double kRecordNamingTime = 1.3;

LaneList lanesFromNames(const std::vector<std::string>& names, const LaneList& lanes) {
  LaneList result;
  for (Lane lane : lanes) {
    if (std::find(names.begin(), names.end(), laneName(lane)) != names.end()) {
      result.push_back(lane);
    }
  }
  return result;
}

bool contains(const LaneList& lanes, Lane lane) {
  return std::find(lanes.begin(), lanes.end(), lane) != lanes.end();
}

std::optional<std::vector<std::string>> forcedIds(const LaunchSettings& inspector) {
  if (!inspector.forcedPatternId) return std::nullopt;
  return std::vector<std::string>{*inspector.forcedPatternId};
}

std::optional<PickupKind> forcedKindOf(const LaunchSettings& inspector) {
  return forcedPickupKind(inspector.forcedPickup, inspector.forceRichBonus, inspector.forceStarBonus);
}

// A forced pickup kind always passes its gate and spawn draw.
GameConfig withForcedPickup(GameConfig config, const LaunchSettings& inspector) {
  const auto kind = forcedKindOf(inspector);
  return kind ? forcedPickupConfig(config, *kind) : config;
}

// Stand-ins for a missing sound facade or clock; stateless, so every session may share them.
AudioFacade& silentAudio() {
  static SilentAudioFacade silent;
  return silent;
}

const Clock& stoppedClock() {
  static const ManualClock stopped;
  return stopped;
}

}  // namespace

std::string viewportText(const Viewport& viewport) {
  return formatJsonNumber(viewport.width) + "x" + formatJsonNumber(viewport.height) + "@" +
         formatJsonNumber(viewport.pixelRatio);
}

RunSession::RunSession(RunSessionOptions options)
    : config_(withForcedPickup(std::move(options.config), options.inspector)),
      inspector_(std::move(options.inspector)),
      sinks_(std::move(options.telemetrySinks)),
      storage_(options.storage),
      audio_(options.audio != nullptr ? options.audio : &silentAudio()),
      difficultyKey_(options.difficulty.empty() ? kDefaultDifficulty : options.difficulty),
      clock_(options.clock != nullptr ? options.clock : &stoppedClock()),
      viewport_(options.viewport ? std::move(options.viewport) : [] { return Viewport{}; }),
      lanes_(lanesForOrbitCount(inspector_.orbitCount)),
      launchDriftLanes_(lanesFromNames(inspector_.driftLanes, lanes_)),
      launchWarpLanes_(lanesFromNames(inspector_.orbitWarpLanes, lanes_)),
      validator_(config_, lanes_),
      forcedPickup_(forcedKindOf(inspector_)),
      generator_(std::in_place, lanes_, inspector_.seed, config_, forcedIds(inspector_)),
      player_(kStartAngle, lanes_.front(), lanes_, config_.player.baseAngularSpeed, config_.player),
      effects_(config_.hazards.shatterDuration),
      shield_(startingShield(config_.shield)),
      warp_(lanes_, launchWarpLanes_) {
  bestScore_ = readBestScore();
}

RunSession RunSession::silentCopy() const {
  RunSession copy = *this;
  copy.sinks_.clear();
  copy.audio_ = &silentAudio();
  copy.storage_ = nullptr;
  return copy;
}

void RunSession::togglePause() {
  if (state_ == RunState::Playing) {
    state_ = RunState::Paused;
  } else if (state_ == RunState::Paused) {
    state_ = RunState::Playing;
  }
}

void RunSession::handlePrimaryInput(double timestamp) {
  audio_->unlock();
  switch (state_) {
    case RunState::Paused:
      state_ = RunState::Playing;
      return;
    case RunState::Ready:
      startRun();
      return;
    case RunState::GameOver:
      if (gameOverTimer_ >= kGameOverTapDelay) startRun();
      return;
    case RunState::Dying:
      if (dyingTimer_ >= config_.death.skipGrace) endRun();
      return;
    case RunState::Playing:
      break;
    case RunState::Boot:
      return;
  }
  runTaps_.push_back(runFrame_);
  const Lane from = player_.targetLane();
  if (!player_.switchLane()) return;
  tapCountForPattern_ += 1;
  JsonValue payload = {
      {"from", laneName(from)}, {"to", laneName(player_.targetLane())}, {"timestamp", timestamp}};
  if (const auto margin = nextThreatMargin(from)) payload["inputMargin"] = *margin;
  payload["patternStep"] = tapCountForPattern_;
  emit("switch_input", std::move(payload));
}

void RunSession::update(double dt) {
  fps_ = 1 / std::max(dt, kMinStep);
  if (state_ == RunState::Paused) {
    heldTime_ += dt;
    pausedTime_ += dt;
    return;
  }
  pausedTime_ = 0;
  if (state_ == RunState::GameOver) heldTime_ += dt;
  shake_ = advanceShake(shake_, dt);
  switch (state_) {
    case RunState::Ready:
      menuTime_ += dt;
      return;
    case RunState::Dying:
      updateDying(dt);
      return;
    case RunState::GameOver:
      updateGameOver(dt);
      return;
    case RunState::Playing:
      updatePlaying(dt);
      return;
    case RunState::Boot:
    case RunState::Paused:
      return;
  }
}

void RunSession::updatePlaying(double dt) {
  runFrame_ += 1;
  countDownRealTimeEffects(dt);
  // The simulated step; slow motion, rush and direction flips scale it.
  const double s = scaledStep(dt);
  const Countdown<ResonanceRuntime> resonance = countDownResonance(resonance_, s);
  resonance_ = resonance.runtime;
  if (resonance.expired) emit("resonance_expired", scorePayload());
  const ShieldStep shield = advanceShield(shield_, s, config_.shield);
  shield_ = shield.runtime;
  runTime_ += s;
  effects_.setRetention(slowmo_.remaining > 0 ? TrailRetention::SlowMotion : TrailRetention::Normal);
  reverse_ = advanceFlip(reverse_, s, config_.reverse);
  refreshAngularSpeed();
  player_.update(s);
  // The knockback pushes against the direction of travel.
  player_.nudgeAngle(-reverse_.direction * shield.knockback);
  effects_.pushTrailPoint(std::cos(player_.angle()) * player_.radius(),
                          std::sin(player_.angle()) * player_.radius());
  effects_.age(s);
  zappedThisFrame_ = false;
  sweepHazards(s);
  announceHazards();
  const bool switching = player_.isSwitching();
  if (previousSwitching_ && !switching) {
    emit("switch_complete", {{"actualTransitionDuration", config_.player.transitionDuration}});
  }
  previousSwitching_ = switching;
  checkGrazes();
  boltSweep();
  checkCollision();
  if (zappedThisFrame_) audio_->boltZap();
  heat_ = coolHeat(heat_, s);
  const RushStep rush = advanceRush(rush_, s, config_.rush);
  rush_ = rush.runtime;
  score_ += rush.points;
  scorePopups_ = agePopups(scorePopups_, s, config_.graze.flashDuration);
  applyHeldEffects();
  if (state_ != RunState::Playing) return;
  checkPickupsInOrder();
  checkPatternComplete();
  if (starRestore_ && runTime_ - starRestore_->at > kStarRestoreDuration) starRestore_.reset();
  checkEmptySky();
  checkRecord();
}

void RunSession::updateDying(double dt) {
  const double d = dt * deathView().timeScale;
  dyingTimer_ += dt;
  runTime_ += d;
  effects_.age(d);
  if (dyingTimer_ >= config_.death.duration) endRun();
}

void RunSession::updateGameOver(double dt) {
  const double before = gameOverTimer_;
  gameOverTimer_ += dt;
  if (before < kTollTime && gameOverTimer_ >= kTollTime) audio_->toll();
}

void RunSession::startRun() {
  state_ = RunState::Playing;
  runTime_ = heldTime_ = pausedTime_ = 0;
  runFrame_ = 0;
  runTaps_.clear();
  score_ = grazeScore_ = progressionScore_ = 0;
  runStartBest_ = bestScore_;
  recordAt_.reset();
  dyingTimer_ = gameOverTimer_ = 0;
  deathReason_.reset();
  currentPattern_.reset();
  hazards_.clear();
  tapCountForPattern_ = 0;
  effects_.clear();
  effects_.setRetention(TrailRetention::Normal);
  orbitPlucks_.clear();
  shake_ = {};
  scorePopups_.clear();
  heat_ = {};
  starsRestored_ = 0;
  starRestore_.reset();
  for (auto& list : pickups_) list.clear();
  slowmo_ = {};
  rush_ = {};
  fire_ = {};
  bolt_ = {};
  resonance_ = {};
  shield_ = startingShield(config_.shield);
  reverse_ = {};
  warp_ = WarpRuntime(lanes_, launchWarpLanes_);
  driftingLanes_.clear();
  teleportWaveAge_ = kNever;
  zappedThisFrame_ = false;
  player_ = Player(kStartAngle, lanes_.front(), lanes_, config_.player.baseAngularSpeed, config_.player);
  refreshAngularSpeed();
  generator_.emplace(lanes_, inspector_.seed, config_, forcedIds(inspector_));
  arbiter_.emplace(inspector_.seed, config_.generationSalt, forcedPickup_);
  emit("run_start", {{"seed", inspector_.seed},
                     {"bestScore", bestScore_},
                     {"configVersion", config_.version},
                     {"viewport", viewportText(viewport_())}});
  generateNextPattern(player_.lane());
}

DifficultyState RunSession::difficulty() const {
  return podem::difficulty(progressionScore_, config_);
}

void RunSession::refreshAngularSpeed() {
  player_.setAngularSpeed(config_.player.baseAngularSpeed * difficulty().speedMultiplier *
                          reverseView(reverse_, config_.reverse).speedSign);
}

void RunSession::emit(const std::string& type, JsonValue payload) {
  const TelemetryEvent event{type, clock_->nowMs(), std::move(payload)};
  for (TelemetrySink* sink : sinks_) sink->record(event);
}

int RunSession::readBestScore() const {
  if (inspector_.bestScore) return *inspector_.bestScore;
  return readBest(storage_, static_cast<int>(lanes_.size()), difficultyKey_);
}

void RunSession::writeBestScore() {
  if (inspector_.bestScore) return;
  writeBest(storage_, static_cast<int>(lanes_.size()), difficultyKey_, bestScore_);
}

void RunSession::generateNextPattern(Lane entryLane) {
  const DifficultyState d = difficulty();
  GenerationResult result = generator_->nextValidatedPattern(progressionScore_, entryLane, validator_,
                                                             runTime_, player_.pendulumDirection());
  currentPattern_ = result.pattern;
  tapCountForPattern_ = 0;
  hazards_ = result.pattern.hazards;
  for (Hazard& hazard : hazards_) {
    placeHazard(hazard, player_.angle(), player_.angularSpeed(), runTime_, laneSweeps(hazard.lane),
                config_.hazards);
  }

  const PatternInstance& pattern = *currentPattern_;
  auto withFamily = [&](JsonValue payload) {
    if (result.phraseFamily) payload["phraseFamily"] = *result.phraseFamily;
    return payload;
  };
  JsonValue timings = JsonValue::array();
  for (const Hazard& hazard : pattern.hazards) timings.push_back(hazard.at);
  emit("difficulty_state", withFamily({{"score", score_},
                                       {"progressionScore", progressionScore_},
                                       {"D", d.normalized},
                                       {"speed", d.speedMultiplier},
                                       {"density", d.density},
                                       {"minReaction", d.minReactionTime},
                                       {"maxChain", d.maxChain},
                                       {"strain", pattern.strain}}));
  emit("pattern_generated", withFamily({{"patternId", pattern.id},
                                        {"targetDifficulty", result.targetDifficulty},
                                        {"hazardTimings", std::move(timings)}}));
  emit("pattern_validated", withFamily({{"patternId", pattern.id},
                                        {"solvable", result.validation.solvable},
                                        {"routeCount", result.validation.routeCount},
                                        {"minWindow", result.validation.minWindow}}));
  emit("pattern_enter", withFamily({{"patternId", pattern.id},
                                    {"physicalStartLane", laneName(entryLane)},
                                    {"score", score_},
                                    {"progressionScore", progressionScore_}}));
}

// A drift pickup toggles a lane, so a lane named at launch stops sweeping after one.
bool RunSession::laneSweeps(Lane lane) const {
  return contains(launchDriftLanes_, lane) != contains(driftingLanes_, lane);
}

void RunSession::sweepHazards(double step) {
  for (Hazard& hazard : hazards_) {
    if (hazard.angularDrift) hazard.angle = normalizeAngle(hazard.angle + *hazard.angularDrift * step);
  }
}

void RunSession::announceHazards() {
  for (Hazard& hazard : hazards_) {
    if (hazard.visibleEmitted || hazard.visibleDeadline > runTime_) continue;
    hazard.visibleEmitted = true;
    emit("hazard_visible", {{"hazardId", hazard.id},
                            {"lane", laneName(hazard.lane)},
                            {"deadline", hazard.at},
                            {"visibleReactionWindow", hazard.at - runTime_}});
  }
}

CraftPosition RunSession::craftPosition() const {
  return {player_.angle(), player_.radius(), player_.angularSpeed()};
}

void RunSession::checkGrazes() {
  if (fire_.remaining > 0 || boltView(bolt_, config_.bolt).active || isInvulnerable(shield_)) return;
  const double resonance = resonanceView(resonance_, config_.resonance).multiplier;
  for (Hazard& hazard : hazards_) {
    if (hazard.grazed) continue;
    const std::optional<Graze> graze = grazeTest(craftPosition(), hazard, runTime_, config_);
    if (!graze) continue;
    const int heatPayout =
        grazePoints(graze->closeness, config_.graze) * heatView(heat_, config_.graze).multiplier;
    const int payout = static_cast<int>(std::floor(heatPayout * resonance + 0.5));
    hazard.grazed = true;
    grazeScore_ += payout;
    score_ += payout;
    heat_ = heatUp(heat_, config_.graze);
    shake_ = kickShake(shake_, ShakeKind::Graze, config_.shake);
    scorePopups_.push_back({payout, "graze", graze->angle, graze->radius, 0});
    audio_->scoreTick();
  }
}

void RunSession::checkCollision() {
  if (isInvulnerable(shield_)) return;
  const CraftPosition craft = craftPosition();
  const auto hit = std::find_if(hazards_.begin(), hazards_.end(), [&](const Hazard& hazard) {
    return collides(hazard, craft, runTime_, config_.player);
  });
  if (hit == hazards_.end()) return;
  const auto index = static_cast<std::size_t>(hit - hazards_.begin());
  if (fire_.remaining > 0) return burnHazard(index);
  if (boltView(bolt_, config_.bolt).active) return zapHazard(index);
  if (shield_.charges > 0) return absorbHazard(index);
  DeathCircumstances circumstances;
  circumstances.transitionCollision = player_.isSwitching();
  circumstances.routeValid = false;
  die(classify(circumstances), hit->lane, CollisionDetails{hit->id, player_.transitionPhase()});
}

void RunSession::checkPatternComplete() {
  if (!currentPattern_ || runTime_ < currentPattern_->endTime) return;
  emit("pattern_complete", {{"patternId", currentPattern_->id},
                            {"duration", currentPattern_->endTime - currentPattern_->startTime},
                            {"tapCount", tapCountForPattern_},
                            {"route", "player"}});
  const int points = heatView(heat_, config_.graze).multiplier;
  score_ += points;
  scorePopups_.push_back({points, "pattern", player_.angle(), player_.radius(), 0});
  progressionScore_ += 1;
  refreshAngularSpeed();
  bestScore_ = std::max(bestScore_, score_);
  writeBestScore();
  audio_->scoreTick();
  const PatternInstance finished = std::move(*currentPattern_);
  currentPattern_.reset();
  hazards_.clear();
  spawnPickup(finished);
}

void RunSession::checkRecord() {
  if (recordAt_ || runStartBest_ <= 0 || score_ <= runStartBest_) return;
  recordAt_ = runTime_;
  audio_->fanfare();
  emit("record_taken", {{"score", score_}, {"beat", runStartBest_}, {"at", runTime_}});
}

void RunSession::die(const std::string& reason, Lane lane, const std::optional<CollisionDetails>& details) {
  scorePopups_.clear();
  shake_ = kickShake(shake_, ShakeKind::Death, config_.shake);
  orbitPlucks_ = addPluck(orbitPlucks_,
                          {lane, player_.angle(), runTime_, kDeathPluckStrength, PluckKind::Death}, runTime_);
  state_ = RunState::Dying;
  dyingTimer_ = 0;
  deathReason_ = reason;
  bestScore_ = std::max(bestScore_, score_);
  writeBestScore();
  if (details) {
    emit("collision", {{"hazardId", details->hazardId},
                       {"lane", laneName(lane)},
                       {"transitionPhase", details->transitionPhase},
                       {"patternStep", tapCountForPattern_}});
  }
  JsonValue death = {{"reason", reason}};
  if (currentPattern_) death["patternId"] = currentPattern_->id;
  death["score"] = score_;
  death["margins"] = JsonValue::object();
  if (const auto margin = nextThreatMargin(player_.targetLane())) {
    death["margins"]["nextThreat"] = *margin;
  }
  emit("death", std::move(death));
  emit("run_end", {{"score", score_}, {"duration", runTime_}, {"deathReason", reason}});
  effects_.clear();
  audio_->death();
  audio_->deathBoom();
}

void RunSession::endRun() {
  state_ = RunState::GameOver;
  gameOverTimer_ = 0;
  audio_->collapse();
}

std::optional<double> RunSession::nextThreatMargin(Lane lane) const {
  std::optional<double> earliest;
  for (const Hazard& hazard : hazards_) {
    if (hazard.lane != lane || hazard.at < runTime_) continue;
    if (!earliest || hazard.at < *earliest) earliest = hazard.at;
  }
  if (!earliest) return std::nullopt;
  return *earliest - runTime_;
}

RecordView RunSession::recordView() const {
  RecordView view;
  view.beat = runStartBest_;
  if (!recordAt_) return view;
  view.struck = true;
  const double r = std::max(0.0, runTime_ - *recordAt_);
  if (r >= kRecordBlazeTime) return view;
  const double fade = 1 - r / kRecordBlazeTime;
  view.blaze = fade * fade;
  view.naming = r < kRecordNamingTime;
  return view;
}

DeathView RunSession::deathView() const {
  DeathView view;
  if (state_ != RunState::Dying) return view;
  view.active = true;
  view.elapsed = dyingTimer_;
  view.progress = std::clamp(dyingTimer_ / std::max(0.001, config_.death.duration), 0.0, 1.0);
  view.timeScale = config_.death.timeScale * (1 - smoothstep(view.progress));
  return view;
}

RunSnapshot RunSession::snapshot() const {
  RunSnapshot s;
  s.state = state_;
  s.lanes = lanes_;
  s.runTime = runTime_;
  s.menuTime = menuTime_;
  s.heldTime = heldTime_;
  s.pausedTime = pausedTime_;
  s.score = score_;
  s.grazeScore = grazeScore_;
  s.progressionScore = progressionScore_;
  s.bestScore = bestScore_;
  s.record = recordView();
  s.seed = inspector_.seed;
  s.debug = inspector_.debug;
  s.fps = fps_;
  s.difficulty = difficulty();
  s.player = player_.snapshot();
  s.currentPattern = currentPattern_;
  s.hazards = hazards_;
  s.trail = effects_.trail();
  s.shatters = effects_.shatters();
  s.orbitPlucks = orbitPlucks_;
  s.shake = shake_;
  s.scorePopups = scorePopups_;
  s.heat = heatView(heat_, config_.graze);
  s.death = deathView();
  s.deathReason = deathReason_;
  s.gameOverAge = state_ == RunState::GameOver ? gameOverTimer_ : 0;
  auto list = [&](PickupKind kind) { return pickups_[static_cast<std::size_t>(kind)]; };
  s.bonuses = list(PickupKind::Bonus);
  s.slowmos = list(PickupKind::Slowmo);
  s.rushes = list(PickupKind::Rush);
  s.fires = list(PickupKind::Fire);
  s.bolts = list(PickupKind::Bolt);
  s.teleports = list(PickupKind::Teleport);
  s.drifts = list(PickupKind::Drift);
  s.warps = list(PickupKind::Warp);
  s.resonances = list(PickupKind::Resonance);
  s.shields = list(PickupKind::Shield);
  s.reverses = list(PickupKind::Reverse);
  s.slowmo = slowmoView(slowmo_, config_.slowmo);
  s.rush = rushView(rush_, config_.rush);
  s.fire = fireView(fire_, config_.fire);
  s.bolt = boltView(bolt_, config_.bolt);
  s.resonance = resonanceView(resonance_, config_.resonance);
  s.shield = shieldView(shield_, config_.shield);
  s.reverse = reverseView(reverse_, config_.reverse);
  s.warp = warp_.view(runTime_, config_.warp);
  for (Lane lane : lanes_) {
    if (laneSweeps(lane)) s.driftLanes.push_back(lane);
  }
  s.teleportWaveAge = std::min(teleportWaveAge_, config_.teleport.arriveWaveDuration);
  s.starsRestored = starsRestored_;
  s.starRestore = starRestore_;
  return s;
}

std::optional<RunRecord> RunSession::runRecord() const {
  if (state_ != RunState::GameOver) return std::nullopt;
  RunRecord record;
  record.score = score_;
  record.seed = inspector_.seed;
  record.orbits = static_cast<int>(lanes_.size());
  record.difficulty = difficultyKey_;
  record.version = config_.version;
  record.runTime = runTime_;
  record.patterns = progressionScore_;
  record.stars = starsRestored_;
  record.death = deathReason_.value_or("UNKNOWN");
  record.taps = runTaps_;
  return record;
}

}  // namespace podem
