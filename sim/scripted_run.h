// ScriptedRun: one run played without a person — a RunSession with an in-memory store, no sound
// and a manual clock, fed its taps by step number (and, if asked, the autopilot's). It plays
// through the same input path as the game, so a seed, a preset, an orbit count and a tap list
// replay a run exactly. The headless runner and the frame renderer drive runs through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/audio_facade.h"
#include "core/clock.h"
#include "core/key_value_store.h"
#include "core/launch_settings.h"
#include "core/telemetry_event.h"
#include "sim/run_session.h"

namespace podem {

struct ScriptedRunOptions {
  LaunchSettings launch;
  std::string difficulty = kDefaultDifficulty;
  std::vector<int> taps;   // run frames; a frame listed twice taps twice
  bool autopilot = false;  // taps by itself as well as at the listed frames
  std::vector<TelemetrySink*> telemetrySinks;
  Viewport viewport;
};

class ScriptedRun {
 public:
  // Starts the run at once, as the first tap on the title does.
  explicit ScriptedRun(ScriptedRunOptions options);

  // Taps what is due at the current run frame, then advances one fixed step.
  void step();
  bool over() const { return session_->state() == RunState::GameOver; }
  // Steps taken so far.
  long long steps() const { return steps_; }
  const RunSession& session() const { return *session_; }
  const GameConfig& config() const { return config_; }

 private:
  ScriptedRunOptions options_;
  GameConfig config_;
  MemoryKeyValueStore store_;
  SilentAudioFacade audio_;
  ManualClock clock_;
  std::unique_ptr<RunSession> session_;
  long long steps_ = 0;
};

}  // namespace podem
