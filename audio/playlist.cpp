/*
 * Steps through borrowed track players with one index that serves both the players and their
 * labels. Every change of track goes through select(), which also rewinds it. The constructor
 * refuses an empty list, since stepping divides by the count.
 */
#include "audio/playlist.h"

#include <algorithm>
#include <stdexcept>

namespace podem {
namespace {

std::vector<std::string> numberedLabels(std::size_t count) {
  std::vector<std::string> labels;
  for (std::size_t i = 1; i <= count; ++i) {
    labels.push_back("TRACK " + std::to_string(i) + "/" + std::to_string(count));
  }
  return labels;
}

}  // namespace

Playlist::Playlist(std::vector<TrackPlayer*> tracks, std::optional<std::vector<std::string>> labels)
    : tracks_(std::move(tracks)) {
  if (tracks_.empty()) throw std::invalid_argument("a playlist needs at least one track");
  if (labels && labels->size() != tracks_.size()) {
    throw std::invalid_argument("playlist labels must match the track count");
  }
  labels_ = labels ? std::move(*labels) : numberedLabels(tracks_.size());
}

// Compares addresses, so only the very same player object counts as carried.
bool Playlist::carries(const TrackPlayer& track) const {
  return std::find(tracks_.begin(), tracks_.end(), &track) != tracks_.end();
}

const std::string& Playlist::next() {
  select((current_ + 1) % count());
  return label();
}

const std::string& Playlist::previous() {
  // Adding count() - 1 steps back without taking the unsigned index below zero: from 0 of 11
  // tracks, (0 + 10) % 11 = 10.
  select((current_ + count() - 1) % count());
  return label();
}

std::optional<std::string> Playlist::update(bool wanted, double step) {
  std::optional<std::string> moved;
  // Moving on comes before the loop, so the new track is the wanted one in this same step. In a
  // list of one, next() selects and rewinds the same track, which therefore repeats.
  if (wanted && currentTrack().ended() && !nonePlayable()) moved = next();
  for (std::size_t i = 0; i < count(); ++i) tracks_[i]->update(wanted && i == current_, step);
  return moved;
}

void Playlist::select(std::size_t index) {
  current_ = index;
  tracks_[current_]->rewind();
}

// Every track has refused to play for good: moving on would only cycle through the titles.
bool Playlist::nonePlayable() const {
  return std::all_of(tracks_.begin(), tracks_.end(), [](const TrackPlayer* t) { return t->unplayable(); });
}

}  // namespace podem
