/*
 * Turns patches or sample files into shared sample buffers and starts a fresh instance for each
 * play. A patch is rendered with its randomness set to zero, and that randomness is applied as a
 * change of playback rate at each play instead. A file sound begins empty and is filled by the
 * decode callback, so play() returns null until the buffer arrives.
 */
#include "audio/sound.h"

#include <random>

namespace podem {
namespace {

// The pitch variation of plays is presentation only, so it comes from an unseeded source.
double unseededDraw() {
  static std::mt19937 engine{std::random_device{}()};
  static std::uniform_real_distribution<double> draw(-1.0, 1.0);
  return draw(engine);
}

}  // namespace

PreparedPatch Sound::prepare(const Patch& patch) {
  Patch copy = patch;
  // Read before the randomness is zeroed below, because play() needs the patch's own value, or the
  // default 0.05 when the patch is too short to hold one.
  const PatchValues values = PatchValues::from(copy);
  if (copy.size() <= kPatchRandomness) copy.resize(kPatchRandomness + 1, 0.0);
  copy[kPatchRandomness] = 0;
  const std::vector<double> samples = synthesize(copy);
  return {AudioBuffer::fromSamples({std::vector<float>(samples.begin(), samples.end())}, kSynthRate),
          values.randomness};
}

std::shared_ptr<Sound> Sound::fromPatch(AudioDevice& device, const Patch& patch) {
  return fromPrepared(device, prepare(patch));
}

std::shared_ptr<Sound> Sound::fromPrepared(AudioDevice& device, PreparedPatch prepared) {
  return std::make_shared<Sound>(device, std::move(prepared));
}

std::shared_ptr<Sound> Sound::fromFile(AudioDevice& device, const std::string& path) {
  auto sound = std::make_shared<Sound>(device);
  // The callback holds a weak reference, so a sound dropped while loading is not kept alive by it
  // and the late result is discarded.
  device.decodeFile(path, [weak = std::weak_ptr<Sound>(sound), path](DecodedSound decoded) {
    const auto self = weak.lock();
    if (!self) return;
    if (decoded.ok()) {
      self->buffer_ = std::move(decoded.buffer);
    } else {
      self->loadError_ = "Failed to load sound from " + path + ": " + std::to_string(decoded.status) + " " +
                         decoded.statusText;
    }
  });
  return sound;
}

double Sound::jitteredRate(double rate, double randomness, double scale, double u) {
  // Randomness 0.05 at scale 1 with u = -1 turns a rate of 1 into 0.95; a scale of 0 removes the
  // variation.
  return rate * (1 + randomness * scale * u);
}

Sound::Sound(AudioDevice& device, PreparedPatch prepared)
    : device_(device), buffer_(std::move(prepared.buffer)), randomness_(prepared.randomness) {}

Sound::Sound(AudioDevice& device) : device_(device) {}

std::shared_ptr<SoundInstance> Sound::play(const SoundPlay& play, double randomnessScale) {
  if (!buffer_) return nullptr;
  SoundPlay jittered = play;
  jittered.rate = jitteredRate(play.rate, randomness_, randomnessScale, unseededDraw());
  auto instance = SoundInstance::create(device_, buffer_, jittered);
  instance->start();
  return instance;
}

}  // namespace podem
