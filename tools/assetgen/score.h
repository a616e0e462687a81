// Score: the notes of one track in beats, as the Composer writes them and the MusicRenderer plays
// them. Voices index the plan's patches.
#pragma once

#include <vector>

namespace podem::assetgen {

struct ScoreNote {
  double beat;      // start
  double beats;     // held
  double pitch;     // MIDI
  double velocity;  // 0 … 1
  int voice;
};

struct Score {
  std::vector<ScoreNote> notes;
  double lengthBeats = 0.0;  // where the music ends (tails ring on past it)
};

}  // namespace podem::assetgen
