/*
 * Destroys hazards that meet an active power. The sweep and the touch test choose an index and a
 * power; burn, zap and absorb update that power, then hand over to one shared destroy step that
 * erases the hazard from the run's list. Because of that erase, the three paths copy the hazard
 * first and build their events afterwards from the copy, once the points are paid. The run state
 * is held by reference, so changes show at once to whoever else uses it.
 */
#include "sim/hazard_breaker.h"

#include <utility>

namespace podem {
namespace {

// The pickup that started the strike (when remembered), the hazard and the strike's time left.
JsonValue strikePayload(PickupKind kind, const StrikeRuntime& strike, const Hazard& hazard) {
  JsonValue payload = JsonValue::object();
  if (strike.activeId) payload[pickupIdKey(kind)] = *strike.activeId;
  payload["hazardId"] = hazard.id;
  payload["lane"] = laneName(hazard.lane);
  payload["remaining"] = strike.remaining;
  return payload;
}

}  // namespace

HazardBreaker::HazardBreaker(RunProgress& run, const GameConfig& config, RunOutputs outputs)
    : run_(run), config_(config), out_(outputs) {}

void HazardBreaker::boltSweep() {
  if (!run_.powerUps.zapping(config_.bolt)) return;
  // The index moves on only when the hazard stays, because zap erases entry i and the next one
  // slides into its place. With hazards A, B, C and B struck at i = 1, C is tested next, again at
  // i = 1.
  for (std::size_t i = 0; i < run_.hazards.size();) {
    const Hazard& hazard = run_.hazards[i];
    const bool striking = hazard.startTime <= run_.runTime && run_.runTime <= hazard.endTime;
    if (striking && onArc(hazard, run_.player.angle(), config_.player)) {
      zap(i);
    } else {
      ++i;
    }
  }
}

bool HazardBreaker::protect(std::size_t index) {
  // The order decides which power answers the touch: the shield is asked last, so no charge goes
  // while fire or bolt is active.
  if (run_.powerUps.burning()) {
    burn(index);
  } else if (run_.powerUps.zapping(config_.bolt)) {
    zap(index);
  } else if (run_.powerUps.shielded()) {
    absorb(index);
  } else {
    return false;
  }
  return true;
}

void HazardBreaker::burn(std::size_t index) {
  // A copy, not a reference: destroy erases the entry, and the payload below still needs its id
  // and lane.
  const Hazard hazard = run_.hazards[index];
  run_.powerUps.burnWave();
  out_.audio.burnTick();
  destroy(index, "burn", ShakeKind::Burn, config_.fire.burnScore);
  JsonValue payload = strikePayload(PickupKind::Fire, run_.powerUps.fire(), hazard);
  payload["transitionPhase"] = run_.player.transitionPhase();
  out_.events.emit("fire_burned_hazard", run_.scorePayload(std::move(payload)));
}

void HazardBreaker::zap(std::size_t index) {
  const Hazard hazard = run_.hazards[index];
  run_.zappedThisFrame = true;
  run_.powerUps.zapWave();
  // The bolt borrows fire's shatter cause and shake kind; the points and the event are its own.
  destroy(index, "burn", ShakeKind::Burn, config_.bolt.zapScore);
  out_.events.emit("bolt_struck_hazard",
                   run_.scorePayload(strikePayload(PickupKind::Bolt, run_.powerUps.bolt(), hazard)));
}

void HazardBreaker::absorb(std::size_t index) {
  const Hazard hazard = run_.hazards[index];
  run_.powerUps.absorb(config_.shield);
  destroy(index, "absorb", ShakeKind::Absorb, config_.shield.absorbScore);
  // Read after the absorb, so the event reports what is left and a zero leads to shield_depleted
  // below.
  const int charges = run_.powerUps.shield().charges;
  out_.events.emit("shield_absorbed_hazard", run_.scorePayload({{"hazardId", hazard.id},
                                                                {"lane", laneName(hazard.lane)},
                                                                {"remainingCharges", charges},
                                                                {"points", config_.shield.absorbScore},
                                                                {"knockbackAngle", config_.shield.knockbackAngle},
                                                                {"transitionPhase", run_.player.transitionPhase()}}));
  out_.audio.shieldAbsorb();
  if (charges == 0) out_.events.emit("shield_depleted", run_.scorePayload({{"hazardId", hazard.id}}));
}

// Shatters it, plucks its orbit, shakes the screen and pays (the best score rises in memory).
void HazardBreaker::destroy(std::size_t index, const char* cause, ShakeKind shake, int points) {
  // This reference points into the list and dies with the erase, which must therefore stay the
  // last step.
  const Hazard& hazard = run_.hazards[index];
  // An impact on a lane whose pluck is younger than 0.65 s changes nothing, so two quick breaks on
  // one lane show only the first.
  run_.orbitPlucks = addPluck(run_.orbitPlucks,
                              {.lane = hazard.lane,
                               .angle = hazard.angle,
                               .at = run_.runTime,
                               .strength = 1,
                               .kind = PluckKind::Impact},
                              run_.runTime);
  run_.shake = kickShake(run_.shake, shake, config_.shake);
  run_.effects.pushShatter({.id = hazard.id,
                            .lane = hazard.lane,
                            .angle = hazard.angle,
                            .angleWidth = hazard.angleWidth,
                            .cause = cause,
                            .age = 0});
  run_.payPoints(points, "burn", hazard.angle, laneRadius(hazard.lane, config_.player));
  out_.best.raiseTo(run_.score);
  run_.hazards.erase(run_.hazards.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace podem
