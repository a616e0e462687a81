// MusicalKey: a tonic and a seven-note mode, turning scale degrees into MIDI notes and stacking
// thirds into chords. The composer reads every pitch of the music through it, so a key change is a
// change of tonic and nothing else.
#pragma once

#include <array>
#include <vector>

namespace podem::assetgen {

using Mode = std::array<int, 7>;  // semitones of each degree above the tonic

inline constexpr Mode kIonian = {0, 2, 4, 5, 7, 9, 11};
inline constexpr Mode kDorian = {0, 2, 3, 5, 7, 9, 10};
inline constexpr Mode kPhrygian = {0, 1, 3, 5, 7, 8, 10};
inline constexpr Mode kLydian = {0, 2, 4, 6, 7, 9, 11};
inline constexpr Mode kMixolydian = {0, 2, 4, 5, 7, 9, 10};
inline constexpr Mode kAeolian = {0, 2, 3, 5, 7, 8, 10};
inline constexpr Mode kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

struct MusicalKey {
  int tonic;  // MIDI note of degree 0
  Mode mode;

  // MIDI note of a scale degree; degrees beyond 0 … 6 continue into the next octaves.
  int note(int degree) const;
  // The chord on `degree`: `size` notes stacked in thirds (3 triad, 4 seventh, 5 ninth).
  std::vector<int> chord(int degree, int size) const;
};

double midiToHz(double midi);
// `note` moved by octaves into [low, low + 12).
int intoRange(int note, int low);

// Places the upper notes of a chord (`tones`, any octave) near `centre`, choosing the inversion that
// moves least from `previous` (the last voicing, or empty).
std::vector<int> voiceLead(const std::vector<int>& tones, const std::vector<int>& previous, int centre);

}  // namespace podem::assetgen
