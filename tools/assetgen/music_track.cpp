/*
 * Takes a plan through composing, rendering and mastering in memory before anything reaches the
 * disk. write() calls make() first, so a failure while making the track leaves no new folder or
 * file behind.
 */
#include "tools/assetgen/music_track.h"

#include "engine/media/aac_encoder.h"
#include "tools/assetgen/composer.h"
#include "tools/assetgen/file_output.h"
#include "tools/assetgen/mastering.h"
#include "tools/assetgen/track_catalog.h"

namespace podem::assetgen {

MasteredTrack MusicTrack::make(const SongPlan& plan) {
  const Score score = Composer(plan).compose();
  StereoBuffer mix = MusicRenderer::render(plan, score);
  MasterSettings settings;
  settings.loudness = kMusicLoudness + plan.loudnessOffset;
  settings.loop = plan.ending == Ending::Loop;
  if (plan.ending == Ending::FadeOut) {
    // The fade spans the last endingBeats of the score: 128 beats with 8 of ending at 120 bpm
    // start it at 120 * 0.5 = 60 seconds.
    settings.fadeOutFrom = (score.lengthBeats - plan.endingBeats) * plan.secondsPerBeat();
  }
  const double loudness = Mastering::apply(mix, settings);
  return {std::move(mix), loudness};
}

double MusicTrack::write(const SongPlan& plan, const std::filesystem::path& path) {
  const MasteredTrack track = make(plan);
  prepareFolderFor(path);
  encodeAacMp4(path.string(), track.samples, AacEncoding{.fastSearch = true});
  return track.loudness;
}

}  // namespace podem::assetgen
