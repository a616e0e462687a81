/*
 * Runs a Playlist over three players whose scripted tracks can be told to end, break or accept a
 * play request. Selecting a track moves the index with wrap-around and rewinds that track. An
 * update starts the current player if music is wanted, and moves on when its track has ended or
 * cannot play. The tests read the outcome from the returned label, the player states and the seek
 * counts.
 */
#include "audio/playlist.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "audio/run_tracks.h"
#include "tests/audio/sound_test_support.h"

namespace podem {
namespace {

using testing::ScriptedTrack;

constexpr double kStep = 1.0 / 60.0;

// Three scripted tracks with their players.
class PlaylistTest : public ::testing::Test {
 protected:
  PlaylistTest() {
    for (int i = 0; i < 3; ++i) {
      tracks.emplace_back();
      players.emplace_back(tracks.back(), menuTrackLevels());
      pointers.push_back(&players.back());
    }
  }

  // Players refer to their tracks and the pointers refer to the players. A deque keeps its
  // elements in place when it grows at the end, where a vector could move them and leave those
  // links dangling.
  std::deque<ScriptedTrack> tracks;
  std::deque<TrackPlayer> players;
  std::vector<TrackPlayer*> pointers;
};

TEST_F(PlaylistTest, ConstructionFaults) {
  // Turns the exception into its text, so a constructor that fails to throw shows up as "no error"
  // in the comparison.
  const auto message = [](auto make) -> std::string {
    try {
      make();
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
    return "no error";
  };
  EXPECT_EQ(message([] { Playlist({}); }), "a playlist needs at least one track");
  EXPECT_EQ(message([&] {
              Playlist(pointers, std::vector<std::string>{"one", "two"});
            }),
            "playlist labels must match the track count");
}

TEST_F(PlaylistTest, LabelsDefaultToTrackNumbers) {
  Playlist playlist(pointers);
  EXPECT_EQ(playlist.label(), "TRACK 1/3");
  EXPECT_EQ(playlist.next(), "TRACK 2/3");
  Playlist titled(pointers, std::vector<std::string>{"Far Orbit", "Blue Shift", "Pixel Drift"});
  EXPECT_EQ(titled.label(), "Far Orbit");
  EXPECT_EQ(titled.count(), 3U);
}

TEST_F(PlaylistTest, NextAndPreviousWrapAroundAndRewindTheSelectedTrack) {
  Playlist playlist(pointers);
  // Stepping back from index 0 wraps to index 2.
  EXPECT_EQ(playlist.previous(), "TRACK 3/3");
  EXPECT_EQ(tracks[2].seeks, 1);
  EXPECT_EQ(playlist.next(), "TRACK 1/3");
  EXPECT_EQ(playlist.next(), "TRACK 2/3");
  // This single seek comes from next() wrapping round to the first track; constructing the
  // playlist did not rewind it.
  EXPECT_EQ(tracks[0].seeks, 1);
  EXPECT_EQ(tracks[1].seeks, 1);
  playlist.restart();
  EXPECT_EQ(playlist.index(), 0U);
  EXPECT_EQ(tracks[0].seeks, 2);
}

TEST_F(PlaylistTest, OnlyTheCurrentTrackIsWanted) {
  Playlist playlist(pointers);
  playlist.restart();
  // An update returns a label only when it changes the selection, so starting the current track
  // gives none.
  EXPECT_EQ(playlist.update(true, kStep), std::nullopt);
  EXPECT_EQ(players[0].state(), TrackState::Starting);
  EXPECT_EQ(players[1].state(), TrackState::Stopped);
  EXPECT_TRUE(playlist.carries(players[2]));
  ScriptedTrack stray;
  TrackPlayer outside(stray, menuTrackLevels());
  EXPECT_FALSE(playlist.carries(outside));
}

TEST_F(PlaylistTest, EndedTrackIsFollowedByTheNextAndTheLastByTheFirst) {
  Playlist playlist(pointers);
  playlist.restart();
  playlist.update(true, kStep);
  // Accepts the pending play request, so the first player has a playing track to fade once the
  // playlist moves on.
  tracks[0].answer(true);
  tracks[0].hasEnded = true;
  EXPECT_EQ(playlist.update(true, kStep), std::optional<std::string>("TRACK 2/3"));
  // The update that notices the end also starts the following track, so no step is lost between
  // them.
  EXPECT_EQ(players[1].state(), TrackState::Starting);
  EXPECT_EQ(players[0].state(), TrackState::Fading);
  // Moves from the second track to the third, whose end must then wrap to the first.
  playlist.next();
  tracks[2].hasEnded = true;
  EXPECT_EQ(playlist.update(true, kStep), std::optional<std::string>("TRACK 1/3"));
  EXPECT_FALSE(tracks[0].hasEnded);  // selecting rewound it
}

TEST_F(PlaylistTest, EndedTrackWaitsWhileRunMusicIsNotWanted) {
  Playlist playlist(pointers);
  tracks[0].hasEnded = true;
  EXPECT_EQ(playlist.update(false, kStep), std::nullopt);
  EXPECT_EQ(playlist.index(), 0U);
}

TEST_F(PlaylistTest, UnplayableTrackIsSkippedAsIfItHadEnded) {
  Playlist playlist(pointers);
  tracks[0].broken = true;
  EXPECT_EQ(playlist.update(true, kStep), std::optional<std::string>("TRACK 2/3"));
  EXPECT_EQ(players[1].state(), TrackState::Starting);
}

TEST_F(PlaylistTest, PlaylistOfUnplayableTracksStaysPut) {
  Playlist playlist(pointers);
  for (ScriptedTrack& track : tracks) track.broken = true;
  // With nothing playable, skipping on would announce another title at each step, so the playlist
  // must report no change and keep its index.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(playlist.update(true, kStep), std::nullopt);
  EXPECT_EQ(playlist.index(), 0U);
}

}  // namespace
}  // namespace podem
