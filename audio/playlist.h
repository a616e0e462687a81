// Playlist: the run tracks of the current order, one after another. It selects (and rewinds) the
// current track, moves on by itself when the current track has ended — or cannot play at all — and
// keeps every other track faded out. GameAudio builds a new one whenever a run begins or the music
// mode changes, and steps it when the player skips a track.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "audio/track_player.h"

namespace podem {

class Playlist {
 public:
  // Throws std::invalid_argument "a playlist needs at least one track" for no tracks and "playlist
  // labels must match the track count" for labels of another number. Without labels the tracks
  // are called "TRACK <i>/<n>".
  explicit Playlist(std::vector<TrackPlayer*> tracks, std::optional<std::vector<std::string>> labels = {});

  std::size_t index() const { return current_; }
  std::size_t count() const { return tracks_.size(); }
  const std::string& label() const { return labels_[current_]; }
  TrackPlayer& currentTrack() const { return *tracks_[current_]; }
  bool carries(const TrackPlayer& track) const;

  void restart() { select(0); }
  const std::string& next();
  const std::string& previous();

  // Moves on when the run music is wanted and the current track has ended (unless no track of the
  // list can play at all), then updates every track, wanted only for the current one. Returns the
  // new label when it moved on.
  std::optional<std::string> update(bool wanted, double step);

 private:
  void select(std::size_t index);
  bool nonePlayable() const;

  std::vector<TrackPlayer*> tracks_;
  std::vector<std::string> labels_;
  std::size_t current_ = 0;
};

}  // namespace podem
