// MusicTrack: what a TrackPlayer needs of one music file — an asynchronous start that may be
// refused, pause, volume, rewind, and whether the track has ended or can never play. The game's
// tracks are StreamedMusicTracks; the player's tests drive it through a scripted track.
#pragma once

#include <functional>

namespace podem {

class MusicTrack {
 public:
  virtual ~MusicTrack() = default;

  // `done(true)` once playing, `done(false)` when refused; always answered later, never inside.
  virtual void play(std::function<void(bool)> done) = 0;
  virtual void pause() = 0;
  virtual void setVolume(double volume) = 0;
  virtual void seekToStart() = 0;
  // A non-looping track has played to its end.
  virtual bool ended() const = 0;
  // The file is missing, truncated before its audio or not a music file: no start will ever succeed.
  virtual bool unplayable() const = 0;
};

}  // namespace podem
