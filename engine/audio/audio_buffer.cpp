/*
 * Checks the samples before an AudioBuffer exists, so its accessors can rely on at least one
 * channel, equal lengths and a positive rate.
 */
#include "engine/audio/audio_buffer.h"

#include <algorithm>
#include <stdexcept>

namespace podem {

std::shared_ptr<const AudioBuffer> AudioBuffer::fromSamples(std::vector<std::vector<float>> channels,
                                                            double sampleRate) {
  if (channels.empty()) {
    throw std::invalid_argument("an audio buffer needs at least one channel");
  }
  // front() needs the empty check above. A length of zero passes, so a buffer may hold no frames.
  const std::size_t frames = channels.front().size();
  const bool sameLength =
      std::all_of(channels.begin(), channels.end(), [frames](const auto& c) { return c.size() == frames; });
  if (!sameLength) {
    throw std::invalid_argument("audio buffer channels must have the same length");
  }
  // Written as a negation so that NaN is rejected too.
  if (!(sampleRate > 0)) {
    throw std::invalid_argument("an audio buffer needs a positive sample rate");
  }
  // make_shared cannot reach the private constructor, hence the plain new.
  return std::shared_ptr<const AudioBuffer>(new AudioBuffer(std::move(channels), sampleRate));
}

AudioBuffer::AudioBuffer(std::vector<std::vector<float>> channels, double sampleRate)
    : channels_(std::move(channels)), sampleRate_(sampleRate) {}

}  // namespace podem
