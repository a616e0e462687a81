// TrackStream: the hand-over point between one music track's decoder thread and the mixer.
// A single-producer single-consumer ring of interleaved stereo frames at the device rate, plus the
// track's play flag and volume. The decoder thread writes, the audio callback reads and mixes, and the
// game thread flips the flag and the volume; nobody waits on anybody.
//
// Positions are monotonic frame counters, so a seek can drop everything written before it
// (discardWritten) without the producer touching the consumer's read position, and the end of a
// non-looping stream is a position that the consumer has reached or not.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace podem {

class TrackStream {
 public:
  explicit TrackStream(std::size_t capacityFrames);

  // Decoder thread.
  std::size_t writableFrames() const;
  std::size_t write(const float* interleaved, std::size_t frames);
  void discardWritten();
  void markEnd();
  void clearEnd();

  // Game thread.
  void setPlaying(bool playing) { playing_.store(playing); }
  bool playing() const { return playing_.load(); }
  void setVolume(float volume);
  float volume() const { return volume_.load(); }
  bool reachedEnd() const;

  // Audio callback: adds volume × the next frames to `out` (interleaved stereo) while playing.
  void mixInto(float* out, std::size_t frames);

 private:
  std::uint64_t consumerStart();

  static constexpr std::uint64_t kNoEnd = UINT64_MAX;

  // Left uninitialised: only frames the decoder has written are ever read, and a ring of several
  // seconds made on the game thread at start-up would otherwise be zeroed page by page there.
  std::unique_ptr<float[]> ring_;
  std::size_t capacity_;
  std::atomic<std::uint64_t> written_{0};
  std::atomic<std::uint64_t> read_{0};
  std::atomic<std::uint64_t> discardedUpTo_{0};
  std::atomic<std::uint64_t> end_{kNoEnd};
  std::atomic<bool> playing_{false};
  std::atomic<float> volume_{1.0F};
};

}  // namespace podem
