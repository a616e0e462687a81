#include "tools/assetgen/voice_patch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/drum_voices.h"
#include "tools/assetgen/musical_key.h"
#include "tools/assetgen/noise_source.h"
#include "tools/assetgen/state_variable_filter.h"

namespace podem::assetgen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr int kControlStep = 16;  // samples between filter retunes

// Pitch in semitones at time t: the note, a falling start and a delayed vibrato.
double pitchAt(const VoicePatch& patch, double pitch, double t) {
  double p = pitch + patch.pitchDrop * std::exp(-t / std::max(patch.dropTime, 1e-4));
  if (patch.vibrato > 0.0) {
    const double fadeIn = std::clamp((t - patch.vibratoDelay) / 0.3, 0.0, 1.0);
    p += patch.vibrato * fadeIn * std::sin(kTau * patch.vibratoRate * t);
  }
  return p;
}

std::vector<float> synth(const VoicePatch& patch, double pitch, double velocity, double gate, std::uint64_t seed,
                         double rate) {
  NoiseSource noise(seed);
  std::vector<Oscillator> stack;
  for (int k = 0; k < patch.unison; ++k) stack.emplace_back(patch.wave, noise.unit(), patch.pulseWidth);
  Oscillator sub(patch.subWave, noise.unit());
  StateVariableFilter filter(rate);
  const bool filtered = patch.cutoff < 19000.0 || patch.filterAmount != 0.0;
  const auto n = static_cast<std::size_t>(noteLength(patch, gate) * rate);
  std::vector<float> out(n);
  const double sweepRate = 0.3 + noise.unit() * 0.2;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = midiToHz(pitchAt(patch, pitch, t));
    if (filtered && i % kControlStep == 0) {
      const double track = std::pow(hz / 261.6, patch.keyTrack);
      filter.tune(patch.cutoff * track * std::exp2(patch.filterAmount * patch.filter.level(t, gate)), patch.resonance);
    }
    double sum = 0.0;
    for (int k = 0; k < patch.unison; ++k) {
      const double spread = patch.unison > 1 ? (static_cast<double>(k) / (patch.unison - 1) - 0.5) * patch.detune : 0.0;
      if (patch.pulseSweep > 0.0) stack[k].setPulseWidth(0.5 + patch.pulseSweep * std::sin(kTau * sweepRate * t + k));
      sum += stack[static_cast<std::size_t>(k)].next(hz * std::exp2(spread / 1200.0) / rate);
    }
    sum /= std::sqrt(static_cast<double>(patch.unison));
    if (patch.subLevel > 0.0) sum += patch.subLevel * sub.next(hz * std::exp2(patch.subInterval / 12.0) / rate);
    double y = filtered ? filter.process(sum).low : sum;
    if (patch.drive > 0.0) y = std::tanh(y * (1.0 + patch.drive)) / std::tanh(1.0 + patch.drive);
    out[i] = static_cast<float>(y * patch.amp.level(t, gate) * velocity);
  }
  return out;
}

// A plucked string: a burst of coloured noise circulating in a tuned, slowly losing delay line.
std::vector<float> pluck(const VoicePatch& patch, double pitch, double velocity, double gate, std::uint64_t seed,
                         double rate) {
  NoiseSource noise(seed);
  const double period = rate / midiToHz(pitch);
  std::vector<double> line(static_cast<std::size_t>(period) + 4, 0.0);
  double colour = 0.0;
  for (double& v : line) {
    colour += (noise.bipolar() - colour) * (0.2 + 0.8 * patch.brightness);
    v = colour;
  }
  const double loss = std::pow(10.0, -3.0 / (patch.decay * midiToHz(pitch)));  // −60 dB after `decay` s
  const auto n = static_cast<std::size_t>(noteLength(patch, gate) * rate);
  std::vector<float> out(n);
  const std::size_t size = line.size();
  double position = 0.0;  // fractional read position that trails the write head by one period
  std::size_t write = size - 1;
  double previous = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    position = static_cast<double>(write) - (period - 0.5);
    while (position < 0.0) position += static_cast<double>(size);
    const auto a = static_cast<std::size_t>(position);
    const double frac = position - static_cast<double>(a);
    const double read = line[a % size] * (1.0 - frac) + line[(a + 1) % size] * frac;
    const double next = loss * 0.5 * (read + previous);
    previous = read;
    write = (write + 1) % size;
    line[write] = next;
    const double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(read * patch.amp.level(t, gate) * velocity);
  }
  return out;
}

// Two-operator FM: a bell, an electric piano or a glassy chime depending on ratio and index.
std::vector<float> bell(const VoicePatch& patch, double pitch, double velocity, double gate, std::uint64_t seed,
                        double rate) {
  NoiseSource noise(seed);
  const auto n = static_cast<std::size_t>(noteLength(patch, gate) * rate);
  std::vector<float> out(n);
  double carrier = noise.unit();
  double modulator = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = midiToHz(pitchAt(patch, pitch, t));
    const double depth = patch.index * (0.3 + 0.7 * velocity) * std::exp(-t / (patch.decay * 0.4));
    const double y = std::sin(kTau * carrier + depth * std::sin(kTau * modulator));
    carrier += hz / rate;
    modulator += hz * patch.ratio / rate;
    carrier -= std::floor(carrier);
    modulator -= std::floor(modulator);
    out[i] = static_cast<float>(y * std::exp(-t / patch.decay) * patch.amp.level(t, gate) * velocity);
  }
  return out;
}

// Additive drawbar organ with a gentle rotating-speaker shimmer.
std::vector<float> organ(const VoicePatch& patch, double pitch, double velocity, double gate, std::uint64_t seed,
                         double rate) {
  constexpr std::array<double, 6> kRatios = {0.5, 1.0, 2.0, 3.0, 4.0, 6.0};
  NoiseSource noise(seed);
  std::array<double, 6> phases{};
  for (double& p : phases) p = noise.unit();
  const auto n = static_cast<std::size_t>(noteLength(patch, gate) * rate);
  std::vector<float> out(n);
  const double hz = midiToHz(pitch);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double shimmer = 1.0 + 0.0025 * std::sin(kTau * 5.7 * t);
    double sum = 0.0;
    for (std::size_t k = 0; k < kRatios.size(); ++k) {
      const double f = hz * kRatios[k] * shimmer;
      if (f < rate * 0.45) sum += patch.drawbars[k] * std::sin(kTau * phases[k]);
      phases[k] += f / rate;
      phases[k] -= std::floor(phases[k]);
    }
    out[i] = static_cast<float>(0.35 * sum * patch.amp.level(t, gate) * velocity);
  }
  return out;
}

}  // namespace

double noteLength(const VoicePatch& patch, double gate) {
  switch (patch.kind) {
    case VoiceKind::Synth:
    case VoiceKind::Organ:
    case VoiceKind::Pluck:
      return patch.amp.length(gate);
    case VoiceKind::Bell:
      return std::min(patch.amp.length(gate), patch.decay * 6.0);
    default:
      return drumLength(patch);
  }
}

std::vector<float> renderNote(const VoicePatch& patch, double pitch, double velocity, double gate, std::uint64_t seed,
                              double rate) {
  switch (patch.kind) {
    case VoiceKind::Synth:
      return synth(patch, pitch, velocity, gate, seed, rate);
    case VoiceKind::Pluck:
      return pluck(patch, pitch, velocity, gate, seed, rate);
    case VoiceKind::Bell:
      return bell(patch, pitch, velocity, gate, seed, rate);
    case VoiceKind::Organ:
      return organ(patch, pitch, velocity, gate, seed, rate);
    default:
      return renderDrum(patch, pitch, velocity, seed, rate);
  }
}

}  // namespace podem::assetgen
