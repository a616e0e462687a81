// The four loop beds. Each has a tonal layer whose every frequency completes a whole number of cycles
// in the loop (so it repeats exactly) and a noisy layer rendered past the end and faded back over the
// start; together they play round without a click.
#include <cmath>
#include <numbers>

#include "tools/assetgen/biquad.h"
#include "tools/assetgen/noise_source.h"
#include "tools/assetgen/oscillator.h"
#include "tools/assetgen/sample_recipe.h"
#include "tools/assetgen/sample_shaping.h"
#include "tools/assetgen/state_variable_filter.h"

namespace podem::assetgen {
namespace {

constexpr double kRate = kSampleRate;
constexpr double kTau = 2.0 * std::numbers::pi;
constexpr double kOverlap = 0.25;  // seconds of noisy material faded back over the start

// Sine at a frequency that fits the loop exactly (whole cycles in `loopSeconds`).
double loopSine(double t, double frequency, double phase = 0.0) {
  return std::sin(kTau * frequency * t + phase);
}

// Sparse crackles: short bursts of band-passed noise at random moments and strengths.
class Crackle {
 public:
  Crackle(std::uint64_t seed, double perSecond, double centre)
      : noise_(seed), rate_(perSecond / kRate), band_(kRate) {
    band_.tune(centre, 1.6);
  }
  double next() {
    if (noise_.chance(rate_)) level_ = noise_.range(0.2, 1.0);
    level_ *= 0.992;
    return band_.process(noise_.bipolar() * level_).band;
  }

 private:
  NoiseSource noise_;
  double rate_;
  StateVariableFilter band_;
  double level_ = 0.0;
};

// Noisy layer of `loopLength` samples built from `make(t)` over the loop plus the overlap.
template <typename Make>
std::vector<float> noisyLayer(std::size_t loopLength, Make make) {
  std::vector<float> material(loopLength + samplesFor(kOverlap));
  for (std::size_t i = 0; i < material.size(); ++i) material[i] = static_cast<float>(make(i / kRate));
  removeDc(material);
  return joinLoop(material, loopLength);
}

// Periodic layer of `loopLength` samples. It runs the loop twice and keeps the second pass, so that
// filters have settled and the start continues the end.
template <typename Make>
std::vector<float> tonalLayer(std::size_t loopLength, Make make) {
  std::vector<float> layer(loopLength);
  for (std::size_t i = 0; i < 2 * loopLength; ++i) {
    const auto value = static_cast<float>(make(static_cast<double>(i % loopLength) / kRate));
    if (i >= loopLength) layer[i - loopLength] = value;
  }
  return layer;
}

std::vector<float> finish(std::vector<float> tonal, const std::vector<float>& noisy, double peak) {
  mixInto(tonal, noisy, 1.0);
  normalisePeak(tonal, peak);
  return tonal;
}

// Fire: a low roar breathing twice every three seconds, with crackles and pops.
std::vector<float> fireLoop(std::size_t n) {
  NoiseSource noise(seedFromText("loop:fire"));
  StateVariableFilter roar(kRate);
  roar.tune(700.0, 0.7);
  Crackle crackle(seedFromText("loop:fire:crackle"), 30.0, 3000.0);
  Crackle pops(seedFromText("loop:fire:pops"), 4.0, 900.0);
  const auto noisy = noisyLayer(n, [&](double) {
    return 0.8 * roar.process(noise.bipolar()).low + 1.3 * crackle.next() + 1.6 * pops.next();
  });
  // The roar's breathing is tonal in time: periods of 1.5 s and 1 s fit the three-second loop.
  std::vector<float> breathing = tonalLayer(
      n, [](double t) { return 0.75 + 0.15 * loopSine(t, 1.0 / 1.5) + 0.1 * loopSine(t, 1.0, 1.0); });
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = noisy[i] * breathing[i];
  const auto flame = tonalLayer(n, [](double t) {
    return 0.08 * loopSine(t, 58.0 + 2.0 / 3.0) * (0.6 + 0.4 * loopSine(t, 2.0 / 3.0));
  });
  return finish(out, flame, 0.7);
}

// Bolt: an electric buzz of two locked saws with a flickering edge, and arcs crackling over it.
std::vector<float> boltLoop(std::size_t n) {
  Oscillator low(Waveform::Saw);
  Oscillator high(Waveform::Saw, 0.3);
  StateVariableFilter tone(kRate);
  const auto buzz = tonalLayer(n, [&](double t) {
    tone.tune(1400.0 + 900.0 * (0.5 + 0.5 * loopSine(t, 6.0)), 2.0);
    const double raw = low.next(100.0 / kRate) + 0.6 * high.next(150.0 / kRate);
    return 0.35 * tone.process(raw).low * (0.8 + 0.2 * loopSine(t, 24.0));
  });
  Crackle arcs(seedFromText("loop:bolt:arcs"), 22.0, 5200.0);
  NoiseSource noise(seedFromText("loop:bolt"));
  Biquad sizzle = Biquad::highPass(6000.0, 0.7, kRate);
  const auto noisy =
      noisyLayer(n, [&](double) { return 1.4 * arcs.next() + 0.05 * sizzle.process(noise.bipolar()); });
  return finish(buzz, noisy, 0.7);
}

// Static: a soft band of hiss with mains hum and its harmonics underneath.
std::vector<float> staticLoop(std::size_t n) {
  const auto hum = tonalLayer(n, [](double t) {
    return 0.16 * loopSine(t, 60.0) + 0.09 * loopSine(t, 120.0, 0.5) + 0.06 * loopSine(t, 180.0, 1.1) +
           0.03 * loopSine(t, 300.0, 2.0);
  });
  NoiseSource noise(seedFromText("loop:static"));
  StateVariableFilter band(kRate);
  band.tune(4200.0, 0.6);
  Crackle ticks(seedFromText("loop:static:ticks"), 6.0, 2500.0);
  const auto hiss =
      noisyLayer(n, [&](double) { return 0.35 * band.process(noise.bipolar()).band + 0.5 * ticks.next(); });
  return finish(hum, hiss, 0.6);
}

// Tractor beam: a low drone on a root and fifth, pulsing twice a second, under a slow shimmering whine.
std::vector<float> tractorLoop(std::size_t n) {
  Oscillator root(Waveform::Saw);
  Oscillator fifth(Waveform::Saw, 0.5);
  StateVariableFilter warmth(kRate);
  const auto drone = tonalLayer(n, [&](double t) {
    const double pulse = 0.55 + 0.45 * std::pow(0.5 + 0.5 * loopSine(t, 2.0), 2.0);
    warmth.tune(260.0 + 260.0 * pulse, 1.3);
    const double raw = root.next(55.0 / kRate) + 0.7 * fifth.next(82.0 / kRate + 2.0 / 3.0 / kRate);
    const double whine = 0.08 * loopSine(t, 440.0 + 1.0 / 3.0, 0.0) * (0.5 + 0.5 * loopSine(t, 1.0 / 3.0));
    return 0.5 * warmth.process(raw).low * pulse + whine;
  });
  NoiseSource noise(seedFromText("loop:tractor"));
  StateVariableFilter air(kRate);
  air.tune(900.0, 1.5);
  const auto hush = noisyLayer(n, [&](double) { return 0.06 * air.process(noise.bipolar()).band; });
  return finish(drone, hush, 0.7);
}

SampleRecipe loopRecipe(const char* name, double seconds, std::vector<float> (*make)(std::size_t)) {
  return {std::string("sfx/") + name + ".wav", seconds, true,
          [seconds, make] { return make(samplesFor(seconds)); }};
}

}  // namespace

std::vector<SampleRecipe> loopBedRecipes() {
  return {loopRecipe("fire-loop", 3.0, fireLoop), loopRecipe("bolt-loop", 2.5, boltLoop),
          loopRecipe("static-loop", 3.0, staticLoop), loopRecipe("tractor-loop", 3.0, tractorLoop)};
}

}  // namespace podem::assetgen
