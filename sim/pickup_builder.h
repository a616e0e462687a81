// The pickup builders: for one kind, the gate, the spawn draw, the lane, the delay and the
// hazard test that turn a finished pattern into a candidate pickup, drawing from that kind's
// own source in a fixed order. The spawn arbiter runs them; the candidate comes back complete,
// with its angle (or its teleport mouths) where the craft will be when its window opens.
#pragma once

#include <optional>

#include "core/game_config.h"
#include "core/lane.h"
#include "patterns/pattern_instance.h"
#include "patterns/seeded_rng.h"
#include "sim/pickup.h"

namespace podem {

// Everything a builder reads, taken when the pattern completes.
struct SpawnContext {
  const PatternInstance* pattern = nullptr;  // the finished pattern, with its hazards
  int progressionScore = 0;                  // already counting the finished pattern
  const LaneList* lanes = nullptr;
  Lane entryLane = Lane::Inner;      // E: the craft's target lane
  Lane reachableLane = Lane::Outer;  // R: where the next tap leads once on E
  Lane nextLane = Lane::Outer;       // N: the lane after E, wrapping
  int missingStars = 0;
  int shieldCharges = 0;
  bool forceRichBonus = false;
  bool forceStarBonus = false;
  double craftAngle = 0;
  double angularSpeed = 0;  // signed
  double now = 0;
  const GameConfig* config = nullptr;  // the forced configuration when a kind is forced
};

// The candidate, or nothing; the draws made stay made either way.
std::optional<Pickup> buildPickup(PickupKind kind, const SpawnContext& context, SeededRng& source);

}  // namespace podem
