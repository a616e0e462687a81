// The game's music: the menu track that loops on the title screen and the eleven run tracks in
// table order, with their titles (shown when a track starts), files, preload modes, moods (which
// music modes play them) and level trims, and the levels and fades of their players.
#pragma once

#include <string_view>
#include <vector>

#include "audio/track_player.h"
#include "engine/audio/streamed_track.h"

namespace podem {

struct RunTrack {
  std::string_view title;
  std::string_view source;
  TrackPreload preload;
  std::string_view mood;  // "drive" or "ambient"
  double trim = 1;        // multiplies the track's level
};

inline constexpr std::string_view kMenuTrackSource = "podem-menu.m4a";

const std::vector<RunTrack>& runTracks();

// The menu track's player levels: full level 0.4, fading out in 0.7 s.
TrackLevels menuTrackLevels();
// A run track's player levels: 0.4 × trim, fading out over 92 % of the death animation, so the
// music has gone by the time the wreck settles.
TrackLevels runTrackLevels(const RunTrack& track);

}  // namespace podem
