// ReplayTag: what marks a hall row being watched again — a small "REPLAY · ABC · 345" tag at the
// top of the safe frame (with the speed when faster than 1×) and a brief ring pulsing out from the
// craft at each of the player's taps. The screen renderer draws it over the arena while the
// controller plays a replay.
#pragma once

#include <string>

#include "engine/canvas.h"
#include "render/shared/screen_state.h"
#include "sim/run_snapshot.h"

namespace podem {

class ReplayTag {
 public:
  // How long a tap's pulse shows, in seconds of watching.
  static constexpr double kPulseSeconds = 0.3;

  static void draw(Canvas& c, double width, double height, const RunSnapshot& snapshot,
                   const ReplayTagView& tag, const SafeFrame& safe);
  // "REPLAY · ABC · 345", then " · 2×" or " · 4×"; an unsigned row shows "———" for its initials.
  static std::string text(const ReplayTagView& tag);

 private:
  static void drawPulses(Canvas& c, double width, double height, const RunSnapshot& snapshot,
                         const ReplayTagView& tag);
};

}  // namespace podem
