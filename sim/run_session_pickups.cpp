// The run session's pickup and power-up work: the real-time countdowns and the scaled step,
// held effects, what fire, the bolt and the shield do to a touching hazard, the spawn arbiter
// after a pattern, the collection and miss walk, every kind's effect, and the empty sky.
#include <algorithm>
#include <cmath>
#include <utility>

#include "sim/pickup_builder.h"
#include "sim/run_session.h"
#include "sim/scaled_step.h"
#include "sky/sky_count.h"

namespace podem {
namespace {

// The walk order of the collection checks; resumeAfterPickups runs after the first two.
constexpr std::array<PickupKind, 2> kEarlyChecks = {PickupKind::Shield, PickupKind::Reverse};
// The order matters when several pickups resolve in one step: a teleport moves the craft, so the
// kinds after it are tested at the new place.
constexpr std::array<PickupKind, 9> kLateChecks = {
    PickupKind::Bonus,    PickupKind::Slowmo, PickupKind::Rush, PickupKind::Fire,     PickupKind::Bolt,
    PickupKind::Teleport, PickupKind::Drift,  PickupKind::Warp, PickupKind::Resonance};

std::string idKey(PickupKind kind) {
  return std::string(pickupKindName(kind)) + "Id";
}

// The names are plain text from the settings; one that matches no effect asked for here holds
// nothing.
bool holds(const LaunchSettings& inspector, const char* effect) {
  return std::find(inspector.heldEffects.begin(), inspector.heldEffects.end(), effect) !=
         inspector.heldEffects.end();
}

}  // namespace

JsonValue RunSession::scorePayload(JsonValue payload) const {
  // Reads the totals at the moment of the call, so callers pay points first and build the payload
  // afterwards.
  payload["score"] = score_;
  payload["progressionScore"] = progressionScore_;
  return payload;
}

void RunSession::countDownRealTimeEffects(double dt) {
  const Countdown<StrikeRuntime> fire = countDownStrike(fire_, dt, config_.fire.burnWaveDuration);
  const Countdown<StrikeRuntime> bolt = countDownStrike(bolt_, dt, config_.bolt.zapWaveDuration);
  // The id comes from the state before the step and the remaining time from the state after it, so
  // the event can name the pickup that started the effect.
  auto expiry = [&](const char* idName, const StrikeRuntime& before, const StrikeRuntime& after) {
    JsonValue payload = JsonValue::object();
    if (before.activeId) payload[idName] = *before.activeId;
    payload["reason"] = "time";
    payload["remaining"] = after.remaining;
    return scorePayload(std::move(payload));
  };
  // Stores the new state and keeps the old one in a single step, since the expiry payload needs
  // both.
  const StrikeRuntime fireBefore = std::exchange(fire_, fire.runtime);
  if (fire.expired) emit("fire_expired", expiry("fireId", fireBefore, fire_));
  const StrikeRuntime boltBefore = std::exchange(bolt_, bolt.runtime);
  if (bolt.expired) emit("bolt_expired", expiry("boltId", boltBefore, bolt_));
  // The age stops at the full duration, which marks the wave as over; a teleport sets it back to
  // 0.
  teleportWaveAge_ = std::min(teleportWaveAge_ + dt, config_.teleport.arriveWaveDuration);
}

double RunSession::scaledStep(double dt) {
  const ScaledStep scaled = scaleStep(dt, slowmo_, rush_, reverse_, config_);
  // Stored before the event is sent, so slow motion has already ended in the session when the
  // expiry goes out.
  slowmo_ = scaled.slowmo;
  if (scaled.slowmoExpired) emit("slowmo_expired", scorePayload());
  return scaled.h;
}

void RunSession::applyHeldEffects() {
  // Sets the time back to full on each call, so a held effect does not run down between calls.
  if (holds(inspector_, "slowmo")) slowmo_.remaining = config_.slowmo.duration;
  if (holds(inspector_, "fire")) {
    fire_.remaining = config_.fire.duration;
    // An age equal to the whole wave duration means the wave has finished, so holding fire does
    // not show a burn wave by itself.
    fire_.waveAge = config_.fire.burnWaveDuration;
  }
  if (holds(inspector_, "rush")) rush_.remaining = config_.rush.duration;
}

// A ray from the centre through the craft destroys every striking hazard it crosses.
void RunSession::boltSweep() {
  if (!boltView(bolt_, config_.bolt).active) return;
  // The index advances only when nothing was destroyed. Zapping entry 1 of three moves entry 2
  // into its place, and that one must be tested next.
  for (std::size_t i = 0; i < hazards_.size();) {
    const Hazard& hazard = hazards_[i];
    // Both ends of the hazard's time span count as striking.
    const bool striking = hazard.startTime <= runTime_ && runTime_ <= hazard.endTime;
    // The lane is deliberately left out of the test: the ray crosses every orbit, so only the
    // angle decides.
    if (striking && onArc(hazard, player_.angle(), config_.player)) {
      zapHazard(i);
    } else {
      ++i;
    }
  }
}

void RunSession::destroyHazard(std::size_t index, const char* cause, ShakeKind shake, int points) {
  // A reference into the list, valid until the erase. All uses of the hazard must therefore stay
  // above the last line.
  const Hazard& hazard = hazards_[index];
  orbitPlucks_ = addPluck(orbitPlucks_, {hazard.lane, hazard.angle, runTime_, 1, PluckKind::Impact}, runTime_);
  shake_ = kickShake(shake_, shake, config_.shake);
  effects_.pushShatter({hazard.id, hazard.lane, hazard.angle, hazard.angleWidth, cause, 0});
  score_ += points;
  // Raises the best score in memory only; payPickupPoints is the one that also writes it.
  bestScore_ = std::max(bestScore_, score_);
  scorePopups_.push_back({points, "burn", hazard.angle, laneRadius(hazard.lane, config_.player), 0});
  hazards_.erase(hazards_.begin() + static_cast<std::ptrdiff_t>(index));
}

void RunSession::burnHazard(std::size_t index) {
  // A copy, because destroyHazard erases the entry and the event below still needs its id and
  // lane.
  const Hazard hazard = hazards_[index];
  fire_.waveAge = 0;
  audio_->burnTick();
  // Comes before the payload, so the event reports the score with these points included.
  destroyHazard(index, "burn", ShakeKind::Burn, config_.fire.burnScore);
  JsonValue payload = JsonValue::object();
  if (fire_.activeId) payload["fireId"] = *fire_.activeId;
  payload["hazardId"] = hazard.id;
  payload["lane"] = laneName(hazard.lane);
  payload["remaining"] = fire_.remaining;
  payload["transitionPhase"] = player_.transitionPhase();
  emit("fire_burned_hazard", scorePayload(std::move(payload)));
}

void RunSession::zapHazard(std::size_t index) {
  const Hazard hazard = hazards_[index];
  // Only marks that a zap happened. The sound is left to the end of the step, so several hazards
  // struck together are heard once.
  zappedThisFrame_ = true;
  bolt_.waveAge = 0;
  destroyHazard(index, "burn", ShakeKind::Burn, config_.bolt.zapScore);
  JsonValue payload = JsonValue::object();
  if (bolt_.activeId) payload["boltId"] = *bolt_.activeId;
  payload["hazardId"] = hazard.id;
  payload["lane"] = laneName(hazard.lane);
  payload["remaining"] = bolt_.remaining;
  emit("bolt_struck_hazard", scorePayload(std::move(payload)));
}

void RunSession::absorbHazard(std::size_t index) {
  const Hazard hazard = hazards_[index];
  // The charge is spent first, so remainingCharges tells what is left after this hit.
  shield_ = absorbHit(shield_, config_.shield);
  destroyHazard(index, "absorb", ShakeKind::Absorb, config_.shield.absorbScore);
  emit("shield_absorbed_hazard", scorePayload({{"hazardId", hazard.id},
                                               {"lane", laneName(hazard.lane)},
                                               {"remainingCharges", shield_.charges},
                                               {"points", config_.shield.absorbScore},
                                               {"knockbackAngle", config_.shield.knockbackAngle},
                                               {"transitionPhase", player_.transitionPhase()}}));
  audio_->shieldAbsorb();
  // Follows the absorb event: a hit that takes the last charge sends both, in this order.
  if (shield_.charges == 0) emit("shield_depleted", scorePayload({{"hazardId", hazard.id}}));
}

void RunSession::spawnPickup(const PatternInstance& finished) {
  SpawnContext context;
  context.pattern = &finished;
  context.progressionScore = progressionScore_;
  context.lanes = &lanes_;
  // Three lanes are offered to the arbiter: the one the craft is heading for, the one it could be
  // on after arriving, and the one that follows the target in the cycle.
  context.entryLane = player_.targetLane();
  context.reachableLane = player_.laneAfterArrival();
  context.nextLane = nextLaneCyclic(context.entryLane, lanes_);
  // Counted at the present run time, because the number of missing stars depends on both elapsed
  // time and the stars restored so far.
  context.missingStars = static_cast<int>(skyCount(runTime_, starsRestored_).missing.size());
  context.shieldCharges = shield_.charges;
  context.forceRichBonus = inspector_.forceRichBonus;
  context.forceStarBonus = inspector_.forceStarBonus;
  context.craftAngle = player_.angle();
  context.angularSpeed = player_.angularSpeed();
  context.now = runTime_;
  context.config = &config_;
  std::optional<Pickup> pickup = arbiter_->spawn(context);
  // Without a pickup nothing would trigger the next pattern later, so it has to be generated here.
  if (!pickup) return generateNextPattern(player_.targetLane());
  // The name and the payload are made before the pickup is moved into its list.
  const std::string event = std::string(pickupKindName(pickup->kind)) + "_spawned";
  emit(event, pickupPayload(*pickup, finished.id));
  // The kind's numeric value is the index of its list, so pickups_ needs one list for each kind,
  // in enum order.
  pickups_[static_cast<std::size_t>(pickup->kind)].push_back(std::move(*pickup));
}

// The spawn payload when a pattern id is given, the miss payload otherwise.
JsonValue RunSession::pickupPayload(const Pickup& pickup, const std::optional<std::string>& patternId) const {
  const bool spawned = patternId.has_value();
  JsonValue payload = {{idKey(pickup.kind), pickup.id}};
  if (spawned) payload["patternId"] = *patternId;
  // A pickup with two ends has no single lane: its spawn event lists both lanes, and its miss
  // event names none.
  if (!pickup.ends) {
    payload["lane"] = laneName(pickup.lane);
  } else if (spawned) {
    payload["lanes"] = {laneName((*pickup.ends)[0].lane), laneName((*pickup.ends)[1].lane)};
  }
  if (spawned) {
    payload["startTime"] = pickup.startTime;
    payload["endTime"] = pickup.endTime;
  }
  switch (pickup.kind) {
    case PickupKind::Bonus:
    case PickupKind::Reverse:
      payload["scoreValue"] = pickup.scoreValue.value_or(0);
      break;
    case PickupKind::Shield:
      // The charges are those held now; this pickup's own charge is not in them yet.
      payload["charges"] = shield_.charges;
      payload["maxCharges"] = config_.shield.maxCharges;
      break;
    case PickupKind::Slowmo:
      payload["duration"] = config_.slowmo.duration;
      // The time scale is given on spawning only; a miss reports just the duration that was lost.
      if (spawned) payload["timeScale"] = config_.slowmo.timeScale;
      break;
    case PickupKind::Rush:
      payload["duration"] = config_.rush.duration;
      if (spawned) payload["timeScale"] = config_.rush.timeScale;
      break;
    case PickupKind::Fire:
      payload["duration"] = config_.fire.duration;
      break;
    case PickupKind::Bolt:
      payload["duration"] = config_.bolt.duration;
      break;
    default:
      break;
  }
  return scorePayload(std::move(payload));
}

void RunSession::checkPickupsInOrder() {
  // Shield and reverse are settled before play may resume, so a reverse collected in this step has
  // already begun its flip when resumeAfterPickups asks about it.
  for (PickupKind kind : kEarlyChecks) checkPickups(kind);
  resumeAfterPickups();
  for (PickupKind kind : kLateChecks) checkPickups(kind);
}

void RunSession::checkPickups(PickupKind kind) {
  std::vector<Pickup>& list = pickups_[static_cast<std::size_t>(kind)];
  if (list.empty()) return;
  bool resolved = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Pickup& pickup = list[i];
    if (pickup.collected || pickup.missed) continue;
    if (tryCollect(pickup)) {
      // The effect works on a copy, so it does not depend on the list entry while it changes the
      // session.
      collect(Pickup(list[i]));
      resolved = true;
    } else if (windowPassed(pickup, runTime_, config_)) {
      // Only marked here; removing it inside the loop would shift the entries still to be visited.
      pickup.missed = true;
      emit(std::string(pickupKindName(kind)) + "_missed", pickupPayload(pickup, std::nullopt));
      resolved = true;
    }
  }
  // Must come before the resume below, because pickupsOut takes any entry left in a list for a
  // pickup still in play.
  std::erase_if(list, [](const Pickup& pickup) { return pickup.collected || pickup.missed; });
  if (resolved) resumeAfterPickups();
}

// Marks it collected when the craft is on it within its window; a teleport acts at once.
bool RunSession::tryCollect(Pickup& pickup) {
  // The time window is checked before the position, so touching a pickup too early or too late
  // does nothing.
  if (!windowOpen(pickup, runTime_, config_)) return false;
  // Uses the lane the craft is on, not the one it is heading for. The result also tells which end
  // was touched.
  const auto touched = touchedAt(pickup, player_.lane(), player_.angle(), config_);
  if (!touched) return false;
  pickup.collected = true;
  // Done here and not in collect, because only this method knows which mouth was entered.
  if (pickup.kind == PickupKind::Teleport) teleport(pickup, *touched);
  return true;
}

void RunSession::collect(const Pickup& pickup) {
  switch (pickup.kind) {
    case PickupKind::Bonus:
      return collectBonus(pickup);
    case PickupKind::Shield:
      // The charge is added before the event, so the payload shows the new count.
      shield_ = collectShieldCharge(shield_, config_.shield);
      emit("shield_collected", scorePayload({{"shieldId", pickup.id},
                                             {"lane", laneName(pickup.lane)},
                                             {"charges", shield_.charges},
                                             {"maxCharges", config_.shield.maxCharges}}));
      return audio_->shieldTick();
    case PickupKind::Teleport:
      return;  // it acted as it was entered
    case PickupKind::Drift:
    case PickupKind::Reverse:
    case PickupKind::Warp:
      return collectArenaChanger(pickup);
    default:
      // The kinds left over are slow motion, rush, fire, bolt and resonance, which all work by a
      // remaining time.
      return collectTimedPowerUp(pickup);
  }
}

void RunSession::collectBonus(const Pickup& bonus) {
  // Heat multiplies what is paid but not what is reported: a bonus worth 5 at a multiplier of 2
  // adds 10 points, while the event gives a scoreValue of 5.
  const int points = bonus.scoreValue.value_or(0) * heatView(heat_, config_.graze).multiplier;
  payPickupPoints(points, bonus.tier == BonusTier::Star ? "star" : "bonus", bonus.angle, bonus.lane);
  emit("bonus_collected", scorePayload({{"bonusId", bonus.id},
                                        {"lane", laneName(bonus.lane)},
                                        {"scoreValue", bonus.scoreValue.value_or(0)}}));
  if (bonus.tier != BonusTier::Star) return audio_->bonusTick();
  // The bonus event goes out first, then the star event; only a star bonus gets this far.
  restoreStar(bonus);
  audio_->starCollect();
}

void RunSession::restoreStar(const Pickup& bonus) {
  // Keeps the count from before the increase, so it serves as a zero-based index: the first
  // restored star has 0.
  starRestore_ = StarRestore{starsRestored_, bonus.lane, bonus.angle, runTime_};
  starsRestored_ += 1;
  // Counted again after the increase, so the event reports the gaps still left once this star is
  // back.
  const auto missing = skyCount(runTime_, starsRestored_).missing.size();
  emit("star_restored", scorePayload({{"bonusId", bonus.id},
                                      {"lane", laneName(bonus.lane)},
                                      {"restored", starsRestored_},
                                      {"missing", missing}}));
}

void RunSession::collectTimedPowerUp(const Pickup& pickup) {
  JsonValue payload = {{idKey(pickup.kind), pickup.id}, {"lane", laneName(pickup.lane)}};
  switch (pickup.kind) {
    case PickupKind::Slowmo:
      // The time is set, not added: a second pickup taken with 2 seconds left brings it back to
      // the full duration and no further.
      slowmo_ = {config_.slowmo.duration, 0};
      payload["duration"] = config_.slowmo.duration;
      payload["timeScale"] = config_.slowmo.timeScale;
      audio_->slowmoTick();
      break;
    case PickupKind::Rush:
      rush_.remaining = config_.rush.duration;
      payload["duration"] = config_.rush.duration;
      payload["timeScale"] = config_.rush.timeScale;
      audio_->rushTick();
      break;
    case PickupKind::Fire:
      // Starts the strike under the new pickup's id, so later burn and expiry events name the
      // latest pickup.
      fire_ = startStrike(config_.fire.duration, config_.fire.burnWaveDuration, pickup.id);
      payload["duration"] = config_.fire.duration;
      payload["remaining"] = fire_.remaining;
      audio_->fireTick();
      break;
    case PickupKind::Bolt:
      bolt_ = startStrike(config_.bolt.duration, config_.bolt.zapWaveDuration, pickup.id);
      payload["duration"] = config_.bolt.duration;
      payload["remaining"] = bolt_.remaining;
      audio_->boltTick();
      break;
    default:  // resonance
      // The intensity shown at this moment is read before the old state is overwritten and carried
      // into the new one, so a renewed resonance continues from its present strength.
      resonance_ = {config_.resonance.duration, resonanceView(resonance_, config_.resonance).intensity};
      payload["duration"] = config_.resonance.duration;
      payload["multiplier"] = config_.resonance.grazeMultiplier;
      audio_->resonanceTick();
      break;
  }
  emit(std::string(pickupKindName(pickup.kind)) + "_collected", scorePayload(std::move(payload)));
}

void RunSession::collectArenaChanger(const Pickup& pickup) {
  const int points = pickup.scoreValue.value_or(0);
  // These points are paid as configured, without the heat multiplier that a bonus gets.
  payPickupPoints(points, pickupKindName(pickup.kind), pickup.angle, pickup.lane);
  JsonValue payload = {{idKey(pickup.kind), pickup.id}, {"lane", laneName(pickup.lane)}};
  if (pickup.kind == PickupKind::Drift) {
    // A drift pickup is a switch: a lane already in the list is taken out, any other is added, so
    // a second one on the same lane undoes the first.
    const auto found = std::find(driftingLanes_.begin(), driftingLanes_.end(), pickup.lane);
    if (found != driftingLanes_.end()) {
      driftingLanes_.erase(found);
    } else {
      driftingLanes_.push_back(pickup.lane);
    }
    // Asked after the list has changed, so the event gives the lane's new state.
    payload["nowSweeping"] = laneSweeps(pickup.lane);
  } else if (pickup.kind == PickupKind::Warp) {
    payload["nowWarped"] = warp_.toggle(pickup.lane, runTime_, config_.warp);
  }
  payload["scoreValue"] = points;
  emit(std::string(pickupKindName(pickup.kind)) + "_collected", scorePayload(std::move(payload)));
  if (pickup.kind == PickupKind::Drift) return audio_->driftTick();
  if (pickup.kind == PickupKind::Warp) return audio_->warpTick();
  // Drift and warp have returned above, so from here on the pickup is a reverse.
  audio_->reverseTick();
  // The old direction has to be kept before the flip, as the second event reports both.
  const int from = reverse_.direction;
  reverse_ = flipDirection(reverse_);
  emit("direction_flipped", scorePayload({{"from", from}, {"to", reverse_.direction}}));
}

// Entering either mouth throws the craft, at once, to the other one.
void RunSession::teleport(const Pickup& teleport, std::size_t entered) {
  // With two mouths, numbered 0 and 1, subtracting from 1 gives the other: entering 0 leads out at
  // 1, and entering 1 at 0.
  const TeleportMouth exit = (*teleport.ends)[1 - entered];
  // Read before the craft is moved, since the event names the lane it came from.
  const Lane from = player_.lane();
  player_.forceLane(exit.lane);
  player_.setAngle(exit.angle);
  // The craft has just been put on another lane, so its speed is brought up to date before
  // anything reads it.
  refreshAngularSpeed();
  // Starts the arrival wave; countDownRealTimeEffects lets it grow to its full duration.
  teleportWaveAge_ = 0;
  // The popup belongs where the craft comes out, so the exit's angle and lane are passed.
  payPickupPoints(config_.teleport.scoreValue, "teleport", exit.angle, exit.lane);
  emit("teleport_used", scorePayload({{"teleportId", teleport.id},
                                      {"fromLane", laneName(from)},
                                      {"toLane", laneName(exit.lane)}}));
  audio_->teleportTick();
}

void RunSession::payPickupPoints(int points, const char* popupKind, double angle, Lane lane) {
  score_ += points;
  scorePopups_.push_back({points, popupKind, angle, laneRadius(lane, config_.player), 0});
  // Needs the raised score, and the write needs the raised best, so these lines keep their order.
  bestScore_ = std::max(bestScore_, score_);
  writeBestScore();
}

bool RunSession::pickupsOut() const {
  // Resolved pickups are erased by checkPickups, so a list with entries means something can still
  // be collected or missed.
  return std::any_of(pickups_.begin(), pickups_.end(), [](const auto& list) { return !list.empty(); });
}

// Play goes on once the pickups are resolved and no flip is turning the craft round.
void RunSession::resumeAfterPickups() {
  // A running pattern, a pickup in play or a turning craft each hold the next pattern back; it is
  // called again later, so nothing is lost by returning.
  if (currentPattern_ || pickupsOut() || reverseView(reverse_, config_.reverse).flipping) return;
  generateNextPattern(player_.targetLane());
}

void RunSession::checkEmptySky() {
  // Stars restored earlier in this step are already in the count, so a star caught at the last
  // moment keeps the run alive.
  if (skyCount(runTime_, starsRestored_).alive > 0) return;
  die("EMPTY_SKY", player_.targetLane(), std::nullopt);
}

}  // namespace podem
