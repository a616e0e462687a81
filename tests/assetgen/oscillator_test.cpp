#include "tools/assetgen/oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/spectrum.h"

namespace podem::assetgen {
namespace {

constexpr double kRate = 44100.0;
constexpr std::size_t kBlock = 8192;

// The strongest component below `ceiling` Hz that is not a harmonic of `frequency`, relative to the
// fundamental, in dB.
double worstAlias(Waveform wave, double frequency, double ceiling) {
  Oscillator oscillator(wave);
  std::vector<double> block(kBlock);
  for (double& s : block) s = oscillator.next(frequency / kRate);
  const std::vector<double> bins = Spectrum::magnitudes(block);
  const double binWidth = kRate / kBlock;
  const double fundamental = bins[static_cast<std::size_t>(std::lround(frequency / binWidth))];
  double worst = 0.0;
  for (std::size_t k = 4; k < bins.size() && static_cast<double>(k) * binWidth < ceiling; ++k) {
    const double hz = static_cast<double>(k) * binWidth;
    const double harmonic = std::round(hz / frequency) * frequency;
    if (std::abs(hz - harmonic) > 4.0 * binWidth) worst = std::max(worst, bins[k]);
  }
  return 20.0 * std::log10(worst / fundamental);
}

TEST(OscillatorTest, BrightWavesHighUpFoldBackOnlyFaintly) {
  // A naive saw at 2.5 kHz folds harmonics back into the audible band at about −25 dB (the 17th
  // lands at 1.8 kHz with 1/17 of the fundamental); the band-limited steps keep them far lower.
  for (const Waveform wave : {Waveform::Saw, Waveform::Square}) {
    EXPECT_LT(worstAlias(wave, 2489.0, 12000.0), -40.0) << static_cast<int>(wave);
  }
}

TEST(OscillatorTest, WavesSwingFullScaleWithoutOffset) {
  for (const Waveform wave :
       {Waveform::Sine, Waveform::Triangle, Waveform::Saw, Waveform::Square, Waveform::Pulse}) {
    Oscillator oscillator(wave, 0.0, 0.2);
    double sum = 0.0, peak = 0.0;
    const int n = 44100;
    for (int i = 0; i < n; ++i) {
      const double s = oscillator.next(100.0 / kRate);
      sum += s;
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_NEAR(sum / n, 0.0, 0.01) << static_cast<int>(wave);
    EXPECT_NEAR(peak, wave == Waveform::Pulse ? 1.6 : 1.0, 0.05) << static_cast<int>(wave);
  }
}

}  // namespace
}  // namespace podem::assetgen
