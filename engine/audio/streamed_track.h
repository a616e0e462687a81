// StreamedTrack: one music file (AAC in MP4) played through the AudioDevice, beside the voices and
// not through the master level. A decoder thread of its own fills a ring buffer ahead of the
// callback, so no frame waits for decoding. The music players make one per file at start.
//
// play() is asynchronous: the answer arrives through the device's poll(). It fails while the device
// is suspended (no user input yet) and for a file that cannot be decoded; a damaged file leaves the
// track silent for good. The AudioDevice must outlive its tracks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/audio_device.h"

namespace podem {

enum class TrackPreload { Auto, None };  // "auto": load at once; "none": load on the first play

struct StreamedTrackState;

class StreamedTrack {
 public:
  StreamedTrack(AudioDevice& device, std::string path, TrackPreload preload, bool loop);
  ~StreamedTrack();
  StreamedTrack(const StreamedTrack&) = delete;
  StreamedTrack& operator=(const StreamedTrack&) = delete;

  // `done(true)` once the track is playing, `done(false)` when it cannot play; called during poll().
  // Playing an ended track starts it again from the beginning.
  void play(std::function<void(bool)> done);
  // Stops at the current position; a play still waiting for the file fails.
  void pause();
  // 0 … 1, effective at once.
  void setVolume(double volume);
  double volume() const;
  void seekToStart();
  // True once a non-looping track has played to its end (until it is sought or played again).
  bool ended() const;
  bool playing() const;
  const std::string& path() const { return path_; }

 private:
  void startDecoder();

  AudioDevice& device_;
  std::string path_;
  bool loop_;
  std::shared_ptr<StreamedTrackState> shared_;
  std::thread decoder_;
};

}  // namespace podem
