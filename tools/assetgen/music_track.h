// MusicTrack: makes one music file from its SongPlan — composes the score, renders the mix, masters
// it to the common loudness (or the plan's offset from it) and encodes it as AAC in MP4.
#pragma once

#include <filesystem>

#include "tools/assetgen/music_renderer.h"
#include "tools/assetgen/song_plan.h"

namespace podem::assetgen {

struct MasteredTrack {
  StereoBuffer samples;
  double loudness;  // LUFS, as mastered
};

class MusicTrack {
 public:
  static MasteredTrack make(const SongPlan& plan);
  // Makes the track and writes it to `path`; returns its loudness. Throws on a write failure.
  static double write(const SongPlan& plan, const std::filesystem::path& path);
};

}  // namespace podem::assetgen
