// ReplayRun: a hall row played again from its seed, shelf, launch rules and taps, one fixed step
// after another exactly as it was played, watched at 1×, 2× or 4×. It runs on a headless run of
// its own (its own in-memory store, no sound, no telemetry sinks), so watching never changes best
// scores, hall rows or the event log. The controller shows it in the arena with the replay tag;
// before that, `check` plays the row through unseen, so a row whose taps do not reach its score
// is refused rather than shown drifting away from it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "render/shared/screen_state.h"
#include "sim/run_snapshot.h"
#include "sim/scripted_run.h"
#include "store/hall_row.h"

namespace podem {

class ReplayRun {
 public:
  // The row must have replay fields (see replayRefusal in store/replay_file.h).
  explicit ReplayRun(HallRow row);

  // Plays the row to its end without showing it: none when it ends on the row's score at the
  // row's frame, else the line refusing it. Stored fields are checked first.
  static std::optional<std::string> check(const HallRow& row);

  // One step of watching: one, two or four steps of the run, stopping at its end.
  void advance();
  // The run has reached its game over: the watching is done.
  bool finished() const { return run_->over(); }
  void faster();
  void slower();
  int speed() const { return speed_; }
  int score() const { return run_->session().score(); }
  RunSnapshot snapshot() const { return run_->session().snapshot(); }
  ReplayTagView tag() const;
  const HallRow& row() const { return row_; }

 private:
  static ScriptedRunOptions optionsFor(const HallRow& row);

  HallRow row_;
  std::unique_ptr<ScriptedRun> run_;  // the session inside keeps pointers to the run's own parts
  int speed_ = 1;
};

}  // namespace podem
