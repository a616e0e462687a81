/*
 * Renders a patch to samples in one pass. PatchValues::from maps the positional list to named
 * fields, timingOf converts seconds to sample counts, and the loop in synthesize advances a phase
 * whose wave goes through tremolo, envelope, echo and filter before it is written out. The echo
 * reads back earlier output, so samples must be produced in order. Pitch moves on at every sample,
 * even while the audible value is being held.
 */
#include "audio/synthesize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace podem {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kFs = kSynthRate;
// An attack of 0 still ramps in over this many samples, so no sound starts with a click.
constexpr double kShortestAttack = 9;

// Entry i of a patch is written to the field at kOrder[i], so reordering this list changes the
// meaning of existing patches. Randomness must stay at index 1 to agree with kPatchRandomness.
constexpr std::array<double PatchValues::*, kPatchSize> kOrder = {
    &PatchValues::volume,     &PatchValues::randomness, &PatchValues::frequency,
    &PatchValues::attack,     &PatchValues::sustain,    &PatchValues::release,
    &PatchValues::shape,      &PatchValues::shapeCurve, &PatchValues::slide,
    &PatchValues::deltaSlide, &PatchValues::pitchJump,  &PatchValues::pitchJumpTime,
    &PatchValues::repeatTime, &PatchValues::noise,      &PatchValues::modulation,
    &PatchValues::bitCrush,   &PatchValues::delay,      &PatchValues::sustainVolume,
    &PatchValues::decay,      &PatchValues::tremolo,    &PatchValues::filter,
};

// The patch's times and rates in samples and radians per sample.
struct Timing {
  double attack;
  double decay;
  double sustain;
  double release;
  double echo;
  long length;
  long repeat;
  long hold;
  double jumpTime;
};

Timing timingOf(const PatchValues& p) {
  Timing t{};
  t.attack = p.attack * kFs;
  if (t.attack == 0) t.attack = kShortestAttack;
  t.decay = p.decay * kFs;
  t.sustain = p.sustain * kFs;
  t.release = p.release * kFs;
  t.echo = p.delay * kFs;
  // The added echo delay leaves room for the echo of the release to ring out.
  t.length = static_cast<long>(t.attack + t.decay + t.sustain + t.release + t.echo);
  t.repeat = static_cast<long>(p.repeatTime * kFs);
  // A bitCrush of 0.5 keeps each value for 50 samples; a positive value below 0.01 truncates to 0,
  // which turns the hold off.
  t.hold = static_cast<long>(p.bitCrush * 100);
  t.jumpTime = p.pitchJumpTime * kFs;
  return t;
}

// A biquad with a quality of 2: high-pass for a positive cutoff, low-pass for a negative one.
class Biquad {
 public:
  explicit Biquad(double filter) {
    const double w = kTau * std::abs(filter) * 2 / kFs;
    const double c = std::cos(w);
    // This is sin(w) / (2 × quality) with a quality of 2.
    const double alpha = std::sin(w) / 4;
    const double sign = filter > 0 ? 1 : -1;
    const double a0 = 1 + alpha;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
    b0_ = (1 + sign * c) / 2 / a0;
    b2_ = b0_;
    // For the high-pass this is minus twice b0; for the low-pass, where sign is -1, it is (1 - c)
    // / a0, plus twice b0.
    b1_ = -(sign + c) / a0;
  }

  double process(double x) {
    const double y = b2_ * x2_ + b1_ * x1_ + b0_ * x - a2_ * y2_ - a1_ * y1_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double a1_, a2_, b0_, b1_, b2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The raw wave at phase `phase`, before the shape curve.
double wave(double shape, double shapeCurve, double phase) {
  const double c = phase / kTau;
  // Here the shape curve sets the pulse width: 1 keeps half of each cycle high, 0.5 a quarter.
  // That is why shaped() returns this wave without applying the curve again.
  if (shape > 4) return std::fmod(c, 1) < shapeCurve / 2 ? 1 : -1;
  if (shape > 3) return std::sin(phase * phase * phase);
  if (shape > 2) return std::clamp(std::tan(phase), -1.0, 1.0);
  // Adding 2 before the second fmod keeps the remainder from going negative when the phase is
  // negative.
  if (shape > 1) return 1 - std::fmod(std::fmod(2 * c, 2) + 2, 2);
  if (shape > 0) return 1 - 4 * std::abs(std::floor(c + 0.5) - c);
  return std::sin(phase);
}

double shaped(const PatchValues& p, double phase) {
  const double w = wave(p.shape, p.shapeCurve, phase);
  if (p.shape > 4) return w;
  const double sign = w > 0 ? 1 : (w < 0 ? -1 : 0);
  // The power acts on the magnitude and the sign is put back, because pow of a negative base with
  // a fractional exponent is NaN. A curve of 2 turns -0.5 into -0.25.
  return sign * std::pow(std::abs(w), p.shapeCurve);
}

double envelope(const PatchValues& p, const Timing& t, double i) {
  const double length = static_cast<double>(t.length);
  if (i < t.attack) return i / t.attack;
  // Halfway through the decay to a sustainVolume of 0.4 the level is 1 - 0.5 × 0.6 = 0.7. A decay
  // of 0 never enters this branch, so it does not divide by zero.
  if (i < t.attack + t.decay) return 1 - ((i - t.attack) / t.decay) * (1 - p.sustainVolume);
  if (i < t.attack + t.decay + t.sustain) return p.sustainVolume;
  if (i < length - t.echo) return ((length - i - t.echo) / t.release) * p.sustainVolume;
  return 0;
}

// Half the dry sample plus half the sample one echo delay back, fading over the last delay.
double withEcho(const PatchValues& p, const Timing& t, const std::vector<double>& out, double i, double v) {
  const double length = static_cast<double>(t.length);
  if (i < t.echo) return v / 2;
  const double gain = i < length - t.echo ? 1 : (length - i) / t.echo;
  // Stored samples already include the volume, and synthesize multiplies it in again, so it is
  // divided out here. They also include earlier echoes, so before any filtering a lone pulse
  // returns at 1/2, 1/4, 1/8 of its dry level.
  return v / 2 + gain * out[static_cast<std::size_t>(i - t.echo)] / 2 / p.volume;
}

}  // namespace

PatchValues PatchValues::from(const Patch& patch) {
  PatchValues values;
  const std::size_t count = std::min(patch.size(), kPatchSize);
  for (std::size_t i = 0; i < count; ++i) values.*kOrder[i] = patch[i];
  return values;
}

std::vector<double> synthesize(const Patch& patch, double pitchDraw) {
  const PatchValues p = PatchValues::from(patch);
  const Timing t = timingOf(p);
  // Hertz become radians per sample: 220 Hz is 220 × 2π / 44100, about 0.0313.
  double frequency = p.frequency * (1 + p.randomness * pitchDraw) * kTau / kFs;
  double slide = p.slide * 500 * kTau / (kFs * kFs);
  const double deltaSlide = p.deltaSlide * 500 * kTau / (kFs * kFs * kFs);
  const double wobble = p.modulation * kTau / kFs;
  const double jump = p.pitchJump * kTau / kFs;
  double startFrequency = frequency;
  const double startSlide = slide;
  std::optional<Biquad> filter;
  if (p.filter != 0) filter.emplace(p.filter);

  double phase = 0;
  double held = 0;
  long holdCount = 0;
  long wobbleCount = 0;
  long repeatCount = 0;
  // Nonzero means a jump is pending and being timed; 0 means it has been made.
  long jumpCount = 1;
  std::vector<double> out(static_cast<std::size_t>(std::max(0L, t.length)));
  for (long index = 0; index < t.length; ++index) {
    const auto i = static_cast<double>(index);
    // With a hold of 50 the first value is computed on the 50th sample, and the output is 0 until
    // then. Echo and filter also run on these samples alone. Testing for 0 first avoids a
    // remainder by zero.
    if (t.hold == 0 || ++holdCount % t.hold == 0) {
      const double tremolo =
          t.repeat != 0 ? 1 - p.tremolo + p.tremolo * std::sin(kTau * i / static_cast<double>(t.repeat)) : 1;
      double v = tremolo * shaped(p, phase) * envelope(p, t, i);
      if (t.echo != 0) v = withEcho(p, t, out, i, v);
      if (filter) v = filter->process(v);
      held = v;
    }
    slide += deltaSlide;
    frequency += slide;
    const double step = frequency * std::cos(wobble * static_cast<double>(wobbleCount++));
    phase += step;
    // Without noise the term is exactly 0: skip the sine of a huge argument.
    if (p.noise != 0) phase += step * p.noise * std::sin(i * i * i * i * i);
    if (jumpCount != 0 && ++jumpCount > t.jumpTime) {
      frequency += jump;
      // The restart pitch takes the jump too, so a repeat returns to the raised or lowered pitch
      // and the next jump adds to it.
      startFrequency += jump;
      jumpCount = 0;
    }
    if (t.repeat != 0 && ++repeatCount % t.repeat == 0) {
      frequency = startFrequency;
      slide = startSlide;
      // A jump still pending keeps its count across the repeat, so a jump time longer than the
      // repeat time can still come due.
      if (jumpCount == 0) jumpCount = 1;
    }
    out[static_cast<std::size_t>(index)] = held * p.volume;
  }
  return out;
}

}  // namespace podem
