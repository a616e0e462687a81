/*
 * Computes gated loudness from sample lists. Each channel runs through freshly made weighting
 * filters, and its squared output is collected in steps of a quarter block, summed over the
 * channels; four neighbouring steps then form one block, so overlapping blocks need no second
 * filtering. Two gating passes follow over the same block powers, the second with a threshold
 * taken from the first one's mean.
 */
#include "tools/assetgen/loudness_meter.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/biquad.h"

namespace podem::assetgen {
namespace {

constexpr double kBlockSeconds = 0.4;
constexpr int kStepsPerBlock = 4;  // 75 % overlap
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
constexpr double kOffset = -0.691;

// The weighting's high shelf (+4 dB above about 1.7 kHz), derived for any sample rate from its
// analogue prototype.
Biquad shelf(double rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  // The tangent pre-warps the corner so that the bilinear transform puts it at f0 for the given
  // rate.
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return Biquad::fromCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                                  (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                                  (1.0 - k / q + k * k) / a0);
}

// The weighting's low cut (second order at about 38 Hz).
Biquad lowCut(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return Biquad::fromCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

// Sum over channels of the K-weighted energy in each step of a quarter block.
std::vector<double> stepEnergies(const std::vector<std::vector<float>>& channels, std::size_t step,
                                 double rate) {
  const std::size_t frames = channels.front().size();
  // A tail too short for a whole step is left out. No channel may be shorter than the first.
  std::vector<double> energies(frames / step, 0.0);
  for (const auto& channel : channels) {
    Biquad high = shelf(rate);
    Biquad low = lowCut(rate);
    for (std::size_t i = 0; i < energies.size() * step; ++i) {
      const double y = low.process(high.process(channel[i]));
      energies[i / step] += y * y;
    }
  }
  return energies;
}

double loudnessOf(double meanSquare) {
  // A mean square of 0.01 reads −20.691; zero has no logarithm and takes kSilence.
  return meanSquare > 0.0 ? kOffset + 10.0 * std::log10(meanSquare) : LoudnessMeter::kSilence;
}

// Mean of the block powers at or above `gate` LUFS, with their count.
std::pair<double, std::size_t> gatedMean(const std::vector<double>& blocks, double gate) {
  double sum = 0.0;
  std::size_t count = 0;
  for (const double power : blocks) {
    // The comparison is strict, so a block exactly at the gate is dropped.
    if (loudnessOf(power) > gate) {
      sum += power;
      ++count;
    }
  }
  return {count > 0 ? sum / static_cast<double>(count) : 0.0, count};
}

}  // namespace

double LoudnessMeter::integrated(const std::vector<std::vector<float>>& channels, double rate) {
  if (channels.empty()) return kSilence;
  // A tenth of a second: 4410 samples at 44100 Hz.
  const auto step = static_cast<std::size_t>(std::lround(kBlockSeconds * rate / kStepsPerBlock));
  const std::vector<double> energies = stepEnergies(channels, step, rate);
  std::vector<double> blocks;
  // Blocks advance by one step; a sound with fewer than four steps yields none and reads as
  // silence.
  for (std::size_t first = 0; first + kStepsPerBlock <= energies.size(); ++first) {
    double sum = 0.0;
    for (int s = 0; s < kStepsPerBlock; ++s) sum += energies[first + static_cast<std::size_t>(s)];
    blocks.push_back(sum / static_cast<double>(step * kStepsPerBlock));
  }
  const auto [absoluteMean, loudBlocks] = gatedMean(blocks, kAbsoluteGate);
  if (loudBlocks == 0) return kSilence;
  // If the blocks that passed the first gate average −20, this gate is −30. The averages are of
  // powers, not of decibels.
  const auto [relativeMean, kept] = gatedMean(blocks, loudnessOf(absoluteMean) + kRelativeGate);
  return kept > 0 ? loudnessOf(relativeMean) : kSilence;
}

}  // namespace podem::assetgen
