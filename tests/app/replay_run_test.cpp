// ReplayRun: a row recorded from a headless run replays to its score and frame at every speed,
// under the rules it was played with; rows whose taps, frames or rules do not match are refused.
#include "app/replay_run.h"

#include <gtest/gtest.h>

#include "core/game_config.h"
#include "patterns/pattern_library.h"
#include "store/launch_parameters.h"

namespace podem {
namespace {

// A run played by the autopilot for its first 900 frames, then left to die; kept as a hall row.
HallRow recordedRow(const LaunchPairs& rules, const std::string& difficulty = "cadet") {
  LaunchPairs pairs = {{"seed", "replay-test"}, {"orbits", "2"}};
  pairs.insert(pairs.end(), rules.begin(), rules.end());
  ScriptedRunOptions options;
  options.launch = readLaunchSettings(pairs, 0, patternIds());
  options.difficulty = difficulty;
  options.autopilot = true;
  ScriptedRun lead(options);
  while (lead.steps() < 900 && !lead.over()) lead.step();
  options.autopilot = false;
  options.taps = lead.session().runTaps();
  ScriptedRun played(options);
  while (!played.over() && played.steps() < 60 * 120) played.step();
  RunRecord record = *played.session().runRecord();
  record.rules = rules;
  return HallRow::fromRecord(record, 1);
}

TEST(ReplayRun, RecordedRowReplaysToItsScoreAtEverySpeed) {
  const HallRow row = recordedRow({});
  ASSERT_GT(row.taps.size(), 3u);
  EXPECT_EQ(ReplayRun::check(row), std::nullopt);
  int stepsAtOne = 0;
  for (int speed : {1, 2, 4}) {
    ReplayRun replay(row);
    while (replay.speed() < speed) replay.faster();
    int steps = 0;
    while (!replay.finished() && steps < 60 * 200) {
      replay.advance();
      ++steps;
    }
    EXPECT_EQ(replay.score(), row.score) << speed;
    EXPECT_EQ(replay.snapshot().state, RunState::GameOver);
    if (speed == 1) stepsAtOne = steps;
    EXPECT_NEAR(steps, stepsAtOne / speed, 1) << speed;
  }
}

TEST(ReplayRun, RulesThePlayerHadAreReplayedToo) {
  const HallRow row = recordedRow({{"hold", "rush"}});
  EXPECT_EQ(ReplayRun::check(row), std::nullopt);
  HallRow without = row;
  without.replay->rules.clear();
  EXPECT_NE(ReplayRun::check(without), std::nullopt);
}

TEST(ReplayRun, RowsThatDoNotReachTheirEndAreRefused) {
  const HallRow row = recordedRow({});
  HallRow lateEnd = row;
  lateEnd.replay->frames += 1;
  HallRow higher = row;
  higher.score += 5;
  HallRow notAFrame = row;
  notAFrame.taps[0] = -3;
  const std::string score = std::to_string(static_cast<int>(row.score));
  const struct {
    HallRow row;
    std::string line;
  } cases[] = {
      {lateEnd, "Replay refused: its taps end at frame " + std::to_string(row.replay->frames) + ", not " +
                    std::to_string(row.replay->frames + 1)},
      {higher, "Replay refused: its taps reach " + score + ", not " +
                   std::to_string(static_cast<int>(row.score + 5))},
      {notAFrame, "Replay refused: the run is damaged"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplayRun::check(c.row), c.line);
}

TEST(ReplayRun, TagShowsTheRowAndPulsesRecentTaps) {
  HallRow row = recordedRow({});
  row.name = "ABC";
  ReplayRun replay(row);
  const int firstTap = static_cast<int>(row.taps.front());
  while (replay.snapshot().state == RunState::Playing && replay.tag().pulseAges.empty()) replay.advance();
  const ReplayTagView tag = replay.tag();
  EXPECT_EQ(tag.name, "ABC");
  EXPECT_EQ(tag.score, row.score);
  EXPECT_EQ(tag.speed, 1);
  ASSERT_EQ(tag.pulseAges.size(), 1u);
  EXPECT_NEAR(tag.pulseAges[0], 1.0 / 60, 1e-9);  // the tap at firstTap, one step ago
  EXPECT_GT(firstTap, 0);
}

}  // namespace
}  // namespace podem
