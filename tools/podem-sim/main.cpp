// podem-sim: plays one run headless, exactly as the game would, from a seed, an orbit count,
// a difficulty preset and the frame numbers of the taps (or the autopilot), and prints the
// run's events and a summary as JSON lines. Two invocations with the same arguments print the
// same bytes.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "sim/autopilot.h"
#include "sim/json_text.h"
#include "sim/key_value_store.h"
#include "sim/run_session.h"
#include "tools/podem-sim/sim_arguments.h"

namespace {

using namespace podem;

constexpr double kStep = 1.0 / 60.0;

// Prints each event as one line, tagged with the frame it was emitted in.
class PrintingSink : public TelemetrySink {
 public:
  explicit PrintingSink(bool enabled) : enabled_(enabled) {}
  void attach(const RunSession* session) { session_ = session; }
  void record(const TelemetryEvent& event) override {
    if (!enabled_) return;
    JsonValue line = {{"frame", session_ != nullptr ? session_->runFrame() : 0},
                      {"type", event.type},
                      {"payload", event.payload}};
    std::cout << toJsonText(line) << '\n';
  }

 private:
  bool enabled_;
  const RunSession* session_ = nullptr;
};

JsonValue summaryOf(const RunSession& session) {
  const RunSnapshot s = session.snapshot();
  JsonValue summary = {{"state", runStateName(s.state)}, {"score", s.score},
                       {"grazeScore", s.grazeScore},     {"progressionScore", s.progressionScore},
                       {"bestScore", s.bestScore},       {"runTime", s.runTime},
                       {"runFrame", session.runFrame()}};
  if (s.deathReason) summary["deathReason"] = *s.deathReason;
  summary["starsRestored"] = s.starsRestored;
  summary["taps"] = session.runTaps();
  return {{"summary", summary}};
}

int run(const SimArguments& args) {
  const LaunchSettings settings = readLaunchSettings(args.launchPairs, 0);
  MemoryKeyValueStore store;
  SilentAudioFacade audio;
  ManualClock clock;
  PrintingSink sink(args.events);
  RunSessionOptions options;
  options.config = applyPreset(baseConfig(), args.difficulty);
  options.inspector = settings;
  options.telemetrySinks = {&sink};
  options.storage = &store;
  options.audio = &audio;
  options.difficulty = args.difficulty;
  options.clock = &clock;
  RunSession session(std::move(options));
  sink.attach(&session);

  session.handlePrimaryInput(0);
  for (long long updates = 0; updates < args.steps; ++updates) {
    if (session.state() == RunState::GameOver) break;
    const double nowMs = static_cast<double>(updates) * 1000 / 60;
    clock.set(nowMs);
    if (session.isPlaying()) {
      const auto due = std::count(args.taps.begin(), args.taps.end(), session.runFrame());
      for (long i = 0; i < due; ++i) session.handlePrimaryInput(nowMs);
      if (args.autopilot && autopilotWantsTap(session)) {
        session.handlePrimaryInput(nowMs);
      }
    }
    session.update(kStep);
  }
  std::cout << toJsonText(summaryOf(session)) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const SimArgumentsResult parsed = parseSimArguments(args);
  if (!parsed.arguments) {
    std::cerr << "podem-sim: " << parsed.error << "; " << kSimUsage << "\n";
    return 2;
  }
  return run(*parsed.arguments);
}
