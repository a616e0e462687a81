// PickupField: the pickups out on the arena, one list per kind, and the collection and miss
// walk over one kind's list. Part of a run's state (RunProgress): the run session places what
// the spawn arbiter offers, walks the kinds in its fixed order each playing step, hands what
// was collected to the pickup collector, and copies the lists into its snapshot.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/game_config.h"
#include "sim/pickup.h"
#include "sim/player.h"

namespace podem {

// A pickup that has left the field: collected (teleports: entered through mouth `entered`) or
// missed.
struct PickupResolution {
  Pickup pickup;
  bool collected = false;
  std::size_t entered = 0;
};

class PickupField {
 public:
  // The walk order of one step; the session resumes play between the two groups.
  static constexpr std::array<PickupKind, 2> kFirstChecks = {PickupKind::Shield, PickupKind::Reverse};
  static constexpr std::array<PickupKind, 9> kLaterChecks = {
      PickupKind::Bonus,    PickupKind::Slowmo, PickupKind::Rush, PickupKind::Fire,     PickupKind::Bolt,
      PickupKind::Teleport, PickupKind::Drift,  PickupKind::Warp, PickupKind::Resonance};

  void place(Pickup pickup);
  const std::vector<Pickup>& of(PickupKind kind) const;
  bool anyOut() const;

  // Walks the kind's pickups in order: one the craft is on within its window is collected,
  // one whose window has passed is missed; each is handed to `resolved` at once (the craft may
  // have moved before the next is tested) and then leaves the field. True if any left.
  bool resolve(PickupKind kind, const Player& craft, double runTime, const GameConfig& config,
               const std::function<void(const PickupResolution&)>& resolved);

 private:
  std::vector<Pickup>& list(PickupKind kind) { return lists_[static_cast<std::size_t>(kind)]; }

  std::array<std::vector<Pickup>, kPickupKindOrder.size()> lists_;  // by PickupKind
};

}  // namespace podem
