/*
 * Holds the fixed table of run tracks and derives the levels and fade times of the menu and run
 * players from one base volume.
 */
#include "audio/run_tracks.h"

#include "core/game_config.h"

namespace podem {
namespace {

constexpr double kMusicVolume = 0.4;
constexpr double kMenuFade = 0.7;
constexpr double kRunFadeShareOfDeath = 0.92;

}  // namespace

// The table is built on the first call and lives until the program exits, so callers may keep the
// reference, and indices made by playlistOrder go on naming the same tracks. Rows that give no
// trim take 1.
const std::vector<RunTrack>& runTracks() {
  static const std::vector<RunTrack> tracks = {
      {"Blue Shift", "podem-run-1.m4a", TrackPreload::Auto, "drive"},
      {"Solar Wake", "podem-run-2.m4a", TrackPreload::None, "ambient"},
      {"Night Relay", "podem-run-3.m4a", TrackPreload::None, "drive"},
      {"Far Orbit", "podem-run-4.m4a", TrackPreload::None, "ambient"},
      {"Cathedral Cartridge", "podem-run-5.m4a", TrackPreload::None, "ambient"},
      {"Pixel Afterglow", "podem-run-6.m4a", TrackPreload::None, "ambient"},
      {"Pixel Drift", "podem-run-7.m4a", TrackPreload::None, "drive"},
      {"Pulse Count-In", "podem-run-9.m4a", TrackPreload::None, "drive"},
      {"Nocturne 8-Bit", "podem-run-10.m4a", TrackPreload::None, "ambient"},
      {"Chefão do Tamborzão", "podem-run-11.m4a", TrackPreload::None, "drive", 1.6},
      {"Baile de Bits", "podem-run-12.m4a", TrackPreload::None, "drive"},
  };
  return tracks;
}

TrackLevels menuTrackLevels() {
  return TrackLevels{.volume = kMusicVolume, .fadeDuration = kMenuFade};
}

TrackLevels runTrackLevels(const RunTrack& track) {
  // A trim of 1.6 gives 0.4 × 1.6 = 0.64; a trim above 2.5 would push the level past 1.
  return TrackLevels{.volume = kMusicVolume * track.trim,
                     .fadeDuration = DeathConfig{}.duration * kRunFadeShareOfDeath};
}

}  // namespace podem
