/*
 * Seeds one stream per pickup kind up front, then answers each request with the forced kind's
 * result or a weighted pick among the kinds that could be built.
 */
#include "sim/spawn_arbiter.h"

#include <utility>

namespace podem {

SpawnArbiter::SpawnArbiter(const std::string& runSeed, const std::string& salt,
                           std::optional<PickupKind> forcedKind)
    : forcedKind_(forcedKind), arbiter_(derivedSeed(runSeed, salt, "spawn-arbiter")) {
  sources_.reserve(kPickupKindOrder.size());
  for (std::size_t i = 0; i < kPickupKindOrder.size(); ++i) {
    // Streams go in by ascending enum value, so sources_[kind] is the one seeded with that kind's
    // name.
    sources_.emplace_back(derivedSeed(runSeed, salt, pickupKindName(static_cast<PickupKind>(i))));
  }
}

std::optional<Pickup> SpawnArbiter::spawn(const SpawnContext& context) {
  if (forcedKind_) {
    return buildPickup(*forcedKind_, context, sources_[static_cast<std::size_t>(*forcedKind_)]);
  }
  std::vector<std::pair<double, Pickup>> candidates;
  for (PickupKind kind : kPickupKindOrder) {
    auto pickup = buildPickup(kind, context, sources_[static_cast<std::size_t>(kind)]);
    if (pickup) candidates.emplace_back(pickupConfig(kind, *context.config).spawnChance, std::move(*pickup));
  }
  // Returning before nextFloat leaves the arbiter's stream where it was when there is nothing to
  // choose.
  if (candidates.empty()) return std::nullopt;
  return chooseWeighted(candidates, arbiter_.nextFloat());
}

}  // namespace podem
