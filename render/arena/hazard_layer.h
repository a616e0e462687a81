#pragma once
// HazardLayer: hazard arcs drawn as clouds of keyed shards that gather from a scattered telegraph into
// a solid arc, and the shatters that fly apart when fire, a bolt or a shield destroys one. Drawn by
// the arena renderer (and the guide cards) through the frame's glow-band context.
#include <string>
#include <vector>

#include "core/hazard.h"
#include "render/arena/arena_frame.h"
#include "render/arena/hazard_look.h"
#include "sim/effects_store.h"

namespace podem {

class HazardLayer {
 public:
  static void drawHazards(const ArenaFrame& frame, const std::vector<Hazard>& hazards);
  static void drawShatters(const ArenaFrame& frame, const std::vector<ShatterBurst>& shatters);

 private:
  static void drawHazard(const ArenaFrame& frame, const Hazard& hazard, const HazardLook& look);
  static void drawShards(const ArenaFrame& frame, const Hazard& hazard, const HazardLook& look, double radius,
                         const std::string& colour, const std::string& core);
  static void drawCoreShards(const ArenaFrame& frame, const Hazard& hazard, const HazardLook& look,
                             double radius, const std::string& core);
  static void drawShatter(const ArenaFrame& frame, const ShatterBurst& shatter);
  // The two strokes of one shard: a wide glowing outer arc and a thin bright inner arc.
  static void strokeShard(Canvas& c, const ArenaFrame& frame, double radius, double angle, double length,
                          double width, double alpha, double blur, const std::string& colour,
                          const std::string& core);
};

}  // namespace podem
