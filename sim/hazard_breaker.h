// HazardBreaker: what the craft's powers do to a hazard — fire burns one that touches the craft,
// the bolt zaps every striking hazard on the ray through the craft (and one that touches it), a
// shield charge absorbs a touch. Each destroyed hazard shatters, plucks its orbit, shakes the
// screen and pays points, with its event and sound. The run session makes one for each step's
// bolt sweep and collision test.
#pragma once

#include <cstddef>

#include "core/game_config.h"
#include "sim/run_outputs.h"
#include "sim/run_progress.h"
#include "sim/shake.h"

namespace podem {

class HazardBreaker {
 public:
  HazardBreaker(RunProgress& run, const GameConfig& config, RunOutputs outputs);

  // While the bolt is active, zaps every striking hazard at the craft's angle, on any lane.
  void boltSweep();
  // The hazard at `index` touches the craft: fire burns it, else the bolt zaps it, else a shield
  // charge absorbs it. False when nothing protects the craft.
  bool protect(std::size_t index);

 private:
  void burn(std::size_t index);
  void zap(std::size_t index);
  void absorb(std::size_t index);
  void destroy(std::size_t index, const char* cause, ShakeKind shake, int points);

  RunProgress& run_;
  const GameConfig& config_;
  RunOutputs out_;
};

}  // namespace podem
