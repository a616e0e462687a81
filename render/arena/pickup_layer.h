#pragma once
// PickupLayer: places every pickup waiting on the field — fading in during its preview, out after its
// window — and draws its icon there; teleports get both mouths and the curved link between them.
// Drawn by the arena renderer in a fixed kind order.
#include <vector>

#include "render/arena/arena_frame.h"
#include "render/arena/pickup_icons.h"
#include "sim/run_snapshot.h"

namespace podem {

class PickupLayer {
 public:
  static void draw(const ArenaFrame& frame, const RunSnapshot& snapshot);
  // The pickup's alpha at run time t: 0 outside its visible span.
  static double visibility(const Pickup& pickup, const PickupConfig& config, double t);

 private:
  static void drawKind(const ArenaFrame& frame, const RunSnapshot& snapshot,
                       const std::vector<Pickup>& pickups);
  static void drawOne(const ArenaFrame& frame, const RunSnapshot& snapshot, const Pickup& pickup,
                      double alpha);
  static void drawTeleport(const ArenaFrame& frame, const Pickup& pickup, double alpha);
  static void drawLink(const ArenaFrame& frame, const Pickup& pickup, ScreenPoint a, ScreenPoint b,
                       double alpha);
};

}  // namespace podem
