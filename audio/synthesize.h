// synthesize: the patch synthesiser behind every synthesised effect. A patch is a list of up to 21
// numbers (volume, pitch, envelope, wave shape, slides, jumps, repeat, noise, wobble, sample-and-hold,
// echo, tremolo, filter); synthesize turns it into mono samples at 44,100 Hz, all in double precision.
// Sound calls it for each patch of the sound table; the samples are not clamped.
#pragma once

#include <cstddef>
#include <vector>

namespace podem {

// Up to 21 values in the order of PatchValues; missing trailing values take their defaults.
using Patch = std::vector<double>;

inline constexpr double kSynthRate = 44100.0;
inline constexpr std::size_t kPatchSize = 21;
// Position of the randomness value in a patch (Sound moves it to play time).
inline constexpr std::size_t kPatchRandomness = 1;

struct PatchValues {
  double volume = 1;
  double randomness = 0.05;
  double frequency = 220;
  double attack = 0;
  double sustain = 0;
  double release = 0.1;
  double shape = 0;  // 0 sine, 1 triangle, 2 saw, 3 clipped tangent, 4 sine of the cubed phase, 5 square
  double shapeCurve = 1;
  double slide = 0;
  double deltaSlide = 0;
  double pitchJump = 0;
  double pitchJumpTime = 0;
  double repeatTime = 0;
  double noise = 0;
  double modulation = 0;
  double bitCrush = 0;
  double delay = 0;
  double sustainVolume = 1;
  double decay = 0;
  double tremolo = 0;
  double filter = 0;  // > 0 high-pass, < 0 low-pass, cutoff at twice this value

  // Reads a patch; values beyond the 21st are ignored.
  static PatchValues from(const Patch& patch);
};

// The patch's samples. `pitchDraw` (-1 … 1) picks the start-pitch deviation within the patch's
// randomness; Sound always synthesises with randomness 0, so the draw does not matter there.
std::vector<double> synthesize(const Patch& patch, double pitchDraw = 0);

}  // namespace podem
