// SongPlan: everything that makes one music track itself — tempo, metre, swing, key, chord
// progressions, the form of sections with the layers each plays, the instruments, and the
// patterns of drums, bass, chords, arpeggio, melody and counter-line. The track catalogue writes one
// plan per track; the Composer turns a plan into notes and the MusicRenderer into sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/musical_key.h"
#include "tools/assetgen/reverb.h"
#include "tools/assetgen/voice_patch.h"

namespace podem::assetgen {

// What plays in a section (bits).
enum Layer : unsigned {
  kDrums = 1U << 0,       // the full groove
  kDrumsLight = 1U << 1,  // the light groove
  kBass = 1U << 2,
  kChords = 1U << 3,
  kArp = 1U << 4,
  kLead = 1U << 5,
  kCounter = 1U << 6,
  kFill = 1U << 7,     // a drum fill in the last bar
  kCountIn = 1U << 8,  // sticks counting the beats
  kCrash = 1U << 9,    // a cymbal on the first beat
};

struct ChordStep {
  int degree;    // scale degree of the root
  double beats;  // how long it lasts
};

struct SectionPlan {
  std::string name;
  int bars;
  int progression;  // index into SongPlan::progressions
  unsigned layers;
  int melody = 0;     // which theme the lead plays (themes are made once and come back)
  int transpose = 0;  // semitones, for key changes
};

// One drum lane: step patterns for the full and the light groove ('X' accent, 'x' hit, 'g' ghost,
// '.' rest), a bar or more long at SongPlan::stepsPerBeat steps per beat; pitched lanes use `pitch`.
struct DrumLane {
  int voice;
  std::string full;
  std::string light;
  int pitch = 36;
};

// Bass steps per bar: 'R' root, 'O' octave above, 'F' fifth, 'T' third, 'A' a step leading into
// the next chord, '-' hold, '.' rest.
struct BassPlan {
  int voice = -1;
  std::string pattern;
  int low = 33;  // lowest root
};

enum class ArpShape { Up, Down, UpDown, Skip, Random };

struct ChordPlan {
  int voice = -1;
  int size = 4;        // notes stacked in thirds; 4 and 5 drop the root (the bass has it)
  std::string rhythm;  // empty: held for the whole chord; else steps per bar like the bass ('x', '-', '.')
  int centre = 62;
};

struct ArpPlan {
  int voice = -1;
  ArpShape shape = ArpShape::Up;
  int stepsPerBeat = 4;
  int span = 6;  // notes climbed through the chord across octaves
  double gate = 0.5;
  int low = 60;
};

struct LeadPlan {
  int voice = -1;
  int low = 67;
  int high = 84;
  double density = 0.6;  // share of steps that start a note
  int grid = 2;          // rhythm steps per beat
  int motifBars = 2;
  double legato = 0.9;
};

struct CounterPlan {
  int voice = -1;
  int low = 76;
  int notesPerBar = 2;
};

enum class Ending { FinalChord, FadeOut, Loop };

struct SongPlan {
  std::string title;
  std::string file;
  double bpm = 120.0;
  int beatsPerBar = 4;
  int stepsPerBeat = 4;
  double swing = 0.0;  // share of a step the off-steps are late
  MusicalKey key{57, kAeolian};
  std::vector<std::vector<ChordStep>> progressions;
  std::vector<SectionPlan> sections;
  std::vector<VoicePatch> voices;
  std::vector<DrumLane> drums;
  int fillVoice = -1;
  int crashVoice = -1;
  int clickVoice = -1;
  BassPlan bass;
  ChordPlan chords;
  ArpPlan arp;
  LeadPlan lead;
  CounterPlan counter;
  Ending ending = Ending::FinalChord;
  double endingBeats = 8.0;     // final chord held, or the span of the fade
  double loudnessOffset = 0.0;  // dB from the common level
  Reverb::Settings room;
  double echoBeats = 0.75;
  double echoFeedback = 0.35;
  std::uint64_t seed = 1;

  double secondsPerBeat() const { return 60.0 / bpm; }
};

}  // namespace podem::assetgen
