/*
 * Compares the current sighting with the remembered one to find changes that should sound once,
 * and hands back the memory for the next call.
 */
#include "audio/saucer_cues.h"

#include <algorithm>

namespace podem {

SaucerCues saucerCues(const std::optional<SaucerSighting>& saucer,
                      const std::optional<SaucerCueMemory>& memory) {
  if (!saucer) return {};
  SaucerCues cues;
  // A falling lamp value means the ring wrapped, as in 0.95 to 0.05. Without a memory there is
  // nothing to compare, so no beep.
  cues.beep = memory && saucer->lamps < memory->lamps;
  cues.caught = memory && memory->phase != SaucerPhase::Hauling && saucer->phase == SaucerPhase::Hauling;
  cues.hum = std::clamp(saucer->haul, 0.0, 1.0);
  cues.remember = SaucerCueMemory{saucer->lamps, saucer->phase};
  return cues;
}

}  // namespace podem
