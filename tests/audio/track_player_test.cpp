/*
 * Drives a TrackPlayer in fixed 60 Hz steps against a scripted track, so wishes, start answers and
 * elapsed time can be interleaved exactly. Updates move the player towards playing or fading, and
 * the test's answers settle the starts it has asked for. The checks compare the player's state and
 * level with the calls and volume that reached the track. The track is declared before the player
 * throughout, because the player works on it by reference and must go first.
 */
#include "audio/track_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/run_tracks.h"
#include "tests/audio/sound_test_support.h"

namespace podem {
namespace {

using testing::ScriptedTrack;

constexpr double kStep = 1.0 / 60.0;
constexpr double kVolume = 0.4;
constexpr double kFallPerStep = kVolume * kStep / 0.7;

// Want and Drop each advance time by one step; Accept and Refuse answer the waiting starts and
// take no time.
enum class Act { Want, Drop, Accept, Refuse };

struct Move {
  Act act;
  int times = 1;
};

// The expected values hold after the last move, and plays and pauses are totals over the whole
// case.
struct TransitionCase {
  const char* what;
  std::vector<Move> moves;
  TrackState state;
  double level;
  int plays;
  int pauses;
};

// Answering empties the track's waiting list, so an Accept or Refuse with no start outstanding
// does nothing.
void perform(TrackPlayer& player, ScriptedTrack& track, const std::vector<Move>& moves) {
  for (const Move& move : moves) {
    for (int i = 0; i < move.times; ++i) {
      if (move.act == Act::Want || move.act == Act::Drop) player.update(move.act == Act::Want, kStep);
      if (move.act == Act::Accept || move.act == Act::Refuse) track.answer(move.act == Act::Accept);
    }
  }
}

TEST(TrackPlayerTest, Transitions) {
  // Step counts sit on either side of a time limit. The retry interval of 0.4 s is 24 steps, so 23
  // further wishes after a refusal leave the player stopped and the 24th starts it again. The fade
  // of 0.7 s is 42 steps, so after 41 drops exactly one step's worth of level remains.
  const TransitionCase cases[] = {
      {"the first wish starts at once, at full level", {{Act::Want}}, TrackState::Starting, kVolume, 1, 0},
      {"an accepted start plays", {{Act::Want}, {Act::Accept}}, TrackState::Playing, kVolume, 1, 0},
      {"a refused start stops", {{Act::Want}, {Act::Refuse}}, TrackState::Stopped, kVolume, 1, 0},
      {"no retry before 0.4 s",
       {{Act::Want}, {Act::Refuse}, {Act::Want, 23}},
       TrackState::Stopped,
       kVolume,
       1,
       0},
      {"a retry at 0.4 s",
       {{Act::Want}, {Act::Refuse}, {Act::Want, 24}},
       TrackState::Starting,
       kVolume,
       2,
       0},
      {"and every 0.4 s after",
       {{Act::Want}, {Act::Refuse}, {Act::Want, 24}, {Act::Refuse}, {Act::Want, 24}},
       TrackState::Starting,
       kVolume,
       3,
       0},
      {"staying wanted while playing changes nothing",
       {{Act::Want}, {Act::Accept}, {Act::Want, 60}},
       TrackState::Playing,
       kVolume,
       1,
       0},
      {"a fall fades linearly",
       {{Act::Want}, {Act::Accept}, {Act::Drop, 10}},
       TrackState::Fading,
       kVolume - 10 * kFallPerStep,
       1,
       0},
      {"a fading track wanted again recovers at once without restarting",
       {{Act::Want}, {Act::Accept}, {Act::Drop, 20}, {Act::Want}},
       TrackState::Playing,
       kVolume,
       1,
       0},
      {"still fading one step before 0.7 s",
       {{Act::Want}, {Act::Accept}, {Act::Drop, 41}},
       TrackState::Fading,
       kFallPerStep,
       1,
       0},
      {"silent, paused and stopped at 0.7 s",
       {{Act::Want}, {Act::Accept}, {Act::Drop, 42}},
       TrackState::Stopped,
       0,
       1,
       1},
      {"a stopped track wanted again attempts at once",
       {{Act::Want}, {Act::Accept}, {Act::Drop, 42}, {Act::Want}},
       TrackState::Starting,
       kVolume,
       2,
       1},
      {"a starting track fades too",
       {{Act::Want}, {Act::Drop}},
       TrackState::Fading,
       kVolume - kFallPerStep,
       1,
       0},
      {"an acceptance arriving while fading keeps fading",
       {{Act::Want}, {Act::Drop}, {Act::Accept}},
       TrackState::Fading,
       kVolume - kFallPerStep,
       1,
       0},
      {"a refusal arriving after the fade ended changes nothing",
       {{Act::Want}, {Act::Drop, 42}, {Act::Refuse}},
       TrackState::Stopped,
       0,
       1,
       1},
      {"never wanted: nothing happens", {{Act::Drop, 30}}, TrackState::Stopped, 0, 0, 0},
  };
  for (const TransitionCase& c : cases) {
    ScriptedTrack track;
    TrackPlayer player(track, menuTrackLevels());
    perform(player, track, c.moves);
    EXPECT_EQ(player.state(), c.state) << c.what;
    EXPECT_NEAR(player.level(), c.level, 1e-12) << c.what;
    EXPECT_EQ(track.plays, c.plays) << c.what;
    EXPECT_EQ(track.pauses, c.pauses) << c.what;
    // The scripted volume begins at -1, so a negative value means the player never set one and
    // there is nothing to compare.
    if (track.volume >= 0) {
      EXPECT_DOUBLE_EQ(track.volume, player.level()) << c.what;
    }
    EXPECT_EQ(track.seeks, 0) << c.what << ": only a playlist's selection rewinds";
  }
}

struct FadeCase {
  const char* what;
  TrackLevels levels;
  int stepsToSilence;  // the first step at or past the fade duration
};

// Counts the steps from full level to Stopped. A duration that is not a whole number of steps
// rounds up: 1.0948 s × 60 is 65.7, so silence comes on step 66.
TEST(TrackPlayerTest, FadeLengths) {
  const FadeCase cases[] = {
      {"menu track, 0.7 s", menuTrackLevels(), 42},
      {"run track, 1.0948 s", runTrackLevels(runTracks()[0]), 66},
      {"trimmed run track, same time", runTrackLevels(runTracks()[9]), 66},
  };
  for (const FadeCase& c : cases) {
    ScriptedTrack track;
    TrackPlayer player(track, c.levels);
    player.update(true, kStep);
    track.answer(true);
    int steps = 0;
    // The bound of 1000 steps turns a fade that never ends into a failed count instead of a hang.
    while (player.state() != TrackState::Stopped && steps < 1000) {
      player.update(false, kStep);
      ++steps;
    }
    EXPECT_EQ(steps, c.stepsToSilence) << c.what;
    EXPECT_EQ(track.volume, 0.0) << c.what;
    // Once stopped, the time since the last attempt equals the full retry interval, which is why a
    // new wish starts the track at once instead of waiting.
    EXPECT_DOUBLE_EQ(player.sinceAttempt(), c.levels.retryInterval) << c.what;
  }
}

TEST(TrackPlayerTest, AnswerArrivingAfterThePlayerIsGoneIsDropped) {
  ScriptedTrack track;
  {
    TrackPlayer player(track, menuTrackLevels());
    player.update(true, kStep);
  }
  // The track still holds the callback from the start, so answering now calls it after the player
  // is destroyed; it must not reach into that player.
  track.answer(true);
  EXPECT_EQ(track.plays, 1);
}

// A broken track counts as ended too, so code that waits for the end is not stuck on a file that
// will never play. The reverse does not hold: a track that merely ended is still playable.
TEST(TrackPlayerTest, EndedCoversUnplayableTracks) {
  ScriptedTrack track;
  TrackPlayer player(track, menuTrackLevels());
  EXPECT_FALSE(player.ended());
  track.hasEnded = true;
  EXPECT_TRUE(player.ended());
  EXPECT_FALSE(player.unplayable());
  track.hasEnded = false;
  track.broken = true;
  EXPECT_TRUE(player.ended());
  EXPECT_TRUE(player.unplayable());
  player.rewind();
  EXPECT_EQ(track.seeks, 1);
}

}  // namespace
}  // namespace podem
