// StreamedMusicTrack: a MusicTrack over the audio output's StreamedTrack (one music file streamed
// beside the voices). GameAudio makes one per music file at start.
//
// A refused start is expected while the device is suspended; a start refused while the device runs
// means the file could not be opened or decoded, and the track is then unplayable for good.
#pragma once

#include <memory>
#include <string>

#include "audio/music_track.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/streamed_track.h"

namespace podem {

class StreamedMusicTrack : public MusicTrack {
 public:
  StreamedMusicTrack(AudioDevice& device, std::string path, TrackPreload preload, bool loop);

  void play(std::function<void(bool)> done) override;
  void pause() override;
  void setVolume(double volume) override { track_.setVolume(volume); }
  void seekToStart() override { track_.seekToStart(); }
  bool ended() const override { return track_.ended(); }
  bool unplayable() const override { return *unplayable_; }

 private:
  AudioDevice& device_;
  StreamedTrack track_;
  // Shared with pending answers, which may arrive after the track is gone.
  std::shared_ptr<bool> unplayable_ = std::make_shared<bool>(false);
  // Counts pauses: a pause fails a pending start, which says nothing about the file.
  std::shared_ptr<unsigned> pauses_ = std::make_shared<unsigned>(0);
};

}  // namespace podem
