// Mastering: the finishing chain every music track goes through — a low cut that removes DC and
// rumble, the ending's fade, then level: a gain that brings the integrated loudness to the target,
// followed by the peak limiter, repeated until the limited result measures on target.
#pragma once

#include "tools/assetgen/music_renderer.h"

namespace podem::assetgen {

struct MasterSettings {
  double loudness = -18.0;    // LUFS
  double ceiling = 0.79;      // linear sample peak (≈ −2 dBFS, room for the encoder's overshoot)
  bool loop = false;          // the signal is one turn of a loop
  double fadeOutFrom = -1.0;  // seconds; a linear fade to silence from here to the end (< 0: none)
};

class Mastering {
 public:
  // Masters `mix` in place and returns its measured loudness.
  static double apply(StereoBuffer& mix, const MasterSettings& settings);
};

}  // namespace podem::assetgen
