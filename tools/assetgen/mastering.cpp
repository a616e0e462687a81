/*
 * Brings a stereo mix to a target loudness under a peak ceiling. The low cut and, for tracks that
 * do not loop, the fades are applied once; the level loop then works on copies, measuring after
 * limiting and correcting the gain for the next pass.
 */
#include "tools/assetgen/mastering.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/biquad.h"
#include "tools/assetgen/loudness_meter.h"
#include "tools/assetgen/peak_limiter.h"

namespace podem::assetgen {
namespace {

constexpr int kLevelPasses = 2;

// Low cut at 28 Hz; a loop is filtered twice round so its start has settled like its end.
void lowCut(std::vector<float>& channel, bool loop) {
  Biquad cut = Biquad::highPass(28.0, 0.707, MusicRenderer::kRate);
  if (loop) {
    for (const float s : channel) cut.process(s);
  }
  for (float& s : channel) s = static_cast<float>(cut.process(s));
}

void fades(StereoBuffer& mix, const MasterSettings& settings) {
  const std::size_t n = mix.front().size();
  const auto in = static_cast<std::size_t>(0.01 * MusicRenderer::kRate);
  // A negative fadeOutFrom fades the last second, or the whole track if it is shorter.
  const auto outFrom = settings.fadeOutFrom >= 0.0
                           ? static_cast<std::size_t>(settings.fadeOutFrom * MusicRenderer::kRate)
                           : n - std::min(n, static_cast<std::size_t>(1.0 * MusicRenderer::kRate));
  for (auto& channel : mix) {
    for (std::size_t i = 0; i < n; ++i) {
      double gain = 1.0;
      if (i < in) gain = static_cast<double>(i) / static_cast<double>(in);
      // Reaches exactly zero on the last sample.
      if (i >= outFrom) gain *= static_cast<double>(n - 1 - i) / static_cast<double>(n - outFrom);
      channel[i] = static_cast<float>(channel[i] * gain);
    }
  }
}

}  // namespace

double Mastering::apply(StereoBuffer& mix, const MasterSettings& settings) {
  for (auto& channel : mix) lowCut(channel, settings.loop);
  if (!settings.loop) fades(mix, settings);
  const PeakLimiter limiter{settings.ceiling};
  double gain =
      std::pow(10.0, (settings.loudness - LoudnessMeter::integrated(mix, MusicRenderer::kRate)) / 20.0);
  StereoBuffer levelled;
  double measured = 0.0;
  for (int pass = 0; pass < kLevelPasses; ++pass) {
    // Each pass starts from the unlimited mix, so limiting does not pile up.
    levelled = mix;
    for (auto& channel : levelled) {
      for (float& s : channel) s = static_cast<float>(s * gain);
    }
    limiter.process(levelled, MusicRenderer::kRate, settings.loop);
    measured = LoudnessMeter::integrated(levelled, MusicRenderer::kRate);
    // Limiting can lower the loudness: a result of −19 against a target of −18 raises the gain by
    // 1 dB, about 1.122 times, for the next pass.
    gain *= std::pow(10.0, (settings.loudness - measured) / 20.0);
  }
  mix = std::move(levelled);
  return measured;
}

}  // namespace podem::assetgen
