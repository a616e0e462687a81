// The payloads of the "_spawned" and "_missed" events, for every pickup kind: the pickup's id
// under its kind's key, where and when it sits, and the kind's own fields. The run session adds
// the score fields and emits them.
#pragma once

#include <string>

#include "core/game_config.h"
#include "core/telemetry_event.h"
#include "sim/pickup.h"

namespace podem {

JsonValue spawnedPayload(const Pickup& pickup, const std::string& patternId, int shieldCharges,
                         const GameConfig& config);
JsonValue missedPayload(const Pickup& pickup, int shieldCharges, const GameConfig& config);

}  // namespace podem
