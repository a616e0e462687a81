// AudioBuffer: an immutable block of float samples (one vector per channel) at its own sample rate.
// Sounds are built from synthesised samples or decoded WAV files and shared, read-only, between the
// game thread and the mixer; the mixer resamples to the device rate as it plays a voice.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace podem {

class AudioBuffer {
 public:
  // Throws std::invalid_argument for no channels, channels of different lengths or a rate <= 0.
  static std::shared_ptr<const AudioBuffer> fromSamples(std::vector<std::vector<float>> channels,
                                                        double sampleRate);

  double sampleRate() const { return sampleRate_; }
  std::size_t frameCount() const { return channels_.front().size(); }
  std::size_t channelCount() const { return channels_.size(); }
  const std::vector<float>& channel(std::size_t index) const { return channels_.at(index); }

 private:
  AudioBuffer(std::vector<std::vector<float>> channels, double sampleRate);

  std::vector<std::vector<float>> channels_;
  double sampleRate_;
};

}  // namespace podem
