// LoudnessMeter: integrated programme loudness in LUFS, as broadcast loudness meters measure it:
// each channel K-weighted (a high shelf for the head's effect and a low cut), mean squares over
// 400 ms blocks overlapping by 75 %, blocks below −70 LUFS dropped, then blocks more than 10 LU below
// the loudness of the rest dropped. The mastering chain levels every music track with it, and the
// tests check the tracks with it.
#pragma once

#include <vector>

namespace podem::assetgen {

class LoudnessMeter {
 public:
  // Loudness of the channels (front left and right count fully). Silence reads kSilence.
  static double integrated(const std::vector<std::vector<float>>& channels, double rate);

  static constexpr double kSilence = -200.0;
};

}  // namespace podem::assetgen
