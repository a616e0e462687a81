/*
 * Shapes mono buffers at one fixed rate, in place except for joinLoop(), which returns a new one.
 * Filtering and mixing can change the peak, so a peak set by normalisePeak() holds only if they
 * come before it.
 */
#include "tools/assetgen/sample_shaping.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/assetgen/biquad.h"

namespace podem::assetgen {

std::size_t samplesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double sweep(double t, double span, double from, double to) {
  const double p = std::clamp(t / span, 0.0, 1.0);
  // Equal times give equal ratios: 200 to 800 passes 400 halfway. Both ends must be above zero.
  return from * std::pow(to / from, p);
}

void normalisePeak(std::vector<float>& samples, double peak) {
  float most = 0.0F;
  for (const float s : samples) most = std::max(most, std::abs(s));
  // Silence has no peak to divide by and stays as it is.
  if (most <= 0.0F) return;
  const double gain = peak / most;
  for (float& s : samples) s = static_cast<float>(s * gain);
}

void removeDc(std::vector<float>& samples) {
  // The filter starts afresh on each call, so a buffer must go through whole; in pieces it would
  // restart at each join.
  Biquad cut = Biquad::highPass(25.0, 0.707, kSampleRate);
  for (float& s : samples) s = static_cast<float>(cut.process(s));
}

void fadeEdges(std::vector<float>& samples, double in, double out) {
  const std::size_t n = samples.size();
  const std::size_t fadeIn = std::min(n, samplesFor(in));
  const std::size_t fadeOut = std::min(n, samplesFor(out));
  for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  // Counts back from the end, so the very last sample is multiplied by 0. In a buffer shorter than
  // the two fades together they overlap and both apply.
  for (std::size_t i = 0; i < fadeOut; ++i) {
    samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}

std::vector<float> joinLoop(const std::vector<float>& material, std::size_t length) {
  if (material.size() <= length) throw std::invalid_argument("loop material needs an overrun to fade over");
  const std::size_t overlap = material.size() - length;
  std::vector<float> loop(material.begin(), material.begin() + static_cast<std::ptrdiff_t>(length));
  // At i = 0 the result is material[length] alone, the natural follower of material[length - 1],
  // which ends the loop when the overlap is shorter than it. The squares of sine and cosine add up
  // to 1, which holds the power of unrelated noise steady.
  for (std::size_t i = 0; i < overlap && i < length; ++i) {
    const double angle = 0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(overlap);
    loop[i] = static_cast<float>(material[i] * std::sin(angle) + material[length + i] * std::cos(angle));
  }
  return loop;
}

void mixInto(std::vector<float>& target, const std::vector<float>& other, double gain) {
  for (std::size_t i = 0; i < target.size() && i < other.size(); ++i) {
    target[i] += static_cast<float>(other[i] * gain);
  }
}

}  // namespace podem::assetgen
