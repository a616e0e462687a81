#include "audio/track_player.h"

#include <algorithm>

namespace podem {
namespace {

// Sixty steps of 1/60 s add up to a hair under a second: a time "reached" allows for that.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

TrackPlayer::TrackPlayer(MusicTrack& track, TrackLevels levels)
    : track_(track), levels_(levels), sinceAttempt_(levels.retryInterval) {}

void TrackPlayer::update(bool wanted, double step) {
  if (wanted) {
    rise(step);
  } else {
    fall(step);
  }
}

// No fade-in: a wanted track is at full level at once.
void TrackPlayer::rise(double step) {
  setLevel(levels_.volume);
  if (state_ == TrackState::Fading) {
    state_ = TrackState::Playing;
  } else if (state_ == TrackState::Stopped) {
    sinceAttempt_ += step;
    if (sinceAttempt_ + kTimeTolerance >= levels_.retryInterval) attempt();
  }
}

void TrackPlayer::fall(double step) {
  if (state_ == TrackState::Stopped) return;
  state_ = TrackState::Fading;
  setLevel(std::max(0.0, level_ - levels_.volume * step / levels_.fadeDuration));
  if (level_ > 0) return;
  // The position stays: only selection in a playlist rewinds.
  track_.pause();
  state_ = TrackState::Stopped;
  sinceAttempt_ = levels_.retryInterval;
}

void TrackPlayer::attempt() {
  state_ = TrackState::Starting;
  sinceAttempt_ = 0;
  track_.play([weak = std::weak_ptr<TrackPlayer*>(self_)](bool ok) {
    const auto self = weak.lock();
    if (!self || (*self)->state_ != TrackState::Starting) return;
    (*self)->state_ = ok ? TrackState::Playing : TrackState::Stopped;
  });
}

void TrackPlayer::setLevel(double level) {
  level_ = level;
  track_.setVolume(level);
}

}  // namespace podem
