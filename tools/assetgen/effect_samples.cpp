// The ten one-shot effects. Each is built sample by sample from oscillators, seeded noise, envelopes
// and filters, then given clean edges and a peak level that sits it beside the synthesised sounds.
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

double decayFrom(double t, double start, double timeConstant) {
  return t < start ? 0.0 : std::exp(-(t - start) / timeConstant);
}

std::vector<float> finish(std::vector<float> samples, double peak) {
  removeDc(samples);
  fadeEdges(samples, 0.0015, 0.006);
  normalisePeak(samples, peak);
  return samples;
}

// A bright glassy tick: a fifth of sines with a touch of click.
std::vector<float> score(std::size_t n) {
  NoiseSource noise(seedFromText("sfx:score"));
  Biquad click = Biquad::highPass(4000.0, 0.7, kRate);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double pitch = 1.0 + 0.02 * (1.0 - std::exp(-t / 0.01));
    const double ring = std::sin(kTau * 1760.0 * pitch * t) + 0.55 * std::sin(kTau * 2637.0 * pitch * t) +
                        0.2 * std::sin(kTau * 5280.0 * t) * decayFrom(t, 0.0, 0.008);
    out[i] = static_cast<float>(ring * decayFrom(t, 0.0, 0.024) +
                                click.process(noise.bipolar()) * decayFrom(t, 0.0, 0.002));
  }
  return finish(out, 0.5);
}

// Time slowing down: a falling band of air over a falling tone whose vibrato slows with it.
std::vector<float> slowmo(std::size_t n) {
  NoiseSource noise(seedFromText("sfx:slowmo"));
  StateVariableFilter band(kRate);
  Oscillator tone(Waveform::Triangle);
  std::vector<float> out(n);
  const double length = n / kRate;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    band.tune(sweep(t, length, 3200.0, 260.0), 2.2);
    const double wobble = 1.0 + 0.03 * std::sin(kTau * sweep(t, length, 14.0, 3.0) * t);
    const double level = std::min(1.0, t / 0.025) * (1.0 - 0.6 * t / length);
    const double air = band.process(noise.bipolar()).band;
    out[i] = static_cast<float>(
        level * (0.9 * air + 0.35 * tone.next(sweep(t, length, 880.0, 196.0) * wobble / kRate)));
  }
  return finish(out, 0.6);
}

// A rising zip: a saw chasing its own opening filter, with rising air.
std::vector<float> rush(std::size_t n) {
  NoiseSource noise(seedFromText("sfx:rush"));
  StateVariableFilter filter(kRate);
  StateVariableFilter air(kRate);
  Oscillator saw(Waveform::Saw);
  std::vector<float> out(n);
  const double length = n / kRate;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double f = sweep(t, length * 0.8, 180.0, 1500.0);
    filter.tune(f * 3.0, 1.4);
    air.tune(f * 4.0, 1.8);
    const double level = std::min(1.0, t / 0.01) * decayFrom(t, 0.0, 0.12);
    out[i] = static_cast<float>(
        level * (filter.process(saw.next(f / kRate)).low + 0.5 * air.process(noise.bipolar()).band));
  }
  return finish(out, 0.55);
}

// Ignition: a throaty whoomp, a low thump and a spray of crackles.
std::vector<float> fire(std::size_t n) {
  NoiseSource noise(seedFromText("sfx:fire"));
  StateVariableFilter roar(kRate);
  StateVariableFilter sparks(kRate);
  sparks.tune(3200.0, 1.5);
  Oscillator low(Waveform::Sine);
  std::vector<float> out(n);
  double crackle = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    roar.tune(t < 0.06 ? sweep(t, 0.06, 500.0, 2600.0) : sweep(t - 0.06, 0.2, 2600.0, 500.0), 0.9);
    if (noise.chance(0.0016)) crackle = noise.range(0.4, 1.0);
    crackle *= 0.985;
    const double body =
        roar.process(noise.bipolar()).low * std::min(1.0, t / 0.015) * decayFrom(t, 0.02, 0.1);
    const double thump = low.next(sweep(t, 0.1, 120.0, 55.0) / kRate) * decayFrom(t, 0.0, 0.06);
    const double spark = sparks.process(noise.bipolar() * crackle).band;
    out[i] = static_cast<float>(1.1 * body + 0.6 * thump + 1.4 * spark);
  }
  return finish(out, 0.6);
}

// A bell-like rising major arpeggio with sparkle: points collected.
std::vector<float> bonus(std::size_t n) {
  const double notes[] = {1318.5, 1661.2, 1975.5, 2637.0};
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) {
      const double start = 0.045 * k;
      if (t < start) continue;
      const double local = t - start;
      const double index = 1.2 * std::exp(-local / 0.05);
      const double mod = std::sin(kTau * notes[k] * 2.0 * local) * index;
      sum += std::sin(kTau * notes[k] * local + mod) * std::exp(-local / (k == 3 ? 0.12 : 0.07)) *
             std::min(1.0, local / 0.002);
    }
    out[i] = static_cast<float>(sum);
  }
  return finish(out, 0.55);
}

// Being pulled through space: a warbling sweep up and back down, closing on a short ping.
std::vector<float> teleport(std::size_t n) {
  Oscillator carrier(Waveform::Sine);
  Oscillator ping(Waveform::Sine);
  std::vector<float> out(n);
  const double length = n / kRate;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double p = t / length;
    const double glide = p < 0.5 ? sweep(p, 0.5, 300.0, 1800.0) : sweep(p - 0.5, 0.5, 1800.0, 600.0);
    const double warble = 1.0 + 0.12 * std::sin(kTau * 32.0 * t);
    const double ring = 0.5 + 0.5 * std::sin(kTau * 71.0 * t);
    const double level = std::sin(std::numbers::pi * std::min(1.0, p * 1.2));
    const double chime = ping.next(2400.0 / kRate) * decayFrom(t, length * 0.72, 0.03) * 0.5;
    out[i] = static_cast<float>(level * carrier.next(glide * warble / kRate) * (0.6 + 0.4 * ring) + chime);
  }
  return finish(out, 0.55);
}

// Sliding sideways: a beating pair of triangles gliding down with a widening wobble, over tyre hiss.
std::vector<float> drift(std::size_t n) {
  NoiseSource noise(seedFromText("sfx:drift"));
  StateVariableFilter hiss(kRate);
  hiss.tune(2400.0, 3.0);
  Oscillator left(Waveform::Triangle);
  Oscillator right(Waveform::Triangle, 0.25);
  std::vector<float> out(n);
  const double length = n / kRate;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double p = t / length;
    const double f = sweep(t, length, 560.0, 380.0) * (1.0 + 0.025 * p * std::sin(kTau * 6.0 * t));
    const double level = std::min(1.0, t / 0.02) * (1.0 - 0.5 * p);
    const double tone = left.next(f / kRate) + right.next(f * 1.012 / kRate);
    out[i] =
        static_cast<float>(level * (0.5 * tone + 0.5 * hiss.process(noise.bipolar()).band * (0.4 + 0.6 * p)));
  }
  return finish(out, 0.55);
}

// An electric zap: a buzzing square torn by noise, gone in a tenth of a second.
std::vector<float> bolt(std::size_t n) {
  NoiseSource noise(seedFromText("sfx:bolt"));
  Oscillator buzz(Waveform::Square);
  StateVariableFilter shape(kRate);
  shape.tune(2200.0, 1.2);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double f = sweep(t, 0.11, 240.0, 90.0) * (1.0 + 0.3 * noise.bipolar());
    const double raw = buzz.next(f / kRate) * 0.7 + noise.bipolar() * 0.5 * decayFrom(t, 0.0, 0.02);
    out[i] = static_cast<float>(shape.process(raw).low * std::min(1.0, t / 0.002) * decayFrom(t, 0.0, 0.04));
  }
  return finish(out, 0.6);
}

// A shield taking a hit: a soft low thud under a metallic shimmer that bends down.
std::vector<float> absorb(std::size_t n) {
  const double partials[] = {1190.0, 1730.0, 2410.0, 3170.0};
  Oscillator low(Waveform::Sine);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double bend = 1.0 - 0.08 * (1.0 - std::exp(-t / 0.05));
    double shimmer = 0.0;
    for (int k = 0; k < 4; ++k)
      shimmer += std::sin(kTau * partials[k] * bend * t + k) * decayFrom(t, 0.0, 0.05 + 0.02 * k) / (1 + k);
    const double thud = low.next(sweep(t, 0.08, 190.0, 85.0) / kRate) * decayFrom(t, 0.0, 0.07);
    out[i] = static_cast<float>((0.9 * thud + 0.6 * shimmer) * std::min(1.0, t / 0.003));
  }
  return finish(out, 0.6);
}

// The craft's end: a crack, a deep falling boom and a long rumbling tail.
std::vector<float> deathBoom(std::size_t n) {
  NoiseSource noise(seedFromText("sfx:deathBoom"));
  StateVariableFilter rumble(kRate);
  Biquad crack = Biquad::highPass(2500.0, 0.7, kRate);
  Oscillator body(Waveform::Sine);
  std::vector<float> out(n);
  const double length = n / kRate;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    rumble.tune(sweep(t, 0.6, 1400.0, 120.0), 0.8);
    const double boom = body.next(sweep(t, 0.5, 78.0, 32.0) / kRate) * decayFrom(t, 0.0, 0.32);
    const double debris = rumble.process(noise.bipolar()).low * decayFrom(t, 0.0, 0.3);
    const double snap = crack.process(noise.bipolar()) * decayFrom(t, 0.0, 0.006);
    const double tail = 1.0 - std::pow(t / length, 3.0);
    out[i] = static_cast<float>((1.0 * boom + 0.9 * debris + 0.5 * snap) * std::min(1.0, t / 0.002) * tail);
  }
  return finish(out, 0.84);
}

SampleRecipe recipe(const char* name, double seconds, std::vector<float> (*make)(std::size_t)) {
  return {std::string("sfx/") + name + ".wav", seconds, false,
          [seconds, make] { return make(samplesFor(seconds)); }};
}

}  // namespace

std::vector<SampleRecipe> effectSampleRecipes() {
  return {recipe("score", 0.10, score),   recipe("slowmo", 0.38, slowmo),
          recipe("rush", 0.21, rush),     recipe("fire", 0.28, fire),
          recipe("bonus", 0.35, bonus),   recipe("teleport", 0.30, teleport),
          recipe("drift", 0.42, drift),   recipe("bolt", 0.11, bolt),
          recipe("absorb", 0.23, absorb), recipe("deathBoom", 0.95, deathBoom)};
}

}  // namespace podem::assetgen
