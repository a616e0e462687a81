// SpawnArbiter: decides which pickup, if any, follows a finished pattern. It owns the eleven
// kinds' random sources and its own; every builder draws on every call (so one kind's luck
// never shifts another's), and of the candidates one is kept by a weighted draw. A forced kind
// runs alone and the arbiter's own source is left untouched. The run session holds one per
// run and calls it when a pattern completes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "patterns/seeded_rng.h"
#include "sim/pickup.h"
#include "sim/pickup_builder.h"

namespace podem {

class SpawnArbiter {
 public:
  SpawnArbiter(const std::string& runSeed, const std::string& salt, std::optional<PickupKind> forcedKind);

  // The pickup to place, or nothing (the next pattern then follows at once).
  std::optional<Pickup> spawn(const SpawnContext& context);

 private:
  std::optional<PickupKind> forcedKind_;
  std::vector<SeededRng> sources_;  // by PickupKind
  SeededRng arbiter_;
};

}  // namespace podem
