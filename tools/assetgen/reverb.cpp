/*
 * Sends each mono sample through one shared pre-delay, then through separate left and right banks
 * of parallel combs and serial allpasses. The delay lines and their positions live in the object
 * and carry over between calls, so process() after prime() starts with the primed tail still
 * ringing.
 */
#include "tools/assetgen/reverb.h"

#include <algorithm>
#include <array>

namespace podem::assetgen {
namespace {

// Comb and allpass lengths at 44.1 kHz, mutually prime so their echoes do not pile up; the right
// side runs a little longer for width.
constexpr std::array<int, 8> kCombLengths = {1103, 1187, 1277, 1361, 1423, 1499, 1559, 1621};
constexpr std::array<int, 4> kAllpassLengths = {541, 431, 337, 227};
constexpr int kRightSpread = 23;

}  // namespace

// Clamping the size keeps the feedback between 0.7 and 0.97; below 1, the combs die away. The
// pre-delay has at least one sample because delayed() needs a slot to read.
Reverb::Reverb(const Settings& settings, double rate)
    : feedback_(0.7 + 0.27 * std::clamp(settings.size, 0.0, 1.0)),
      damping_(std::clamp(settings.damping, 0.0, 0.95)),
      preDelay_(static_cast<std::size_t>(std::max(1.0, settings.preDelay * rate))) {
  // Scaling by the rate keeps the echo times equal at other rates. At size 0.5 and 44100 Hz the
  // stretch is 1.15, so the 1103 comb gets 1268 samples on the left.
  const double stretch = (0.8 + 0.7 * std::clamp(settings.size, 0.0, 1.0)) * rate / 44100.0;
  for (int side = 0; side < 2; ++side) {
    Side& target = side == 0 ? left_ : right_;
    for (const int length : kCombLengths) {
      target.combs.push_back(
          Comb{std::vector<double>(static_cast<std::size_t>((length + side * kRightSpread) * stretch))});
    }
    for (const int length : kAllpassLengths) {
      target.allpasses.push_back(
          Allpass{std::vector<double>(static_cast<std::size_t>((length + side * kRightSpread) * stretch))});
    }
  }
}

double Reverb::run(Side& side, double input) {
  double sum = 0.0;
  for (Comb& comb : side.combs) {
    const double out = comb.line[comb.at];
    // A one-pole low-pass inside the loop: highs lose more than lows on each trip round, while a
    // constant level passes it unchanged.
    comb.store = out * (1.0 - damping_) + comb.store * damping_;
    comb.line[comb.at] = input + comb.store * feedback_;
    comb.at = comb.at + 1 == comb.line.size() ? 0 : comb.at + 1;
    sum += out;
  }
  for (Allpass& pass : side.allpasses) {
    const double delayed = pass.line[pass.at];
    pass.line[pass.at] = sum + delayed * 0.5;
    pass.at = pass.at + 1 == pass.line.size() ? 0 : pass.at + 1;
    // Until here sum is still the stage's input, which the line above needed for the delay line.
    sum = delayed - sum;
  }
  return sum;
}

double Reverb::delayed(float input) {
  const double out = preDelay_[preAt_];
  // Overwriting the slot only after reading it makes the delay the full length of the line.
  preDelay_[preAt_] = input;
  preAt_ = preAt_ + 1 == preDelay_.size() ? 0 : preAt_ + 1;
  return out;
}

void Reverb::process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) {
  const double scale = 0.08;  // the sum of eight combs is loud; bring it back near the send's level
  for (std::size_t i = 0; i < send.size(); ++i) {
    const double input = delayed(send[i]);
    left[i] += static_cast<float>(run(left_, input) * scale);
    right[i] += static_cast<float>(run(right_, input) * scale);
  }
}

void Reverb::prime(const std::vector<float>& send) {
  for (const float s : send) {
    const double input = delayed(s);
    run(left_, input);
    run(right_, input);
  }
}

}  // namespace podem::assetgen
