// TrackPlayer: plays one music track at its full level while it is wanted and fades it out when it
// is not. A start the platform refuses (no user input yet) is retried every retryInterval while the
// track is still wanted; a fading track that is wanted again recovers its level without restarting.
// Made once per music file; the controller drives the menu track's player and Playlist the run
// tracks' players, once per update step.
#pragma once

#include <memory>

#include "audio/music_track.h"

namespace podem {

enum class TrackState { Stopped, Starting, Playing, Fading };

struct TrackLevels {
  double volume = 0.4;         // full level
  double fadeDuration = 0.7;   // seconds from full level to silence
  double retryInterval = 0.4;  // seconds between start attempts
};

class TrackPlayer {
 public:
  TrackPlayer(MusicTrack& track, TrackLevels levels);
  TrackPlayer(const TrackPlayer&) = delete;
  TrackPlayer& operator=(const TrackPlayer&) = delete;

  // Rises when wanted, else falls; `step` is the update step in seconds.
  void update(bool wanted, double step);
  void rewind() { track_.seekToStart(); }
  // Played to its end — or unplayable, so that a playlist moves past it as if it had ended.
  bool ended() const { return track_.ended() || track_.unplayable(); }
  bool unplayable() const { return track_.unplayable(); }

  TrackState state() const { return state_; }
  double level() const { return level_; }
  double sinceAttempt() const { return sinceAttempt_; }

 private:
  void rise(double step);
  void fall(double step);
  void attempt();
  void setLevel(double level);

  MusicTrack& track_;
  TrackLevels levels_;
  TrackState state_ = TrackState::Stopped;
  double level_ = 0;
  double sinceAttempt_;
  // Start answers arrive later through the device; they must not outlive the player.
  std::shared_ptr<TrackPlayer*> self_ = std::make_shared<TrackPlayer*>(this);
};

}  // namespace podem
