// MusicRenderer: plays a Score with its plan's instruments into a stereo mix. Each note is rendered
// on its own (so the result does not depend on order or threads), placed with swing and its voice's
// pan, ducked under the kick where the voice asks for it, and sent to the room and the echo. A looping
// track is rendered as one turn of a cycle: tails that run past the end come round into the start,
// and the room and echo hear one turn before the one kept, so the start carries the end's echoes.
#pragma once

#include <vector>

#include "tools/assetgen/score.h"
#include "tools/assetgen/song_plan.h"

namespace podem::assetgen {

using StereoBuffer = std::vector<std::vector<float>>;  // two channels of equal length

class MusicRenderer {
 public:
  static constexpr double kRate = 44100.0;
  static constexpr double kTailSeconds = 4.0;  // after the last beat of a track that ends

  // Stereo mix, before mastering: score length plus tail, or exactly one turn for a loop.
  static StereoBuffer render(const SongPlan& plan, const Score& score);
  // Seconds from the start at which a beat sounds, swing included.
  static double secondsAt(const SongPlan& plan, double beat);
};

}  // namespace podem::assetgen
