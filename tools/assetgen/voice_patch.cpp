/*
 * Turns one note into mono float samples. renderNote picks a generator by the patch's kind, and
 * noteLength tells that generator how many samples to make for the gate. Synth, bell and organ
 * work in blocks of kControlStep samples: slow values such as pitch and envelope level are
 * computed once per block and the amplitude is ramped across it, while pluck reads its envelope at
 * each sample. The seed feeds a NoiseSource that supplies start phases or the string's first
 * noise. Kinds without a generator here go to the drum functions.
 */
#include "tools/assetgen/voice_patch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/drum_voices.h"
#include "tools/assetgen/musical_key.h"
#include "tools/assetgen/noise_source.h"
#include "tools/assetgen/sine_table.h"
#include "tools/assetgen/state_variable_filter.h"

namespace podem::assetgen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr int kControlStep = 16;  // samples between filter retunes

// Pitch in semitones at time t: the note, a falling start and a delayed vibrato.
double pitchAt(const VoicePatch& patch, double pitch, double t) {
  // The max keeps a drop time of zero from dividing by zero. With a drop of 12 semitones, the note
  // is still about 4.4 semitones sharp after one dropTime (12 × e^-1).
  double p = pitch + patch.pitchDrop * std::exp(-t / std::max(patch.dropTime, 1e-4));
  if (patch.vibrato > 0.0) {
    // Zero until the delay has passed, then rising to full depth over 0.3 s: with a delay of 0.25
    // s, t = 0.4 gives half the vibrato.
    const double fadeIn = std::clamp((t - patch.vibratoDelay) / 0.3, 0.0, 1.0);
    p += patch.vibrato * fadeIn * std::sin(kTau * patch.vibratoRate * t);
  }
  return p;
}

// Per-block control values of a synth note: the pitch, the filter and the amplitude change slowly,
// so they are computed every kControlStep samples and the amplitude is ramped in between.
struct Control {
  double hz;
  double ampFrom;
  double ampTo;
};

// ampTo is the level at the moment the next block starts, so it equals that block's ampFrom and
// the ramps join without a step.
Control controlAt(const VoicePatch& patch, double pitch, double t, double gate, double rate) {
  return {midiToHz(pitchAt(patch, pitch, t)), patch.amp.level(t, gate),
          patch.amp.level(t + kControlStep / rate, gate)};
}

// A stack of detuned oscillators plus one second oscillator, run through the filter, then
// saturation, then the amplitude envelope. The order of the noise draws matters: one phase per
// voice, one for the second oscillator, one for the sweep rate, so an extra draw in between
// changes how a given seed sounds.
std::vector<float> synth(const VoicePatch& patch, double pitch, double velocity, double gate,
                         std::uint64_t seed, double rate) {
  NoiseSource noise(seed);
  const auto voices = static_cast<std::size_t>(std::max(1, patch.unison));
  std::vector<Oscillator> stack;
  std::vector<double> ratios;
  for (std::size_t k = 0; k < voices; ++k) {
    stack.emplace_back(patch.wave, noise.unit(), patch.pulseWidth);
    // Places the voices evenly across the detune range, centred on the note: four voices over 12
    // cents sit at -6, -2, 2 and 6. A lone voice is handled apart because voices - 1 would be
    // zero.
    const double spread =
        voices > 1 ? (static_cast<double>(k) / static_cast<double>(voices - 1) - 0.5) * patch.detune : 0.0;
    ratios.push_back(std::exp2(spread / 1200.0));
  }
  Oscillator sub(patch.subWave, noise.unit());
  const double subRatio = std::exp2(patch.subInterval / 12.0);
  StateVariableFilter filter(rate);
  // A patch with the default cutoff of 20000 and no filter envelope skips the filter, and its
  // resonance and key tracking then have no effect.
  const bool filtered = patch.cutoff < 19000.0 || patch.filterAmount != 0.0;
  const auto n = static_cast<std::size_t>(noteLength(patch, gate) * rate);
  std::vector<float> out(n);
  const double sweepRate = 0.3 + noise.unit() * 0.2;
  // Voices with unrelated phases add up in power, so dividing by the square root keeps loudness
  // about even for any unison. The second oscillator is scaled by velocity alone.
  const double norm = velocity / std::sqrt(static_cast<double>(voices));
  // Makes an input of 1 come out as 1 whatever the drive. At drive 0.3 quiet samples are raised
  // about 1.5 times (1.3 / tanh 1.3), so the drive thickens the sound rather than raising its
  // peaks.
  const double driveNorm = std::tanh(1.0 + patch.drive);
  for (std::size_t block = 0; block < n; block += kControlStep) {
    const double t = static_cast<double>(block) / rate;
    const Control control = controlAt(patch, pitch, t, gate, rate);
    if (filtered) {
      // 261.6 Hz is middle C, where tracking changes nothing. At keyTrack 1 the cutoff doubles
      // with each octave above it; at 0 the factor stays 1. The filter envelope then adds its own
      // octaves on top.
      const double track = std::pow(control.hz / 261.6, patch.keyTrack);
      filter.tune(patch.cutoff * track * std::exp2(patch.filterAmount * patch.filter.level(t, gate)),
                  patch.resonance);
    }
    if (patch.pulseSweep > 0.0) {
      for (std::size_t k = 0; k < voices; ++k) {
        // The index k shifts each voice's sweep by one radian, so the widths do not move in step.
        // While sweeping, the width swings about 0.5 instead of patch.pulseWidth.
        stack[k].setPulseWidth(0.5 +
                               patch.pulseSweep * std::sin(kTau * sweepRate * t + static_cast<double>(k)));
      }
    }
    const std::size_t end = std::min(n, block + kControlStep);
    for (std::size_t i = block; i < end; ++i) {
      double sum = 0.0;
      for (std::size_t k = 0; k < voices; ++k) sum += stack[k].next(control.hz * ratios[k] / rate);
      sum *= norm;
      if (patch.subLevel > 0.0) sum += patch.subLevel * velocity * sub.next(control.hz * subRatio / rate);
      double y = filtered ? filter.process(sum).low : sum;
      if (patch.drive > 0.0) y = std::tanh(y * (1.0 + patch.drive)) / driveNorm;
      const double ramp = static_cast<double>(i - block) / kControlStep;
      out[i] = static_cast<float>(y * (control.ampFrom + (control.ampTo - control.ampFrom) * ramp));
    }
  }
  return out;
}

// A plucked string: a burst of coloured noise circulating in a tuned, slowly losing delay line.
std::vector<float> pluck(const VoicePatch& patch, double pitch, double velocity, double gate,
                         std::uint64_t seed, double rate) {
  NoiseSource noise(seed);
  const double period = rate / midiToHz(pitch);
  // The spare slots keep the read lag, period - 0.5, shorter than the line: 440 Hz at 48000
  // samples per second has a period of 109.09 and gets 113 slots.
  std::vector<double> line(static_cast<std::size_t>(period) + 4, 0.0);
  double colour = 0.0;
  for (double& v : line) {
    // A one-pole low-pass on the starting noise: brightness 1 passes it unchanged, while 0 moves
    // only a fifth of the way to each new value and gives a duller pluck.
    colour += (noise.bipolar() - colour) * (0.2 + 0.8 * patch.brightness);
    v = colour;
  }
  // Applied once per trip round the line, so it is the root that reaches one thousandth after
  // decay × pitch trips: 440 Hz with a decay of 0.5 s makes 220 trips at about 0.969 each.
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
    // Averaging with the previous read is a mild low-pass inside the loop, so high overtones die
    // first and the string darkens as it rings.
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
std::vector<float> bell(const VoicePatch& patch, double pitch, double velocity, double gate,
                        std::uint64_t seed, double rate) {
  NoiseSource noise(seed);
  const auto n = static_cast<std::size_t>(noteLength(patch, gate) * rate);
  std::vector<float> out(n);
  double carrier = noise.unit();
  double modulator = 0.0;
  for (std::size_t block = 0; block < n; block += kControlStep) {
    const double t = static_cast<double>(block) / rate;
    const Control control = controlAt(patch, pitch, t, gate, rate);
    // Harder notes are brighter: the depth runs from 30% of the index at velocity 0 to all of it
    // at 1. It fades faster than the loudness, so after one decay time about 8% of the depth is
    // left but 37% of the level, and the tail nears a plain sine.
    const double depth = patch.index * (0.3 + 0.7 * velocity) * std::exp(-t / (patch.decay * 0.4));
    const double fade = std::exp(-t / patch.decay) * velocity;
    const std::size_t end = std::min(n, block + kControlStep);
    for (std::size_t i = block; i < end; ++i) {
      // Phases are counted in cycles, so the index in radians is divided by 2π. Dropping whole
      // cycles below does not change the sine and keeps the phases small and precise.
      const double y = sineOfCycles(carrier + depth / kTau * sineOfCycles(modulator));
      carrier += control.hz / rate;
      modulator += control.hz * patch.ratio / rate;
      carrier -= std::floor(carrier);
      modulator -= std::floor(modulator);
      const double ramp = static_cast<double>(i - block) / kControlStep;
      out[i] = static_cast<float>(y * fade * (control.ampFrom + (control.ampTo - control.ampFrom) * ramp));
    }
  }
  return out;
}

// Additive drawbar organ with a gentle rotating-speaker shimmer.
std::vector<float> organ(const VoicePatch& patch, double pitch, double velocity, double gate,
                         std::uint64_t seed, double rate) {
  // Paired by index with patch.drawbars, so both must keep the same order and length.
  constexpr std::array<double, 6> kRatios = {0.5, 1.0, 2.0, 3.0, 4.0, 6.0};
  NoiseSource noise(seed);
  std::array<double, 6> phases{};
  for (double& p : phases) p = noise.unit();
  const auto n = static_cast<std::size_t>(noteLength(patch, gate) * rate);
  std::vector<float> out(n);
  const double hz = midiToHz(pitch);
  for (std::size_t block = 0; block < n; block += kControlStep) {
    const double t = static_cast<double>(block) / rate;
    // Sways all partials together by 0.25%, about 4 cents, 5.7 times a second, so they stay in
    // tune with each other.
    const double shimmer = 1.0 + 0.0025 * sineOfCycles(5.7 * t);
    // The 0.35 leaves headroom for the sum of partials: the default drawbars add up to 2.6, which
    // peaks at no more than 0.91.
    const double from = patch.amp.level(t, gate) * velocity * 0.35;
    const double to = patch.amp.level(t + kControlStep / rate, gate) * velocity * 0.35;
    std::array<double, 6> steps{};
    for (std::size_t k = 0; k < kRatios.size(); ++k) steps[k] = hz * kRatios[k] * shimmer / rate;
    const std::size_t end = std::min(n, block + kControlStep);
    for (std::size_t i = block; i < end; ++i) {
      double sum = 0.0;
      for (std::size_t k = 0; k < kRatios.size(); ++k) {
        // Partials at 0.45 cycles per sample or above are left out, short of the 0.5 limit where
        // they would fold back as false tones.
        if (steps[k] < 0.45) sum += patch.drawbars[k] * sineOfCycles(phases[k]);
        phases[k] += steps[k];
      }
      out[i] = static_cast<float>(sum * (from + (to - from) * static_cast<double>(i - block) / kControlStep));
    }
    for (double& p : phases) p -= std::floor(p);
  }
  return out;
}

}  // namespace

// The generators above size their output with this. A bell is cut after six decay times, when its
// fade is down to about 0.25%, even if the gate is longer; the drum kinds ignore the gate.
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

// A new pitched kind needs a case both here and in noteLength, or it falls through to the drums.
std::vector<float> renderNote(const VoicePatch& patch, double pitch, double velocity, double gate,
                              std::uint64_t seed, double rate) {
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
