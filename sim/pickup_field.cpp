/*
 * Pickups wait in one list per kind until a resolve walk marks them collected or missed and erases
 * them.
 */
#include "sim/pickup_field.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace podem {

void PickupField::place(Pickup pickup) {
  list(pickup.kind).push_back(std::move(pickup));
}

const std::vector<Pickup>& PickupField::of(PickupKind kind) const {
  return lists_[static_cast<std::size_t>(kind)];
}

bool PickupField::anyOut() const {
  return std::any_of(lists_.begin(), lists_.end(), [](const auto& pickups) { return !pickups.empty(); });
}

bool PickupField::resolve(PickupKind kind, const Player& craft, double runTime, const GameConfig& config,
                          const std::function<void(const PickupResolution&)>& resolved) {
  std::vector<Pickup>& pickups = list(kind);
  bool any = false;
  // The callback runs inside this loop, so it must not place a pickup of the same kind: growing
  // the vector would invalidate the iteration.
  for (Pickup& pickup : pickups) {
    if (pickup.collected || pickup.missed) continue;
    std::optional<std::size_t> touched;
    if (windowOpen(pickup, runTime, config)) touched = touchedAt(pickup, craft.lane(), craft.angle(), config);
    if (touched) {
      pickup.collected = true;
    } else if (windowPassed(pickup, runTime, config)) {
      pickup.missed = true;
    } else {
      continue;
    }
    any = true;
    // A miss also reports mouth 0, so `entered` has meaning only when `collected` is true.
    resolved({.pickup = pickup, .collected = pickup.collected, .entered = touched.value_or(0)});
  }
  // Erasing waits until the walk is over, which keeps the loop's references valid.
  std::erase_if(pickups, [](const Pickup& pickup) { return pickup.collected || pickup.missed; });
  return any;
}

}  // namespace podem
