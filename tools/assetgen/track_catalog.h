// The music of the game: the menu loop and the eleven run tracks, one SongPlan each, in the order
// and with the file names the music players expect. Each plan takes its character from its title.
#pragma once

#include <vector>

#include "tools/assetgen/song_plan.h"

namespace podem::assetgen {

// Common integrated loudness of the music, LUFS; a plan's loudnessOffset moves a track from it.
inline constexpr double kMusicLoudness = -18.0;

std::vector<SongPlan> trackCatalog();

}  // namespace podem::assetgen
