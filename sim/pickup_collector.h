// PickupCollector: what collecting each kind of pickup does to the run — a bonus pays (a star
// bonus also restores a star), a shield adds a charge, a timed power-up starts, an arena changer
// toggles its lane or flips the direction, a teleport throws the craft to its other mouth — with
// the events and sounds of each. The run session makes one for each step's pickup walk.
#pragma once

#include "core/game_config.h"
#include "sim/pickup.h"
#include "sim/pickup_field.h"
#include "sim/run_outputs.h"
#include "sim/run_progress.h"

namespace podem {

class PickupCollector {
 public:
  PickupCollector(RunProgress& run, const GameConfig& config, RunOutputs outputs);

  void collect(const PickupResolution& collected);

 private:
  void collectBonus(const Pickup& bonus);
  void restoreStar(const Pickup& bonus);
  void collectShield(const Pickup& shield);
  void collectTimedPowerUp(const Pickup& pickup);
  void collectArenaChanger(const Pickup& pickup);
  void flipDirection();
  void teleport(const Pickup& teleport, std::size_t entered);
  void payPoints(int points, const char* popupKind, double angle, Lane lane);
  void emit(const Pickup& pickup, const char* suffix, JsonValue payload);

  RunProgress& run_;
  const GameConfig& config_;
  RunOutputs out_;
};

}  // namespace podem
