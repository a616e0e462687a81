// VoicePatch: the sound of one instrument of a track — what kind of voice it is (subtractive synth,
// plucked string, FM bell, organ or one of the drums), its tone settings and how it sits in the mix.
// renderNote turns one note of it into mono samples; the music renderer places them in the mix.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/assetgen/envelope.h"
#include "tools/assetgen/oscillator.h"

namespace podem::assetgen {

enum class VoiceKind {
  Synth,
  Pluck,
  Bell,
  Organ,
  Kick,
  Snare,
  Clap,
  Hat,
  Tom,
  Shaker,
  Crash,
  Click,
  ChipNoise
};

struct VoicePatch {
  VoiceKind kind = VoiceKind::Synth;

  // Mix.
  double gain = 1.0;
  double pan = 0.0;     // −1 left … 1 right
  double width = 0.0;   // > 0: notes spread ± width about the pan
  double reverb = 0.2;  // send level
  double echo = 0.0;    // send level
  double duck = 0.0;    // how far the kick pushes this voice down (0 … 1)

  // Synth: oscillators, filter and envelopes.
  Waveform wave = Waveform::Saw;
  int unison = 1;
  double detune = 0.0;  // cents across the unison stack
  Waveform subWave = Waveform::Sine;
  double subLevel = 0.0;     // second oscillator level
  double subInterval = -12;  // its pitch in semitones from the note
  double pulseWidth = 0.5;
  double pulseSweep = 0.0;  // slow pulse-width movement (0 … 0.4)
  double cutoff = 20000.0;
  double resonance = 0.7;
  double filterAmount = 0.0;  // octaves the filter envelope opens
  double keyTrack = 0.0;      // 1: the cutoff follows the pitch fully
  Envelope amp{0.005, 0.3, 0.8, 0.2};
  Envelope filter{0.005, 0.3, 0.0, 0.2};
  double vibrato = 0.0;  // semitones
  double vibratoRate = 5.0;
  double vibratoDelay = 0.25;
  double pitchDrop = 0.0;  // semitones above the note at the start, falling away
  double dropTime = 0.03;
  double drive = 0.0;  // soft saturation

  // Pluck, bell, organ and drums.
  double ratio = 2.0;  // bell: modulator / carrier
  double index = 1.5;  // bell: modulation depth
  double decay = 0.5;  // seconds: bell, pluck and drum body
  double brightness = 0.5;
  std::array<double, 6> drawbars = {0.4, 1.0, 0.6, 0.3, 0.2, 0.1};  // organ: ½, 1, 2, 3, 4, 6 × pitch
  double tone = 1.0;                                                // drum tuning factor
};

// One note: `pitch` (MIDI, may be fractional; drums read it as tuning where it matters), `velocity`
// (0 … 1) held `gate` seconds. The result includes the release; `seed` varies phases and noise.
std::vector<float> renderNote(const VoicePatch& patch, double pitch, double velocity, double gate,
                              std::uint64_t seed, double rate);

// How long a note of this patch held `gate` seconds sounds.
double noteLength(const VoicePatch& patch, double gate);

}  // namespace podem::assetgen
