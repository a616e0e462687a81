#include "tools/assetgen/loudness_meter.h"

#include <gtest/gtest.h>

#include "tests/assetgen/assetgen_test_support.h"

namespace podem::assetgen {
namespace {

using testing::dbToLinear;
using testing::tone;

struct ToneCase {
  const char* name;
  double frequency;
  double peakDb;  // per channel
  int channels;
  double lufs;
};

TEST(LoudnessMeterTest, ReadsSteadyTonesAtTheirReferenceLoudness) {
  // The standard's reference: a 997 Hz sine at −23 dBFS peak in both channels reads −23 LUFS; one
  // channel alone reads 3 dB less.
  const ToneCase cases[] = {
      {"reference stereo tone", 997.0, -23.0, 2, -23.0},
      {"louder stereo tone", 997.0, -10.0, 2, -10.0},
      {"mono tone", 997.0, -20.0, 1, -23.01},
  };
  for (const ToneCase& c : cases) {
    const std::vector<std::vector<float>> channels(static_cast<std::size_t>(c.channels),
                                                   tone(c.frequency, dbToLinear(c.peakDb), 10.0));
    EXPECT_NEAR(LoudnessMeter::integrated(channels, 44100.0), c.lufs, 0.15) << c.name;
  }
}

TEST(LoudnessMeterTest, WeightsHighTonesUpAndLowTonesDown) {
  // The weighting's shelf adds about 4 dB high up; its low cut takes about 1.5 dB at 40 Hz.
  const auto reading = [](double frequency) {
    return LoudnessMeter::integrated({tone(frequency, 0.1, 10.0), tone(frequency, 0.1, 10.0)}, 44100.0);
  };
  const double reference = reading(997.0);
  EXPECT_GT(reading(8000.0) - reference, 3.0);
  EXPECT_LT(reading(8000.0) - reference, 4.5);
  EXPECT_LT(reading(40.0) - reference, -0.8);
}

TEST(LoudnessMeterTest, QuietPassagesBelowTheRelativeGateAreLeftOut) {
  // Half the programme at −23 LUFS, half 40 dB quieter: above the absolute gate but more than 10 LU
  // under the rest, so it does not pull the reading down.
  std::vector<float> loud = tone(997.0, dbToLinear(-23.0), 10.0);
  const std::vector<float> quiet = tone(997.0, dbToLinear(-63.0), 10.0);
  loud.insert(loud.end(), quiet.begin(), quiet.end());
  EXPECT_NEAR(LoudnessMeter::integrated({loud, loud}, 44100.0), -23.0, 0.15);
}

TEST(LoudnessMeterTest, PassagesWithinTheGateAreAveraged) {
  // −23 and −26 LUFS halves: both pass the gates and the energies average to about −24.2.
  std::vector<float> signal = tone(997.0, dbToLinear(-23.0), 10.0);
  const std::vector<float> softer = tone(997.0, dbToLinear(-26.0), 10.0);
  signal.insert(signal.end(), softer.begin(), softer.end());
  EXPECT_NEAR(LoudnessMeter::integrated({signal, signal}, 44100.0), -24.24, 0.15);
}

TEST(LoudnessMeterTest, SilenceAndTooShortSignalsReadAsSilence) {
  EXPECT_EQ(LoudnessMeter::integrated({std::vector<float>(441000, 0.0F)}, 44100.0), LoudnessMeter::kSilence);
  EXPECT_EQ(LoudnessMeter::integrated({tone(997.0, 0.5, 0.2)}, 44100.0), LoudnessMeter::kSilence);
  EXPECT_EQ(LoudnessMeter::integrated({}, 44100.0), LoudnessMeter::kSilence);
}

}  // namespace
}  // namespace podem::assetgen
