/*
 * Applies a touched pickup to the run and reports it. One switch sends each kind down one of five
 * paths, which change the run's powers, stars, arena or craft, emit events and play a sound. Paths
 * that pay do so before their event goes out, so the payload is made with the points already
 * added. The order of events matters as well: a pickup's own event precedes the star or direction
 * event it causes.
 */
#include "sim/pickup_collector.h"

#include <string>
#include <utility>

#include "sim/heat.h"

namespace podem {
namespace {

JsonValue idAndLane(const Pickup& pickup) {
  return {{pickupIdKey(pickup.kind), pickup.id}, {"lane", laneName(pickup.lane)}};
}

}  // namespace

PickupCollector::PickupCollector(RunProgress& run, const GameConfig& config, RunOutputs outputs)
    : run_(run), config_(config), out_(outputs) {}

void PickupCollector::collect(const PickupResolution& collected) {
  const Pickup& pickup = collected.pickup;
  // Lists every kind and has no default, so a compiler can warn when a new one is not handled.
  switch (pickup.kind) {
    case PickupKind::Bonus:
      return collectBonus(pickup);
    case PickupKind::Shield:
      return collectShield(pickup);
    case PickupKind::Teleport:
      return teleport(pickup, collected.entered);
    case PickupKind::Drift:
    case PickupKind::Reverse:
    case PickupKind::Warp:
      return collectArenaChanger(pickup);
    case PickupKind::Slowmo:
    case PickupKind::Rush:
    case PickupKind::Fire:
    case PickupKind::Bolt:
    case PickupKind::Resonance:
      return collectTimedPowerUp(pickup);
  }
}

// Pays its points times the heat multiplier; a star bonus also puts a star back.
void PickupCollector::collectBonus(const Pickup& bonus) {
  const bool star = bonus.tier == BonusTier::Star;
  // A bonus of 50 at multiplier 3 pays 150, while the payload below reports the plain 50. Without
  // active heat the multiplier is 1.
  const int points = bonus.scoreValue.value_or(0) * heatView(run_.heat, config_.graze).multiplier;
  payPoints(points, star ? "star" : "bonus", bonus.angle, bonus.lane);
  JsonValue payload = idAndLane(bonus);
  payload["scoreValue"] = bonus.scoreValue.value_or(0);
  emit(bonus, "_collected", std::move(payload));
  // Standard and rich bonuses end here; only a star goes on to the restore and its own sound.
  if (!star) return out_.audio.bonusTick();
  restoreStar(bonus);
  out_.audio.starCollect();
}

void PickupCollector::restoreStar(const Pickup& bonus) {
  // Comes before the event, whose restored and missing counts are read after the star is back.
  run_.stars.restore(bonus.lane, bonus.angle, run_.runTime);
  out_.events.emit("star_restored", run_.scorePayload({{"bonusId", bonus.id},
                                                       {"lane", laneName(bonus.lane)},
                                                       {"restored", run_.stars.count()},
                                                       {"missing", run_.stars.missing(run_.runTime)}}));
}

void PickupCollector::collectShield(const Pickup& shield) {
  run_.powerUps.addShieldCharge(config_.shield);
  JsonValue payload = idAndLane(shield);
  // Read after the charge is added, so the event shows the new count.
  payload["charges"] = run_.powerUps.shield().charges;
  payload["maxCharges"] = config_.shield.maxCharges;
  emit(shield, "_collected", std::move(payload));
  out_.audio.shieldTick();
}

// Starts (or restarts) the effect at its full length.
void PickupCollector::collectTimedPowerUp(const Pickup& pickup) {
  PowerUps& powers = run_.powerUps;
  // Must come before the payload: fire and bolt report the time remaining from the power just
  // started, while the other kinds report configuration values only.
  powers.start(pickup.kind, pickup.id, config_);
  JsonValue payload = idAndLane(pickup);
  switch (pickup.kind) {
    case PickupKind::Slowmo:
      payload["duration"] = config_.slowmo.duration;
      payload["timeScale"] = config_.slowmo.timeScale;
      out_.audio.slowmoTick();
      break;
    case PickupKind::Rush:
      payload["duration"] = config_.rush.duration;
      payload["timeScale"] = config_.rush.timeScale;
      out_.audio.rushTick();
      break;
    case PickupKind::Fire:
      payload["duration"] = config_.fire.duration;
      payload["remaining"] = powers.fire().remaining;
      out_.audio.fireTick();
      break;
    case PickupKind::Bolt:
      payload["duration"] = config_.bolt.duration;
      payload["remaining"] = powers.bolt().remaining;
      out_.audio.boltTick();
      break;
    default:  // resonance
      payload["duration"] = config_.resonance.duration;
      payload["multiplier"] = config_.resonance.grazeMultiplier;
      out_.audio.resonanceTick();
      break;
  }
  emit(pickup, "_collected", std::move(payload));
}

// Drift and warp toggle the pickup's lane; reverse flips the direction of travel.
void PickupCollector::collectArenaChanger(const Pickup& pickup) {
  // Heat does not multiply these points, unlike a bonus.
  const int points = pickup.scoreValue.value_or(0);
  payPoints(points, pickupKindName(pickup.kind), pickup.angle, pickup.lane);
  JsonValue payload = idAndLane(pickup);
  // The toggle runs while the payload is being built, and its result is the lane's new state;
  // moving or repeating this line changes the arena, not just the event.
  if (pickup.kind == PickupKind::Drift) payload["nowSweeping"] = run_.arena.toggleDrift(pickup.lane);
  if (pickup.kind == PickupKind::Warp) {
    payload["nowWarped"] = run_.arena.toggleWarp(pickup.lane, run_.runTime, config_.warp);
  }
  payload["scoreValue"] = points;
  emit(pickup, "_collected", std::move(payload));
  // Drift and warp leave by these returns, so only a reverse reaches the flip at the end.
  if (pickup.kind == PickupKind::Drift) return out_.audio.driftTick();
  if (pickup.kind == PickupKind::Warp) return out_.audio.warpTick();
  out_.audio.reverseTick();
  // Flipping last puts direction_flipped after reverse_collected in the event stream.
  flipDirection();
}

void PickupCollector::flipDirection() {
  const DirectionFlip flip = run_.arena.flip();
  out_.events.emit("direction_flipped", run_.scorePayload({{"from", flip.from}, {"to", flip.to}}));
}

// Entering either mouth throws the craft, at once, to the other one.
void PickupCollector::teleport(const Pickup& teleport, std::size_t entered) {
  // The index of the other mouth: 0 gives 1 and 1 gives 0. The pickup must have its mouths, and
  // entered must be 0 or 1.
  const TeleportMouth exit = (*teleport.ends)[1 - entered];
  // Read before the craft is moved, since the event names the lane it left.
  const Lane from = run_.player.lane();
  run_.player.forceLane(exit.lane);
  run_.player.setAngle(exit.angle);
  // Follows the move, so the speed is refreshed with the craft already on the exit lane.
  run_.refreshAngularSpeed(config_);
  run_.arena.teleported();
  // The points come from the configuration, because the builder leaves a teleport's own value
  // empty, and they show at the exit.
  payPoints(config_.teleport.scoreValue, "teleport", exit.angle, exit.lane);
  out_.events.emit("teleport_used", run_.scorePayload({{"teleportId", teleport.id},
                                                       {"fromLane", laneName(from)},
                                                       {"toLane", laneName(exit.lane)}}));
  out_.audio.teleportTick();
}

// Pays first so that the best score is compared with the new total. Pickups go through
// raiseAndStore, where broken hazards use raiseTo.
void PickupCollector::payPoints(int points, const char* popupKind, double angle, Lane lane) {
  run_.payPoints(points, popupKind, angle, laneRadius(lane, config_.player));
  out_.best.raiseAndStore(run_.score);
}

void PickupCollector::emit(const Pickup& pickup, const char* suffix, JsonValue payload) {
  // The kind's name and the suffix form the event name, as in "fire_collected". One side must be a
  // std::string, since two C strings cannot be added.
  out_.events.emit(pickupKindName(pickup.kind) + std::string(suffix), run_.scorePayload(std::move(payload)));
}

}  // namespace podem
