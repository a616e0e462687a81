#include "engine/audio/track_stream.h"

#include <algorithm>
#include <cmath>

namespace podem {

TrackStream::TrackStream(std::size_t capacityFrames)
    : capacity_(std::max<std::size_t>(capacityFrames, 1)) {
  ring_ = std::make_unique_for_overwrite<float[]>(capacity_ * 2);
}

std::size_t TrackStream::writableFrames() const {
  // The read position can lag behind a discard until the callback applies it; counting from it
  // keeps the producer off frames the consumer may still be reading.
  return capacity_ - static_cast<std::size_t>(written_.load() - read_.load());
}

std::size_t TrackStream::write(const float* interleaved, std::size_t frames) {
  const std::size_t count = std::min(frames, writableFrames());
  const std::uint64_t start = written_.load();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t slot = static_cast<std::size_t>((start + i) % capacity_) * 2;
    ring_[slot] = interleaved[i * 2];
    ring_[slot + 1] = interleaved[i * 2 + 1];
  }
  written_.store(start + count);
  return count;
}

void TrackStream::discardWritten() {
  discardedUpTo_.store(written_.load());
}

void TrackStream::markEnd() {
  end_.store(written_.load());
}

void TrackStream::clearEnd() {
  end_.store(kNoEnd);
}

void TrackStream::setVolume(float volume) {
  volume_.store(std::isfinite(volume) ? std::clamp(volume, 0.0F, 1.0F) : 0.0F);
}

bool TrackStream::reachedEnd() const {
  const std::uint64_t end = end_.load();
  return end != kNoEnd && read_.load() >= end;
}

std::uint64_t TrackStream::consumerStart() {
  const std::uint64_t discarded = discardedUpTo_.load();
  std::uint64_t position = read_.load();
  if (position < discarded) {
    position = discarded;
    read_.store(position);
  }
  return position;
}

void TrackStream::mixInto(float* out, std::size_t frames) {
  // Discards are applied even while paused so that a rewound, paused track can refill its ring.
  const std::uint64_t start = consumerStart();
  if (!playing_.load()) {
    return;
  }
  const std::size_t count = std::min<std::size_t>(frames, static_cast<std::size_t>(written_.load() - start));
  const float gain = volume_.load();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t slot = static_cast<std::size_t>((start + i) % capacity_) * 2;
    out[i * 2] += gain * ring_[slot];
    out[i * 2 + 1] += gain * ring_[slot + 1];
  }
  read_.store(start + count);
}

}  // namespace podem
