// saucerCues: turns the saucer the renderer last drew into the saucer's sounds — a beep at each
// wrap of its lamp ring, a catch when it starts hauling a star — and the tractor bed's hum. Pure:
// the caller keeps the memory between update steps and passes nothing while sound is off or the
// run is not playing, which also clears the memory (so a resume never plays a stale catch).
#pragma once

#include <optional>

#include "sky/saucer.h"

namespace podem {

// What the cues need of the drawn saucer.
struct SaucerSighting {
  double lamps = 0;  // 0 … 1, the lamp chase; wraps to 0 at each turn of the ring
  SaucerPhase phase = SaucerPhase::Arriving;
  double haul = 0;  // 0 … 1, how far the prey star has been pulled in
};

// The saucer seen at the previous update step.
struct SaucerCueMemory {
  double lamps = 0;
  SaucerPhase phase = SaucerPhase::Arriving;
};

struct SaucerCues {
  bool beep = false;
  bool caught = false;
  double hum = 0;  // tractor bed level, 0 … 1
  std::optional<SaucerCueMemory> remember;
};

SaucerCues saucerCues(const std::optional<SaucerSighting>& saucer,
                      const std::optional<SaucerCueMemory>& memory);

}  // namespace podem
