// Finishing touches shared by the effect samples and loop beds: peak normalising, a DC-free start,
// click-free edges, exponential sweeps and seamless loop joins.
#pragma once

#include <cstddef>
#include <vector>

namespace podem::assetgen {

constexpr int kSampleRate = 44100;

// Number of samples in `seconds` at the asset rate.
std::size_t samplesFor(double seconds);
// Frequency gliding exponentially from `from` to `to` over `span` seconds, held after.
double sweep(double t, double span, double from, double to);
// Scales so the largest magnitude is `peak` (linear).
void normalisePeak(std::vector<float>& samples, double peak);
// A gentle high-pass that takes the DC out of a one-shot or a loop's raw material.
void removeDc(std::vector<float>& samples);
// Linear fades over the first `in` and the last `out` seconds, so the sample starts and ends at 0.
void fadeEdges(std::vector<float>& samples, double in, double out);
// Makes a loop of `length` samples from `material` (at least length + overlap samples) by fading
// its overrun back over its start: the last sample of the loop then leads into the first as the
// material's own neighbouring samples did. Equal-power fade, for noisy material.
std::vector<float> joinLoop(const std::vector<float>& material, std::size_t length);
// Adds `other` into `target` (same length) scaled by `gain`.
void mixInto(std::vector<float>& target, const std::vector<float>& other, double gain);

}  // namespace podem::assetgen
