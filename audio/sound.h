// Sound: one playable sample buffer — synthesised from a patch, or loaded from a sample file — and
// the pitch variation each play gets. The facade holds one per named sound, the loop beds one per
// loop file; play() makes a new SoundInstance every time, so a sound can overlap itself.
//
// A file loads asynchronously through the AudioDevice. A file that cannot be read or decoded leaves
// the sound empty and silent for good; the failure is kept as text (loadError) and nothing else.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "audio/sound_instance.h"
#include "audio/synthesize.h"
#include "engine/audio/audio_buffer.h"
#include "engine/audio/audio_device.h"

namespace podem {

// A patch already synthesised into a buffer, with the randomness moved out of it.
struct PreparedPatch {
  std::shared_ptr<const AudioBuffer> buffer;
  double randomness = 0;
};

class Sound {
 public:
  // Synthesises a copy of the patch now.
  static std::shared_ptr<Sound> fromPatch(AudioDevice& device, const Patch& patch);
  // The synthesis step of fromPatch alone; needs no device, so any thread may run it.
  static PreparedPatch prepare(const Patch& patch);
  static std::shared_ptr<Sound> fromPrepared(AudioDevice& device, PreparedPatch prepared);
  // Starts loading the file; the sound is silent until the load has finished.
  static std::shared_ptr<Sound> fromFile(AudioDevice& device, const std::string& path);

  // The rate of one play: rate × (1 + randomness × scale × u) for a draw u in -1 … 1.
  static double jitteredRate(double rate, double randomness, double scale, double u);

  Sound(AudioDevice& device, PreparedPatch prepared);
  explicit Sound(AudioDevice& device);

  // Nothing while the sound has no data; otherwise a new instance, started at once (which may
  // find the device suspended: then it is not playing).
  std::shared_ptr<SoundInstance> play(const SoundPlay& play = {}, double randomnessScale = 1);

  bool loaded() const { return buffer_ != nullptr; }
  // The sample data; nothing until loaded.
  const std::shared_ptr<const AudioBuffer>& buffer() const { return buffer_; }
  double sampleRate() const { return buffer_ ? buffer_->sampleRate() : kSynthRate; }
  std::size_t sampleLength() const { return buffer_ ? buffer_->frameCount() : 0; }
  double randomness() const { return randomness_; }
  // "Failed to load sound from <path>: <status> <status text>" after a failed load, else empty.
  const std::string& loadError() const { return loadError_; }

 private:
  AudioDevice& device_;
  std::shared_ptr<const AudioBuffer> buffer_;
  double randomness_ = 0;
  std::string loadError_;
};

}  // namespace podem
