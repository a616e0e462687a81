/*
 * Pins the table of run tracks and the volume, fade and retry values given to the menu and run
 * players, so a change to either has to be made here as well.
 */
#include "audio/run_tracks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace podem {
namespace {

TEST(RunTracksTest, ElevenTracksWithoutAnEighthFileAndOnlyTheFirstPreloaded) {
  const auto& tracks = runTracks();
  ASSERT_EQ(tracks.size(), 11U);
  std::set<std::string> sources;
  // The set drops duplicates, so a size of 11 proves that no two tracks share a file.
  for (const RunTrack& track : tracks) sources.emplace(track.source);
  EXPECT_EQ(sources.size(), 11U);
  EXPECT_EQ(sources.count("podem-run-8.m4a"), 0U);
  EXPECT_EQ(tracks.front().title, "Blue Shift");
  EXPECT_EQ(tracks.front().preload, TrackPreload::Auto);
  for (std::size_t i = 1; i < tracks.size(); ++i) EXPECT_EQ(tracks[i].preload, TrackPreload::None) << i;
  EXPECT_EQ(tracks.back().source, "podem-run-12.m4a");
}

struct LevelCase {
  const char* what;
  TrackLevels levels;
  double volume;
  double fade;
};

TEST(RunTracksTest, PlayerLevels) {
  // Both run rows fade over 1.0948 and the menu over 0.7, while the volume depends on the track:
  // 0.64 for index 9 against 0.4 for index 0.
  const LevelCase cases[] = {
      {"menu", menuTrackLevels(), 0.4, 0.7},
      {"Blue Shift", runTrackLevels(runTracks()[0]), 0.4, 1.0948},
      {"Chefão do Tamborzão, trimmed", runTrackLevels(runTracks()[9]), 0.64, 1.0948},
  };
  for (const LevelCase& c : cases) {
    EXPECT_DOUBLE_EQ(c.levels.volume, c.volume) << c.what;
    EXPECT_NEAR(c.levels.fadeDuration, c.fade, 1e-12) << c.what;
    EXPECT_DOUBLE_EQ(c.levels.retryInterval, 0.4) << c.what;
  }
  // Ties index 9 to the title named in the table above, so reordering the tracks fails here too.
  EXPECT_EQ(runTracks()[9].title, "Chefão do Tamborzão");
}

}  // namespace
}  // namespace podem
