/*
 * Renders one drum hit as a mono buffer. renderDrum seeds a NoiseSource, takes the buffer size
 * from drumLength and picks a voice function by patch kind. The voice sets up its filters and
 * oscillators, then hands shaped a lambda that is called once per sample in time order; filter
 * states, phases and running envelopes advance inside it, so skipping or reordering samples would
 * change the sound. Randomness comes from that one seeded source, so the number and order of draws
 * are part of the result. Velocity is applied last, as plain gain.
 */
#include "tools/assetgen/drum_voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/assetgen/biquad.h"
#include "tools/assetgen/musical_key.h"
#include "tools/assetgen/noise_source.h"
#include "tools/assetgen/oscillator.h"

namespace podem::assetgen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Exponential decay: 1 at t = 0 and 1/e after `timeConstant` seconds. The floor keeps a time
// constant of zero from dividing by zero.
double fall(double t, double timeConstant) {
  return std::exp(-t / std::max(timeConstant, 1e-4));
}

// Fills `n` samples from `sample(t)` with a 1 ms fade-in and a 5 ms fade-out against clicks.
template <typename Sample>
std::vector<float> shaped(std::size_t n, double rate, Sample sample) {
  std::vector<float> out(n);
  const double fadeOut = 0.005 * rate;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The smallest of the three gains wins, so the fades may overlap in a very short buffer.
    // Sample 0 is exactly silent; at 48 kHz the last sample has a gain of 1/240.
    const double edge = std::min({1.0, t / 0.001, static_cast<double>(n - i) / fadeOut});
    out[i] = static_cast<float>(sample(t) * edge);
  }
  return out;
}

// Kick (and the 808-style sub when long): a sine falling from a high knock to its tuned pitch.
// Exponential falls are kept as running products: one multiply a sample instead of an exp.
std::vector<float> kick(const VoicePatch& p, double pitch, std::size_t n, NoiseSource& noise, double rate) {
  Biquad click = Biquad::highPass(3000.0, 0.7, rate);
  const double base = midiToHz(pitch) * p.tone;
  // The fall over one sample period is the factor whose k-th power equals fall(k / rate, ...), so
  // these steps depend on the sample rate.
  const double dropStep = fall(1.0 / rate, p.dropTime);
  const double bodyStep = fall(1.0 / rate, p.decay);
  const double knockStep = fall(1.0 / rate, 0.003);
  // Dividing by this maps a y of 1 back to 1 whatever the drive, so drive changes the saturation
  // more than the peak.
  const double norm = std::tanh(1.0 + p.drive);
  double phase = 0.0, drop = 1.0, body = 1.0, knock = p.brightness;
  return shaped(n, rate, [&](double) {
    // The phase is accumulated because the frequency changes: sin(kTau * f * t) would bend the
    // wave wrongly while f moves. With a base of 50 Hz it starts at 200 Hz, passes 125 Hz when
    // drop is 0.5 and settles at 50 Hz.
    phase += base * (1.0 + 3.0 * drop) / rate;
    const double y = std::sin(kTau * phase) * body + click.process(noise.bipolar()) * knock;
    drop *= dropStep;
    body *= bodyStep;
    knock *= knockStep;
    return std::tanh(y * (1.0 + p.drive)) / norm;
  });
}

std::vector<float> snare(const VoicePatch& p, std::size_t n, NoiseSource& noise, double rate) {
  Biquad crisp = Biquad::highPass(1400.0 * p.tone, 0.7, rate);
  Biquad shelf = Biquad::peaking(5000.0, 0.8, 4.0 * p.brightness, rate);
  Oscillator head(Waveform::Sine);
  Oscillator shell(Waveform::Sine, 0.3);
  return shaped(n, rate, [&](double t) {
    // Both drum-head tones start 40% sharp and settle within a few 10 ms time constants: at tone 1
    // the lower one falls from 259 Hz to 185 Hz.
    const double bend = 1.0 + 0.4 * fall(t, 0.01);
    const double body =
        (head.next(185.0 * p.tone * bend / rate) + 0.5 * shell.next(330.0 * p.tone * bend / rate)) *
        fall(t, 0.045);
    // Only the noise follows the patch's decay; the tonal body keeps its fixed 45 ms.
    const double wires = shelf.process(crisp.process(noise.bipolar())) * fall(t, p.decay);
    return 0.55 * body + 0.8 * wires;
  });
}

std::vector<float> clap(const VoicePatch& p, std::size_t n, NoiseSource& noise, double rate) {
  Biquad band = Biquad::bandPass(1150.0 * p.tone, 1.4, rate);
  return shaped(n, rate, [&](double t) {
    double level = 0.0;
    // Three bursts restart the level at 1. Taking the maximum instead of the sum keeps overlapping
    // bursts from piling up: at 11 ms the first has already fallen to about 0.09.
    for (const double burst : {0.0, 0.011, 0.023}) {
      if (t >= burst) level = std::max(level, fall(t - burst, 0.0045));
    }
    // The tail takes over at 0.7, when the third burst is down to about 0.17, and it alone follows
    // the patch's decay.
    if (t >= 0.031) level = std::max(level, 0.7 * fall(t - 0.031, p.decay));
    return 1.6 * band.process(noise.bipolar()) * level;
  });
}

// Metallic hat or cymbal: six detuned squares and noise through a bright band.
std::vector<float> metal(const VoicePatch& p, std::size_t n, NoiseSource& noise, double rate,
                         double highPass) {
  constexpr std::array<double, 6> kRatios = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
  std::vector<Oscillator> bank;
  // Start phases come from the seeded noise, so they vary with the seed. These six draws precede
  // the per-sample ones; moving them changes the render for a given seed.
  for (std::size_t k = 0; k < kRatios.size(); ++k) bank.emplace_back(Waveform::Square, noise.unit());
  Biquad band = Biquad::bandPass(9500.0 * p.tone, 0.9, rate);
  Biquad air = Biquad::highPass(highPass, 0.7, rate);
  return shaped(n, rate, [&](double t) {
    double ring = 0.0;
    for (std::size_t k = 0; k < bank.size(); ++k) ring += bank[k].next(kRatios[k] * 330.0 * p.tone / rate);
    const double raw = ring * 0.12 * p.brightness + noise.bipolar() * (1.0 - 0.5 * p.brightness);
    return 1.4 * air.process(band.process(raw)) * fall(t, p.decay) * std::min(1.0, t / 0.0015);
  });
}

// Tom or conga: a tuned sine that bends down a little, with a slap of noise.
std::vector<float> tom(const VoicePatch& p, double pitch, std::size_t n, NoiseSource& noise, double rate) {
  // The slap's centre is tied to the drum's pitch, so it moves with the tuning.
  Biquad slap = Biquad::bandPass(midiToHz(pitch) * 6.0, 1.2, rate);
  double phase = 0.0;
  return shaped(n, rate, [&](double t) {
    const double hz = midiToHz(pitch) * (1.0 + 0.35 * fall(t, p.dropTime));
    phase += hz / rate;
    return std::sin(kTau * phase) * fall(t, p.decay) +
           p.brightness * slap.process(noise.bipolar()) * fall(t, 0.008);
  });
}

std::vector<float> shaker(const VoicePatch& p, std::size_t n, NoiseSource& noise, double rate) {
  Biquad band = Biquad::bandPass(7000.0 * p.tone, 1.1, rate);
  return shaped(n, rate, [&](double t) {
    const double swell = std::min(1.0, t / 0.012);
    // Decay starts only when the 12 ms swell is complete; without the clamp to zero, fall would
    // return more than 1 during the rise.
    return 1.3 * band.process(noise.bipolar()) * swell * fall(std::max(0.0, t - 0.012), p.decay);
  });
}

std::vector<float> stick(const VoicePatch& p, std::size_t n, NoiseSource& noise, double rate) {
  Biquad tick = Biquad::bandPass(3200.0 * p.tone, 2.0, rate);
  Oscillator knock(Waveform::Sine);
  return shaped(n, rate, [&](double t) {
    return (0.7 * knock.next(1750.0 * p.tone / rate) + 1.2 * tick.process(noise.bipolar())) *
           fall(t, p.decay);
  });
}

// The chip noise channel: sample-and-hold noise at a clock set by `tone`, in coarse volume steps.
std::vector<float> chipNoise(const VoicePatch& p, std::size_t n, NoiseSource& noise, double rate) {
  const double clock = 6000.0 * p.tone;
  double held = 0.0;
  double due = 0.0;
  return shaped(n, rate, [&](double t) {
    // `due` advances by whole clock periods instead of restarting from t, so rounding to the
    // sample grid does not accumulate. At tone 1 and 48 kHz a new sign is drawn about every 8
    // samples.
    if (t >= due) {
      held = noise.bipolar() < 0.0 ? -1.0 : 1.0;
      due += 1.0 / clock;
    }
    // Rounds down to fifteenths: an envelope of 0.5 gives 7/15. Below 1/15, after about 2.7 time
    // constants, the voice is silent.
    const double level = std::floor(fall(t, p.decay) * 15.0) / 15.0;
    return 0.6 * held * level;
  });
}

}  // namespace

// Length in seconds: a decay of 0.3 gives 1.5 s. Decays above 0.6 hit the 3 s cap, so the closing
// fade cuts them before they have fallen that far.
double drumLength(const VoicePatch& patch) {
  return std::clamp(patch.decay * 5.0, 0.05, 3.0);  // the body has fallen by 43 dB
}

std::vector<float> renderDrum(const VoicePatch& patch, double pitch, double velocity, std::uint64_t seed,
                              double rate) {
  NoiseSource noise(seed);
  const auto n = static_cast<std::size_t>(drumLength(patch) * rate);
  std::vector<float> out;
  switch (patch.kind) {
    case VoiceKind::Kick:
      out = kick(patch, pitch, n, noise, rate);
      break;
    case VoiceKind::Snare:
      out = snare(patch, n, noise, rate);
      break;
    case VoiceKind::Clap:
      out = clap(patch, n, noise, rate);
      break;
    case VoiceKind::Hat:
      out = metal(patch, n, noise, rate, 6500.0);
      break;
    case VoiceKind::Crash:
      out = metal(patch, n, noise, rate, 3500.0);
      break;
    case VoiceKind::Tom:
      out = tom(patch, pitch, n, noise, rate);
      break;
    case VoiceKind::Shaker:
      out = shaker(patch, n, noise, rate);
      break;
    case VoiceKind::Click:
      out = stick(patch, n, noise, rate);
      break;
    // Kinds without a case above end up as chip noise, so a new drum kind needs its own case.
    default:
      out = chipNoise(patch, n, noise, rate);
      break;
  }
  // Scaling after the kick's tanh means velocity changes loudness but not the amount of
  // saturation.
  for (float& s : out) s = static_cast<float>(s * velocity);
  return out;
}

}  // namespace podem::assetgen
