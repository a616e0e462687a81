/*
 * Carries a session through ready, playing, paused, dying and game over. Taps and time steps enter
 * through two public methods that branch on the state. A playing step runs a fixed sequence:
 * timers and movement first, then grazes and hits, then pickups, the pattern's end and the record.
 * The steps pass results to each other through the shared run_ value, so their order decides what
 * each one sees. A finished pattern leads to a pickup or straight to the next pattern; a death
 * leads through a slowed phase to game over, where a tap starts a new run.
 */
#include "sim/run_session.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/angles.h"
#include "core/easing.h"
#include "core/json_text.h"
#include "patterns/death_cause.h"
#include "sim/pickup_payload.h"

namespace podem {
namespace {

// Floor for the step in the frame rate reading: a step of 0 reads as 240 frames per second instead
// of dividing by zero.
constexpr double kMinStep = 1.0 / 240.0;
// Seconds of game over during which a tap is ignored, so a tap aimed at the run that just ended
// does not start another.
constexpr double kGameOverTapDelay = 0.15;
constexpr double kTollTime = 0.58;
constexpr double kDeathPluckStrength = 3;
// The naming time is the shorter of the two, so the naming ends while the blaze is still fading.
constexpr double kRecordBlazeTime = 3;
constexpr double kRecordNamingTime = 1.3;

// The outer loop runs over the lanes in play, so the result keeps their order, a repeated name
// adds its lane once, and a name of no lane in play is dropped without notice.
LaneList lanesFromNames(const std::vector<std::string>& names, const LaneList& lanes) {
  LaneList result;
  for (Lane lane : lanes) {
    if (std::find(names.begin(), names.end(), laneName(lane)) != names.end()) {
      result.push_back(lane);
    }
  }
  return result;
}

// Both the run setup and the config adjustment ask here, so they agree on which kind is forced.
std::optional<PickupKind> forcedKindOf(const LaunchSettings& inspector) {
  return forcedPickupKind(inspector.forcedPickup, inspector.forceRichBonus, inspector.forceStarBonus);
}

RunSetup setupOf(const LaunchSettings& inspector) {
  const LaneList lanes = lanesForOrbitCount(inspector.orbitCount);
  std::optional<std::vector<std::string>> forcedIds;
  // Without a forced id the optional stays empty, which is different from passing an empty list of
  // ids.
  if (inspector.forcedPatternId) forcedIds = std::vector<std::string>{*inspector.forcedPatternId};
  return {.lanes = lanes,
          .driftingAtLaunch = lanesFromNames(inspector.driftLanes, lanes),
          .warpedAtLaunch = lanesFromNames(inspector.orbitWarpLanes, lanes),
          .seed = inspector.seed,
          .forcedPatternIds = std::move(forcedIds),
          .forcedPickup = forcedKindOf(inspector)};
}

// A forced pickup kind always passes its gate and spawn draw.
GameConfig withForcedPickup(GameConfig config, const LaunchSettings& inspector) {
  const auto kind = forcedKindOf(inspector);
  return kind ? forcedPickupConfig(config, *kind) : config;
}

// A stand-in for a missing sound facade; stateless, so every session may share it.
AudioFacade& silentAudio() {
  // A function-local static lives until the program ends, so the pointers that sessions keep to it
  // stay valid.
  static SilentAudioFacade silent;
  return silent;
}

}  // namespace

std::string viewportText(const Viewport& viewport) {
  return formatJsonNumber(viewport.width) + "x" + formatJsonNumber(viewport.height) + "@" +
         formatJsonNumber(viewport.pixelRatio);
}

// Members initialise in the order the class declares them, and this list depends on it: config_
// reads options.inspector before the next entry moves it away, setup_ reads the stored inspector_,
// and validator_, best_ and run_ need setup_. The run built here starts from a best score of 0;
// startRun replaces it with one that knows the real value.
RunSession::RunSession(RunSessionOptions options)
    : config_(withForcedPickup(std::move(options.config), options.inspector)),
      inspector_(std::move(options.inspector)),
      events_(std::move(options.telemetrySinks), options.clock),
      audio_(options.audio != nullptr ? options.audio : &silentAudio()),
      difficultyKey_(options.difficulty.empty() ? kDefaultDifficulty : options.difficulty),
      viewport_(options.viewport ? std::move(options.viewport) : [] { return Viewport{}; }),
      setup_(setupOf(inspector_)),
      validator_(config_, setup_.lanes),
      best_(options.storage, static_cast<int>(setup_.lanes.size()), difficultyKey_, inspector_.bestScore),
      run_(config_, setup_, 0) {}

RunSession RunSession::silentCopy() const {
  // The copy takes the whole run with it, so it continues from this exact moment. Its outlets are
  // cut before it is returned, because the copied audio pointer would otherwise still play through
  // the real facade.
  RunSession copy = *this;
  copy.events_.silence();
  copy.audio_ = &silentAudio();
  copy.best_.detachStore();
  return copy;
}

void RunSession::togglePause() {
  // Pausing exists only between playing and paused; in any other state the call changes nothing.
  if (state_ == RunState::Playing) {
    state_ = RunState::Paused;
  } else if (state_ == RunState::Paused) {
    state_ = RunState::Playing;
  }
}

void RunSession::handlePrimaryInput(double timestamp) {
  // Runs before the state is looked at, so a tap that is otherwise ignored still unlocks the
  // sound.
  audio_->unlock();
  switch (state_) {
    case RunState::Paused:
      // The tap that resumes is used up here: it is neither recorded nor turned into a lane
      // switch.
      state_ = RunState::Playing;
      return;
    case RunState::Ready:
      startRun();
      return;
    case RunState::GameOver:
      if (run_.gameOverTimer >= kGameOverTapDelay) startRun();
      return;
    case RunState::Dying:
      // A tap cuts the death sequence short only once the grace time has passed; before that it is
      // ignored.
      if (run_.dyingTimer >= config_.death.skipGrace) endRun();
      return;
    case RunState::Playing:
      break;
    case RunState::Boot:
      return;
  }
  // Recorded before the craft may refuse the switch, so the list holds refused taps too. The
  // number is the frame counter as the last update left it.
  run_.taps.push_back(run_.runFrame);
  // The lane must be read before switchLane changes the target, since the event and the margin
  // both need the lane being left.
  const Lane from = run_.player.targetLane();
  if (!run_.player.switchLane()) return;
  // Counts accepted switches only, unlike the recorded taps.
  run_.tapCountForPattern += 1;
  JsonValue payload = {
      {"from", laneName(from)}, {"to", laneName(run_.player.targetLane())}, {"timestamp", timestamp}};
  // Tells how many run-time seconds were left until the next hazard on the lane being left; the
  // key is missing when none lies ahead there.
  if (const auto margin = nextThreatMargin(from)) payload["inputMargin"] = *margin;
  payload["patternStep"] = run_.tapCountForPattern;
  emit("switch_input", std::move(payload));
}

void RunSession::update(double dt) {
  // Measured from the raw step, so slow motion does not show as a lower frame rate: a step of 1/60
  // gives 60.
  fps_ = 1 / std::max(dt, kMinStep);
  // A paused session moves nothing but its two waiting clocks; even the shake stands still.
  if (state_ == RunState::Paused) {
    run_.heldTime += dt;
    run_.pausedTime += dt;
    return;
  }
  // pausedTime measures the present pause and restarts at 0, while heldTime adds up over pauses
  // and game over within the run.
  run_.pausedTime = 0;
  if (state_ == RunState::GameOver) run_.heldTime += dt;
  // Advanced ahead of the branch, so a shake kicked by a death goes on settling through dying and
  // game over.
  run_.shake = advanceShake(run_.shake, dt);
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
  // Counts steps, not time, so it rises by one whatever the time scale; recorded taps refer to
  // this number.
  run_.runFrame += 1;
  // Takes the raw dt, because these timers must not stretch in slow motion. What follows works on
  // the scaled step h.
  countDownRealTime(dt);
  const double h = scaleStep(dt);
  const double knockback = advancePowerUps(h);
  run_.runTime += h;
  // Chosen after the step was scaled, so the trail already follows a slow motion that ran out in
  // this step.
  run_.effects.setRetention(run_.powerUps.slowMotion() ? TrailRetention::SlowMotion : TrailRetention::Normal);
  run_.arena.advanceFlip(h, config_.reverse);
  // The speed has to be current before the craft moves; the flip and the power-ups have just
  // advanced.
  refreshAngularSpeed();
  moveCraft(h, knockback);
  run_.effects.age(h);
  // Cleared before the bolt and the collision check and read after both, so several zaps in one
  // step make one sound.
  run_.zappedThisFrame = false;
  sweepHazards(h);
  announceHazards();
  noteSwitchComplete();
  // Grazes come before the bolt and the collision check, so a hazard that is destroyed later in
  // this step can still pay its graze first.
  checkGrazes();
  breaker().boltSweep();
  checkCollision();
  if (run_.zappedThisFrame) audio_->boltZap();
  // Heat cools after the grazes were paid, so their payout uses the heat the step began with, plus
  // what grazes earlier in the loop added.
  run_.heat = coolHeat(run_.heat, h);
  run_.score += run_.powerUps.payRush(h, config_.rush);
  run_.scorePopups = agePopups(run_.scorePopups, h, config_.graze.flashDuration);
  // Refilled after this step's countdowns, so a held effect starts the next step full.
  run_.powerUps.hold(inspector_.heldEffects, config_);
  // The collision check may have ended the run. Without this return a dying craft could still
  // collect pickups or complete a pattern.
  if (state_ != RunState::Playing) return;
  checkPickupsInOrder();
  // Follows the pickup checks, so a pickup offered at a pattern's end is first tested in the next
  // step.
  checkPatternComplete();
  run_.stars.age(run_.runTime);
  checkEmptySky();
  checkRecord();
}

void RunSession::updateDying(double dt) {
  // The scale is taken from the timer before it advances. The timer itself runs on raw dt, so the
  // slowdown cannot lengthen the phase that causes it.
  const double d = dt * deathView().timeScale;
  run_.dyingTimer += dt;
  run_.runTime += d;
  run_.effects.age(d);
  if (run_.dyingTimer >= config_.death.duration) endRun();
}

void RunSession::updateGameOver(double dt) {
  const double before = run_.gameOverTimer;
  run_.gameOverTimer += dt;
  // Tests for the crossing, not the value, so the toll sounds once per game over: a step from 0.57
  // to 0.59 triggers it, and the next one starts beyond 0.58.
  if (before < kTollTime && run_.gameOverTimer >= kTollTime) audio_->toll();
}

void RunSession::startRun() {
  state_ = RunState::Playing;
  // Replacing the whole value leaves nothing of the last run behind. The setup is reused, so a
  // restart has the same seed, lanes and forced choices.
  run_ = RunProgress(config_, setup_, best_.value());
  // Must precede the first pattern, whose hazards are placed using the craft's angular speed.
  refreshAngularSpeed();
  emit("run_start", {{"seed", setup_.seed},
                     {"bestScore", best_.value()},
                     {"configVersion", config_.version},
                     {"viewport", viewportText(viewport_())}});
  generateNextPattern(run_.player.lane());
}

DifficultyState RunSession::difficulty() const {
  return run_.difficulty(config_);
}

void RunSession::refreshAngularSpeed() {
  run_.refreshAngularSpeed(config_);
}

// Fire and the bolt run on real time, as does the teleport's arrival wave.
void RunSession::countDownRealTime(double dt) {
  for (const StrikeExpiry& expiry : run_.powerUps.countDownRealTime(dt, config_)) {
    JsonValue payload = JsonValue::object();
    // The key is left out when the effect has no pickup id to name.
    if (expiry.pickupId) payload[pickupIdKey(expiry.kind)] = *expiry.pickupId;
    payload["reason"] = "time";
    payload["remaining"] = expiry.remaining;
    emit(pickupKindName(expiry.kind) + std::string("_expired"), run_.scorePayload(std::move(payload)));
  }
  run_.arena.ageTeleportWave(dt, config_.teleport);
}

// The run time of this step: slow motion, rush and a running flip scale it.
double RunSession::scaleStep(double dt) {
  const TimeScaling scaling = run_.powerUps.scaleStep(dt, run_.arena.reverse(), config_);
  // Sent before run time advances by this step, since the caller adds h only after this returns.
  if (scaling.slowmoExpired) emit("slowmo_expired", run_.scorePayload());
  return scaling.h;
}

// Resonance and the shield run on run time; the shield's knockback angle of this step.
double RunSession::advancePowerUps(double h) {
  // The knockback is only handed back here; moveCraft applies it after the craft's own movement.
  const PowerUpStep step = run_.powerUps.advance(h, config_);
  if (step.resonanceExpired) emit("resonance_expired", run_.scorePayload());
  return step.knockback;
}

// The knockback pushes against the direction of travel; the trail follows the craft.
void RunSession::moveCraft(double h, double knockback) {
  Player& player = run_.player;
  player.update(h);
  // The sign flips with the direction of travel: with direction 1 a knockback of 0.02 turns the
  // craft by -0.02, with direction -1 by +0.02.
  player.nudgeAngle(-run_.arena.reverse().direction * knockback);
  // Converts the polar position to x and y around the centre, after the nudge, so the trail shows
  // the push as well.
  run_.effects.pushTrailPoint(std::cos(player.angle()) * player.radius(),
                              std::sin(player.angle()) * player.radius());
}

void RunSession::generateNextPattern(Lane entryLane) {
  const DifficultyState d = difficulty();
  GenerationResult result = run_.generator.nextValidatedPattern(run_.progressionScore, entryLane, validator_,
                                                                run_.runTime, run_.player.pendulumDirection());
  run_.currentPattern = result.pattern;
  run_.tapCountForPattern = 0;
  // The run works on its own copy of the hazards. Placement, drift and the grazed and visible
  // marks change this copy, while currentPattern keeps them as generated.
  run_.hazards = result.pattern.hazards;
  for (Hazard& hazard : run_.hazards) {
    // Placement starts from the craft's present angle, speed and run time, so all three must be up
    // to date when a pattern is generated.
    placeHazard(hazard, run_.player.angle(), run_.player.angularSpeed(), run_.runTime,
                run_.arena.laneSweeps(hazard.lane), config_.hazards);
  }

  const PatternInstance& pattern = *run_.currentPattern;
  // Takes the payload by value and adds the family only when the generator named one, so the four
  // events below agree on that key.
  auto withFamily = [&](JsonValue payload) {
    if (result.phraseFamily) payload["phraseFamily"] = *result.phraseFamily;
    return payload;
  };
  JsonValue timings = JsonValue::array();
  for (const Hazard& hazard : pattern.hazards) timings.push_back(hazard.at);
  emit("difficulty_state", withFamily({{"score", run_.score},
                                       {"progressionScore", run_.progressionScore},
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
                                    {"score", run_.score},
                                    {"progressionScore", run_.progressionScore}}));
}

void RunSession::sweepHazards(double h) {
  for (Hazard& hazard : run_.hazards) {
    // Only hazards with a drift move. The scaled step slows them along with the craft, and the
    // angle is normalised after each move.
    if (hazard.angularDrift) hazard.angle = normalizeAngle(hazard.angle + *hazard.angularDrift * h);
  }
}

void RunSession::announceHazards() {
  for (Hazard& hazard : run_.hazards) {
    // Each hazard is announced once, in the first step whose run time reaches its visible
    // deadline. A hazard due at 12.0 and announced at 11.2 reports a window of 0.8.
    if (hazard.visibleEmitted || hazard.visibleDeadline > run_.runTime) continue;
    hazard.visibleEmitted = true;
    emit("hazard_visible", {{"hazardId", hazard.id},
                            {"lane", laneName(hazard.lane)},
                            {"deadline", hazard.at},
                            {"visibleReactionWindow", hazard.at - run_.runTime}});
  }
}

void RunSession::noteSwitchComplete() {
  const bool switching = run_.player.isSwitching();
  // A switch is complete in the step where the craft was switching last time and no longer is; the
  // stored flag makes the event fire once.
  if (run_.wasSwitching && !switching) {
    emit("switch_complete", {{"actualTransitionDuration", config_.player.transitionDuration}});
  }
  run_.wasSwitching = switching;
}

void RunSession::checkGrazes() {
  if (!run_.powerUps.grazesCount(config_.bolt)) return;
  const double resonance = run_.powerUps.grazeMultiplier(config_.resonance);
  for (Hazard& hazard : run_.hazards) {
    if (hazard.grazed) continue;
    const std::optional<Graze> graze = grazeTest(run_.craftPosition(), hazard, run_.runTime, config_);
    if (!graze) continue;
    // The heat multiplier is looked up for each hazard, because a graze earlier in this loop may
    // have raised it.
    const int heatPayout =
        grazePoints(graze->closeness, config_.graze) * heatView(run_.heat, config_.graze).multiplier;
    // Rounds to the nearest whole point, halves upwards: 15 points at a multiplier of 1.5 make
    // 22.5, which pays 23.
    const int payout = static_cast<int>(std::floor(heatPayout * resonance + 0.5));
    // One graze per hazard; without the mark it would pay again in every step the craft stays
    // close.
    hazard.grazed = true;
    run_.grazeScore += payout;
    run_.payPoints(payout, "graze", graze->angle, graze->radius);
    // Heat rises after the payout, so a graze never profits from its own heat.
    run_.heat = heatUp(run_.heat, config_.graze);
    run_.shake = kickShake(run_.shake, ShakeKind::Graze, config_.shake);
    audio_->scoreTick();
  }
}

void RunSession::checkCollision() {
  // An invulnerable craft is not tested at all, so it spends no protection either.
  if (run_.powerUps.invulnerable()) return;
  const CraftPosition craft = run_.craftPosition();
  const auto hit = std::find_if(run_.hazards.begin(), run_.hazards.end(), [&](const Hazard& hazard) {
    return collides(hazard, craft, run_.runTime, config_.player);
  });
  if (hit == run_.hazards.end()) return;
  // Id, phase and lane are copied before the protection acts, because removing the hazard from the
  // list would leave the iterator dangling.
  const CollisionDetails details{.hazardId = hit->id, .transitionPhase = run_.player.transitionPhase()};
  const Lane lane = hit->lane;
  // Only the first touching hazard is handled in a step. When a protection takes the hit the run
  // goes on; otherwise the craft dies.
  if (breaker().protect(static_cast<std::size_t>(hit - run_.hazards.begin()))) return;
  DeathCircumstances circumstances;
  circumstances.transitionCollision = run_.player.isSwitching();
  circumstances.routeValid = false;
  die(classify(circumstances), lane, details);
}

void RunSession::checkPickupsInOrder() {
  for (PickupKind kind : PickupField::kFirstChecks) checkPickups(kind);
  // Called in every playing step, not just when a pickup resolves. After a reverse is collected
  // the flip holds play back, and once it ends there may be no pickup left to trigger the next
  // pattern; this call does it.
  resumeAfterPickups();
  for (PickupKind kind : PickupField::kLaterChecks) checkPickups(kind);
}

void RunSession::checkPickups(PickupKind kind) {
  const bool resolved = run_.pickups.resolve(
      kind, run_.player, run_.runTime, config_, [&](const PickupResolution& resolution) {
        if (resolution.collected) return collector().collect(resolution);
        const int charges = run_.powerUps.shield().charges;
        emit(pickupKindName(kind) + std::string("_missed"),
             run_.scorePayload(missedPayload(resolution.pickup, charges, config_)));
      });
  if (resolved) resumeAfterPickups();
}

// Play goes on once the pickups are resolved and no flip is turning the craft round.
void RunSession::resumeAfterPickups() {
  if (run_.currentPattern || run_.pickups.anyOut() || run_.arena.flipping(config_.reverse)) return;
  // The target lane is used because a craft in mid-switch will arrive there.
  generateNextPattern(run_.player.targetLane());
}

void RunSession::checkPatternComplete() {
  if (!run_.currentPattern || run_.runTime < run_.currentPattern->endTime) return;
  const PatternInstance& current = *run_.currentPattern;
  emit("pattern_complete", {{"patternId", current.id},
                            {"duration", current.endTime - current.startTime},
                            {"tapCount", run_.tapCountForPattern},
                            {"route", "player"}});
  // The base value of a pattern is one point, so the payout equals the heat multiplier: 3 points
  // at a multiplier of 3.
  const int points = heatView(run_.heat, config_.graze).multiplier;
  run_.payPoints(points, "pattern", run_.player.angle(), run_.player.radius());
  // Rises by one per pattern, whatever the heat paid. The speed is refreshed at once, because
  // offerPickup reads it.
  run_.progressionScore += 1;
  refreshAngularSpeed();
  best_.raiseAndStore(run_.score);
  audio_->scoreTick();
  // Moved out before the reset, since offerPickup still needs the pattern while the run must
  // already count as having none. The reference current must not be used after this.
  const PatternInstance finished = std::move(*run_.currentPattern);
  run_.currentPattern.reset();
  run_.hazards.clear();
  offerPickup(finished);
}

// The spawn arbiter may place a pickup after the pattern; without one the next pattern follows.
void RunSession::offerPickup(const PatternInstance& finished) {
  const Player& player = run_.player;
  // The context holds pointers to the finished pattern, the lanes and the config, so it is good
  // only for this call.
  const SpawnContext context{.pattern = &finished,
                             .progressionScore = run_.progressionScore,
                             .lanes = &setup_.lanes,
                             .entryLane = player.targetLane(),
                             .reachableLane = player.laneAfterArrival(),
                             .nextLane = nextLaneCyclic(player.targetLane(), setup_.lanes),
                             .missingStars = static_cast<int>(run_.stars.missing(run_.runTime)),
                             .shieldCharges = run_.powerUps.shield().charges,
                             .forceRichBonus = inspector_.forceRichBonus,
                             .forceStarBonus = inspector_.forceStarBonus,
                             .craftAngle = player.angle(),
                             .angularSpeed = player.angularSpeed(),
                             .now = run_.runTime,
                             .config = &config_};
  std::optional<Pickup> pickup = run_.arbiter.spawn(context);
  if (!pickup) return generateNextPattern(player.targetLane());
  // The payload is built while the pickup is still here; the last line moves it into the field. No
  // pattern is running from then on until resumeAfterPickups starts one.
  const JsonValue payload = spawnedPayload(*pickup, finished.id, context.shieldCharges, config_);
  emit(pickupKindName(pickup->kind) + std::string("_spawned"), run_.scorePayload(payload));
  run_.pickups.place(std::move(*pickup));
}

void RunSession::checkEmptySky() {
  if (!run_.stars.skyEmpty(run_.runTime)) return;
  die("EMPTY_SKY", run_.player.targetLane(), std::nullopt);
}

void RunSession::checkRecord() {
  // A record is taken once per run, only against an earlier best above 0, and only by beating it:
  // with a best of 40 it takes 41.
  if (run_.recordAt || run_.startBest <= 0 || run_.score <= run_.startBest) return;
  run_.recordAt = run_.runTime;
  audio_->fanfare();
  emit("record_taken", {{"score", run_.score}, {"beat", run_.startBest}, {"at", run_.runTime}});
}

void RunSession::die(const std::string& reason, Lane lane, const std::optional<CollisionDetails>& details) {
  run_.scorePopups.clear();
  run_.shake = kickShake(run_.shake, ShakeKind::Death, config_.shake);
  run_.orbitPlucks = addPluck(run_.orbitPlucks,
                              {.lane = lane,
                               .angle = run_.player.angle(),
                               .at = run_.runTime,
                               .strength = kDeathPluckStrength,
                               .kind = PluckKind::Death},
                              run_.runTime);
  state_ = RunState::Dying;
  run_.dyingTimer = 0;
  run_.deathReason = reason;
  best_.raiseAndStore(run_.score);
  // Only a death by collision has details; an empty sky passes none and sends no collision event.
  if (details) {
    emit("collision", {{"hazardId", details->hazardId},
                       {"lane", laneName(lane)},
                       {"transitionPhase", details->transitionPhase},
                       {"patternStep", run_.tapCountForPattern}});
  }
  JsonValue death = {{"reason", reason}};
  // Death can come between patterns, while a pickup is out, and then there is no pattern to name.
  if (run_.currentPattern) death["patternId"] = run_.currentPattern->id;
  death["score"] = run_.score;
  death["margins"] = JsonValue::object();
  if (const auto margin = nextThreatMargin(run_.player.targetLane())) {
    death["margins"]["nextThreat"] = *margin;
  }
  emit("death", std::move(death));
  emit("run_end", {{"score", run_.score}, {"duration", run_.runTime}, {"deathReason", reason}});
  // Clears the trail and shatters, so the dying phase starts without them.
  run_.effects.clear();
  audio_->death();
  audio_->deathBoom();
}

void RunSession::endRun() {
  state_ = RunState::GameOver;
  run_.gameOverTimer = 0;
  audio_->collapse();
}

std::optional<double> RunSession::nextThreatMargin(Lane lane) const {
  std::optional<double> earliest;
  for (const Hazard& hazard : run_.hazards) {
    // A hazard due exactly now still counts and gives a margin of 0; those already past do not.
    if (hazard.lane != lane || hazard.at < run_.runTime) continue;
    // Looks for the smallest time, so the result does not depend on the order of the hazards.
    if (!earliest || hazard.at < *earliest) earliest = hazard.at;
  }
  if (!earliest) return std::nullopt;
  return *earliest - run_.runTime;
}

RecordView RunSession::recordView() const {
  RecordView view;
  view.beat = run_.startBest;
  if (!run_.recordAt) return view;
  view.struck = true;
  const double r = std::max(0.0, run_.runTime - *run_.recordAt);
  if (r >= kRecordBlazeTime) return view;
  // The blaze falls with the square of the time left: after 1.5 of 3 seconds fade is 0.5 and the
  // blaze 0.25, and the naming, which ends at 1.3, is already off.
  const double fade = 1 - r / kRecordBlazeTime;
  view.blaze = fade * fade;
  view.naming = r < kRecordNamingTime;
  return view;
}

DeathView RunSession::deathView() const {
  DeathView view;
  if (state_ != RunState::Dying) return view;
  view.active = true;
  view.elapsed = run_.dyingTimer;
  // The lower bound keeps a configured duration of 0 from dividing by zero.
  view.progress = std::clamp(run_.dyingTimer / std::max(0.001, config_.death.duration), 0.0, 1.0);
  // Starts at the configured scale and eases to a standstill: halfway through, smoothstep gives
  // 0.5 and the scale is half its first value.
  view.timeScale = config_.death.timeScale * (1 - smoothstep(view.progress));
  return view;
}

RunSnapshot RunSession::snapshot() const {
  const PowerUps& powers = run_.powerUps;
  const ArenaChangers& arena = run_.arena;
  auto pickups = [&](PickupKind kind) { return run_.pickups.of(kind); };
  RunSnapshot s;
  s.state = state_;
  s.lanes = setup_.lanes;
  s.runTime = run_.runTime;
  s.menuTime = menuTime_;
  s.heldTime = run_.heldTime;
  s.pausedTime = run_.pausedTime;
  s.score = run_.score;
  s.grazeScore = run_.grazeScore;
  s.progressionScore = run_.progressionScore;
  s.bestScore = best_.value();
  s.record = recordView();
  s.seed = setup_.seed;
  s.debug = inspector_.debug;
  s.fps = fps_;
  s.difficulty = difficulty();
  s.player = run_.player.snapshot();
  s.currentPattern = run_.currentPattern;
  // These are the live hazards, drifted and with destroyed ones gone; the pattern above still
  // lists what was generated.
  s.hazards = run_.hazards;
  s.trail = run_.effects.trail();
  s.shatters = run_.effects.shatters();
  s.orbitPlucks = run_.orbitPlucks;
  s.shake = run_.shake;
  s.scorePopups = run_.scorePopups;
  s.heat = heatView(run_.heat, config_.graze);
  s.death = deathView();
  s.deathReason = run_.deathReason;
  s.gameOverAge = state_ == RunState::GameOver ? run_.gameOverTimer : 0;
  s.bonuses = pickups(PickupKind::Bonus);
  s.slowmos = pickups(PickupKind::Slowmo);
  s.rushes = pickups(PickupKind::Rush);
  s.fires = pickups(PickupKind::Fire);
  s.bolts = pickups(PickupKind::Bolt);
  s.teleports = pickups(PickupKind::Teleport);
  s.drifts = pickups(PickupKind::Drift);
  s.warps = pickups(PickupKind::Warp);
  s.resonances = pickups(PickupKind::Resonance);
  s.shields = pickups(PickupKind::Shield);
  s.reverses = pickups(PickupKind::Reverse);
  s.slowmo = slowmoView(powers.slowmo(), config_.slowmo);
  s.rush = rushView(powers.rush(), config_.rush);
  s.fire = fireView(powers.fire(), config_.fire);
  s.bolt = boltView(powers.bolt(), config_.bolt);
  s.resonance = resonanceView(powers.resonance(), config_.resonance);
  s.grazeMultiplier = powers.grazeMultiplier(config_.resonance);
  s.shield = shieldView(powers.shield(), config_.shield);
  s.reverse = reverseView(arena.reverse(), config_.reverse);
  s.warp = arena.warpView(run_.runTime, config_.warp);
  s.driftLanes = arena.sweepingLanes(setup_.lanes);
  s.teleportWaveAge = arena.teleportWaveAge(config_.teleport);
  s.starsRestored = run_.stars.count();
  s.starRestore = run_.stars.latest();
  return s;
}

std::optional<RunRecord> RunSession::runRecord() const {
  // A record exists only once the run is over, so score, taps and frame count are final.
  if (state_ != RunState::GameOver) return std::nullopt;
  RunRecord record;
  record.score = run_.score;
  record.seed = setup_.seed;
  record.orbits = static_cast<int>(setup_.lanes.size());
  record.difficulty = difficultyKey_;
  record.version = config_.version;
  record.runTime = run_.runTime;
  // The progression score doubles as the number of finished patterns, since it rises by one for
  // each.
  record.patterns = run_.progressionScore;
  record.stars = run_.stars.count();
  record.death = run_.deathReason.value_or("UNKNOWN");
  record.taps = run_.taps;
  record.frames = run_.runFrame;
  return record;
}

}  // namespace podem
