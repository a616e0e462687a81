#include "audio/synthesize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "audio/sound_table.h"

namespace podem {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

const Patch& tablePatch(const std::string& name) {
  for (const NamedPatch& entry : soundPatches()) {
    if (entry.name == name) return entry.patch;
  }
  throw std::out_of_range(name);
}

// A square wave with duty factor 2 is +1 throughout, so the samples show the envelope itself.
Patch flat(double attack, double decay, double sustain, double release, double sustainVolume,
           double delay = 0, double volume = 1) {
  return {volume, 0, 220, attack, sustain, release,       5,    2, 0, 0, 0, 0,
          0,      0, 0,   0,      delay,   sustainVolume, decay};
}

double peakIn(const std::vector<double>& samples, double from, double to) {
  double most = 0;
  for (auto i = static_cast<std::size_t>(from * kSynthRate); i < static_cast<std::size_t>(to * kSynthRate);
       ++i) {
    most = std::max(most, std::abs(samples[i]));
  }
  return most;
}

// Upward zero crossings per second between two times.
double frequencyIn(const std::vector<double>& samples, double from, double to) {
  int crossings = 0;
  for (auto i = static_cast<std::size_t>(from * kSynthRate) + 1;
       i < static_cast<std::size_t>(to * kSynthRate); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
  }
  return crossings / (to - from);
}

struct LengthCase {
  const char* name;
  std::size_t samples;  // trunc(A + D + S + Rl + E)
};

TEST(SynthesizeTest, EachPatchLastsItsEnvelopeAndEcho) {
  const LengthCase cases[] = {
      {"warp", 14994},        {"resonance", 25048},   {"zap", 11254},          {"shield", 20462},
      {"reverse", 15214},     {"burn", 6403},         {"death", 17208},        {"saucerBeep", 9878},
      {"saucerCatch", 19845}, {"starCollect", 18522}, {"collapse", 32634},     {"press", 4330},
      {"toll", 33736},        {"fanfare", 34486},     {"fanfareSwell", 46305},
  };
  ASSERT_EQ(std::size(cases), soundPatches().size());
  for (const LengthCase& c : cases) EXPECT_EQ(synthesize(tablePatch(c.name)).size(), c.samples) << c.name;
}

TEST(SynthesizeTest, MissingTrailingValuesTakeTheDefaults) {
  // Defaults: attack 0 (9 samples) and release 0.1 s (4410 samples), nothing else.
  EXPECT_EQ(synthesize({}).size(), 4419U);
  EXPECT_EQ(synthesize({0.5, 0, 220, 0.01}).size(), 441U + 4410U);
  const PatchValues values = PatchValues::from({0.5});
  EXPECT_EQ(values.volume, 0.5);
  EXPECT_EQ(values.randomness, 0.05);
  EXPECT_EQ(values.frequency, 220);
  EXPECT_EQ(values.release, 0.1);
  EXPECT_EQ(values.shapeCurve, 1);
  EXPECT_EQ(values.sustainVolume, 1);
}

struct EnvelopeCase {
  const char* what;
  Patch patch;
  std::size_t index;
  double expected;
};

TEST(SynthesizeTest, EnvelopeRampsHoldsAndReleases) {
  const Patch zeroAttack = flat(0, 0, 0.01, 0.01, 1);
  const Patch shaped = flat(0.001, 0.001, 0.01, 0.01, 0.5);  // A = D = 44.1 samples
  const std::size_t shapedLength = synthesize(shaped).size();
  const EnvelopeCase cases[] = {
      {"attack 0 starts silent", zeroAttack, 0, 0.0},
      {"attack 0 ramps over 9 samples", zeroAttack, 4, 4.0 / 9.0},
      {"last ramp sample", zeroAttack, 8, 8.0 / 9.0},
      {"full level after the ramp", zeroAttack, 9, 1.0},
      {"attack in samples", shaped, 22, 22 / 44.1},
      {"decay toward the sustain level", shaped, 66, 1 - ((66 - 44.1) / 44.1) * 0.5},
      {"sustain level", shaped, 300, 0.5},
      {"release from the sustain level", shaped, shapedLength - 100,
       (static_cast<double>(shapedLength) - static_cast<double>(shapedLength - 100)) / 441.0 * 0.5},
  };
  for (const EnvelopeCase& c : cases) EXPECT_NEAR(synthesize(c.patch)[c.index], c.expected, 1e-12) << c.what;
}

struct ShapeCase {
  double shape;
  double curve;
  std::size_t index;  // the phase is index × τ/8, so the cycle position is index / 8
  double expected;
};

TEST(SynthesizeTest, WaveShapesAtKnownPhases) {
  const double eighth = kTau / 8;
  const ShapeCase cases[] = {
      {0, 1, 17, std::sin(17 * eighth)},
      {0, 2, 17, 0.5},  // sin² at 45°, sign kept
      {0, 2, 23, -0.5},
      {1, 1, 16, 1},
      {1, 1, 18, 0},
      {1, 1, 20, -1},  // the half cycle rounds up
      {1, 2, 17, 0.25},
      {2, 1, 17, 0.75},
      {2, 1, 18, 0.5},
      {2, 1, 23, -0.75},
      {3, 1, 17, 1},  // tan 45°
      {3, 1, 19, -1},
      {4, 1, 17, std::sin(std::pow(17 * eighth, 3))},
      {5, 1, 17, 1},  // square: high for the first half of each cycle
      {5, 1, 21, -1},
      {5, 0.5, 17, 1},  // duty factor 0.5: high for a quarter cycle
      {5, 0.5, 19, -1},
  };
  for (const ShapeCase& c : cases) {
    const Patch patch = {1, 0, kSynthRate / 8, 0, 0.01, 0.01, c.shape, c.curve};
    EXPECT_NEAR(synthesize(patch)[c.index], c.expected, 1e-6)
        << "shape " << c.shape << " curve " << c.curve << " index " << c.index;
  }
}

TEST(SynthesizeTest, ZapHoldsEachValueForTwelveSamplesAfterElevenSilentOnes) {
  const std::vector<double> zap = synthesize(tablePatch("zap"));
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(zap[i], 0.0) << i;
  int changes = 0;
  for (std::size_t i = 12; i < zap.size(); ++i) {
    const bool blockStart = (i - 11) % 12 == 0;
    if (!blockStart) {
      EXPECT_EQ(zap[i], zap[i - 1]) << i;
    }
    if (blockStart && zap[i] != zap[i - 1]) ++changes;
  }
  EXPECT_GT(changes, 800);  // of about 937 blocks: the sound is not stuck on one value
}

TEST(SynthesizeTest, EchoAddsTheSoundOneDelayLaterAndFadesOverTheLastDelay) {
  const double volume = 0.5;
  const std::vector<double> out = synthesize(flat(0, 0, 0.05, 0.01, 1, 0.01, volume));
  const std::size_t echo = 441;
  const std::size_t length = out.size();
  ASSERT_EQ(length, 9 + 2205 + 441 + 441U);
  // Before the first echo the dry signal is halved; then each echo adds half of what sounded a
  // delay earlier, so a steady level climbs 1/2, 3/4, 7/8 … of full.
  EXPECT_DOUBLE_EQ(out[100], volume * 0.5);
  EXPECT_DOUBLE_EQ(out[100 + echo], volume * 0.75);
  EXPECT_DOUBLE_EQ(out[100 + 2 * echo], volume * 0.875);
  // Over the last delay only the echo sounds, scaled down linearly to nothing.
  for (std::size_t i = length - echo; i < length; ++i) {
    const double fade = static_cast<double>(length - i) / static_cast<double>(echo);
    EXPECT_NEAR(out[i], fade * out[i - echo] / 2, 1e-15) << i;
  }
  EXPECT_LT(std::abs(out[length - 1]), 0.01 * volume);
}

struct FilterCase {
  double filter;  // cutoff at twice this value
  double tone;
  double lowest;
  double highest;
};

TEST(SynthesizeTest, FilterPassesAndStopsAroundTwiceItsValue) {
  const FilterCase cases[] = {
      {2000, 250, 0, 0.01},                               // high-pass at 4 kHz: a low tone is stopped
      {2000, 4000, 1.9, 2.1},                             // at the cutoff the quality of 2 shows
      {2000, 16000, 0.95, 1.15},                          // well above it passes
      {-500, 100, 0.97, 1.05},                            // low-pass at 1 kHz: a low tone passes
      {-500, 1000, 1.9, 2.1},    {-500, 10000, 0, 0.02},  // a high tone is stopped
  };
  for (const FilterCase& c : cases) {
    const Patch dry = {1, 0, c.tone, 0.01, 0.5, 0.01};
    const Patch filtered = {1, 0, c.tone, 0.01, 0.5, 0.01, 0, 1, 0, 0,       0,
                            0, 0, 0,      0,    0,   0,    1, 0, 0, c.filter};
    const double gain = peakIn(synthesize(filtered), 0.25, 0.45) / peakIn(synthesize(dry), 0.25, 0.45);
    EXPECT_GE(gain, c.lowest) << c.filter << " Hz filter, " << c.tone << " Hz tone";
    EXPECT_LE(gain, c.highest) << c.filter << " Hz filter, " << c.tone << " Hz tone";
  }
}

struct PitchCase {
  const char* what;
  Patch patch;
  double pitchDraw;
  double from;
  double to;
  double hertz;
};

TEST(SynthesizeTest, PitchJumpsOncePerRepeatAndEachRepeatStartsOneJumpHigher) {
  // 1 kHz, +1 kHz after 0.05 s, repeating every 0.1 s.
  const Patch jumping = {1, 0, 1000, 0, 0.4, 0.01, 0, 1, 0, 0, 1000, 0.05, 0.1};
  const Patch wide = {1, 0.5, 1000, 0, 0.2, 0.01};
  const PitchCase cases[] = {
      {"before the jump", jumping, 0, 0.0, 0.05, 1000},
      {"after the jump", jumping, 0, 0.055, 0.1, 2000},
      {"first repeat restarts at the jumped pitch", jumping, 0, 0.105, 0.15, 2000},
      {"and jumps again", jumping, 0, 0.155, 0.2, 3000},
      {"second repeat", jumping, 0, 0.205, 0.25, 3000},
      {"randomness at the top of its range", wide, 1, 0.0, 0.2, 1500},
      {"randomness at the bottom of its range", wide, -1, 0.0, 0.2, 500},
  };
  for (const PitchCase& c : cases) {
    EXPECT_NEAR(frequencyIn(synthesize(c.patch, c.pitchDraw), c.from, c.to), c.hertz, 50) << c.what;
  }
}

TEST(SynthesizeTest, OutputIsNotClampedAboveFullScale) {
  // Without its echo (which halves the dry sound) the fanfare's 1.1 volume goes past full scale.
  Patch fanfare = tablePatch("fanfare");
  fanfare[16] = 0;
  const std::vector<double> loud = synthesize(fanfare);
  EXPECT_GT(*std::max_element(loud.begin(), loud.end()), 1.05);
  const std::vector<double> flatLoud = synthesize(flat(0, 0, 0.01, 0.01, 1, 0, 1.5));
  EXPECT_DOUBLE_EQ(*std::max_element(flatLoud.begin(), flatLoud.end()), 1.5);
}

TEST(SynthesizeTest, SameValuesGiveTheSameSamples) {
  for (const NamedPatch& entry : soundPatches()) EXPECT_EQ(synthesize(entry.patch), synthesize(entry.patch));
}

}  // namespace
}  // namespace podem
