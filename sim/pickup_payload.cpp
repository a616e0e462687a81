/*
 * Both events share one builder, and the presence of a pattern id selects the fuller spawn form
 * over the miss form. The fields common to the kinds go in first, then a switch on the kind adds
 * its own. The two public functions differ only in whether they pass that id.
 */
#include "sim/pickup_payload.h"

#include <optional>

namespace podem {
namespace {

// The spawn payload when a pattern id is given, the miss payload otherwise.
JsonValue pickupPayload(const Pickup& pickup, const std::optional<std::string>& patternId, int shieldCharges,
                        const GameConfig& config) {
  const bool spawned = patternId.has_value();
  JsonValue payload = {{pickupIdKey(pickup.kind), pickup.id}};
  if (spawned) payload["patternId"] = *patternId;
  // A pickup with `ends` has no single lane: its spawn lists the lanes of both ends, and its miss
  // names no lane at all.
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
      // The charge count belongs to the craft, not the pickup, so the caller has to pass it in.
      payload["charges"] = shieldCharges;
      payload["maxCharges"] = config.shield.maxCharges;
      break;
    case PickupKind::Slowmo:
      payload["duration"] = config.slowmo.duration;
      // A missed slow motion reports its duration alone; the time scale goes out only with the
      // spawn.
      if (spawned) payload["timeScale"] = config.slowmo.timeScale;
      break;
    case PickupKind::Rush:
      payload["duration"] = config.rush.duration;
      if (spawned) payload["timeScale"] = config.rush.timeScale;
      break;
    case PickupKind::Fire:
      payload["duration"] = config.fire.duration;
      break;
    case PickupKind::Bolt:
      payload["duration"] = config.bolt.duration;
      break;
    // Teleport, drift, warp and resonance add no fields of their own.
    default:
      break;
  }
  return payload;
}

}  // namespace

JsonValue spawnedPayload(const Pickup& pickup, const std::string& patternId, int shieldCharges,
                         const GameConfig& config) {
  return pickupPayload(pickup, patternId, shieldCharges, config);
}

JsonValue missedPayload(const Pickup& pickup, int shieldCharges, const GameConfig& config) {
  return pickupPayload(pickup, std::nullopt, shieldCharges, config);
}

}  // namespace podem
