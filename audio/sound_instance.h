// SoundInstance: one playing voice of a Sound on the AudioDevice — its volume, playback rate, pan
// and loop flag, and the voice while it sounds. Sound::play makes one per play; the facade keeps
// the ones still sounding (to bound them) and the loop beds keep theirs to follow and stop them.
// A voice that ends by itself clears its own reference, so isPlaying turns false.
#pragma once

#include <memory>
#include <optional>

#include "engine/audio/audio_buffer.h"
#include "engine/audio/audio_device.h"

namespace podem {

struct SoundPlay {
  double volume = 1;
  double rate = 1;  // 1 is the recorded pitch
  double pan = 0;   // -1 left … 1 right
  bool loop = false;
};

class SoundInstance : public std::enable_shared_from_this<SoundInstance> {
 public:
  static std::shared_ptr<SoundInstance> create(AudioDevice& device, std::shared_ptr<const AudioBuffer> buffer,
                                               const SoundPlay& play);
  SoundInstance(const SoundInstance&) = delete;
  SoundInstance& operator=(const SoundInstance&) = delete;

  // Restarts the voice from the start of the buffer. While the device is not running it is asked
  // to resume and no voice is made.
  void start();
  void setVolume(double volume);
  void stop();
  bool isPlaying() const { return static_cast<bool>(voice_); }

  double volume() const { return play_.volume; }
  double rate() const { return play_.rate; }
  // Device clock time at which the voice started; nothing while not playing.
  std::optional<double> startTime() const { return startTime_; }

 private:
  SoundInstance(AudioDevice& device, std::shared_ptr<const AudioBuffer> buffer, const SoundPlay& play);
  void ended();

  AudioDevice& device_;
  std::shared_ptr<const AudioBuffer> buffer_;
  SoundPlay play_;
  VoiceHandle voice_;
  std::optional<double> startTime_;
};

}  // namespace podem
