/*
 * Ties one set of play parameters to at most one device voice at a time. start() drops the old
 * voice before asking for a new one, and both stop() and the device's end notice go through
 * ended(), which clears the handle and the start time together.
 */
#include "audio/sound_instance.h"

namespace podem {

std::shared_ptr<SoundInstance> SoundInstance::create(AudioDevice& device,
                                                     std::shared_ptr<const AudioBuffer> buffer,
                                                     const SoundPlay& play) {
  // make_shared cannot reach the private constructor, hence the plain new. Shared ownership is
  // required because start() uses weak_from_this().
  return std::shared_ptr<SoundInstance>(new SoundInstance(device, std::move(buffer), play));
}

SoundInstance::SoundInstance(AudioDevice& device, std::shared_ptr<const AudioBuffer> buffer,
                             const SoundPlay& play)
    : device_(device), buffer_(std::move(buffer)), play_(play) {}

void SoundInstance::start() {
  stop();
  if (!device_.running()) {
    device_.resume();
    return;
  }
  const VoiceParams params{.gain = play_.volume, .rate = play_.rate, .pan = play_.pan, .loop = play_.loop};
  // The end notice may arrive after the owner has let go of the instance: hold it weakly.
  voice_ = device_.play(buffer_, params, [weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->ended();
  });
  if (voice_) startTime_ = device_.clock();
}

void SoundInstance::setVolume(double volume) {
  // Kept as well as sent, so a later start() uses the new volume.
  play_.volume = volume;
  device_.setGain(voice_, volume);
}

void SoundInstance::stop() {
  device_.stop(voice_);
  ended();
}

void SoundInstance::ended() {
  voice_ = {};
  startTime_.reset();
}

}  // namespace podem
