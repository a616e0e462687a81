// podem-sim: plays one run headless, exactly as the game would, from a seed, an orbit count,
// a difficulty preset and the frame numbers of the taps (or the autopilot), and prints the
// run's events and a summary as JSON lines. Two invocations with the same arguments print the
// same bytes.
#include <iostream>
#include <string>
#include <vector>

#include "core/json_text.h"
#include "patterns/pattern_library.h"
#include "sim/scripted_run.h"
#include "store/launch_parameters.h"
#include "tools/run_arguments/run_arguments.h"

namespace {

using namespace podem;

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
    std::cout << jsonText(line) << '\n';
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

int run(const RunArguments& args) {
  PrintingSink sink(args.events);
  ScriptedRunOptions options;
  options.launch = readLaunchSettings(args.launchPairs, 0, patternIds());
  options.difficulty = args.difficulty;
  options.taps = args.taps;
  options.autopilot = args.autopilot;
  options.telemetrySinks = {&sink};
  ScriptedRun run(std::move(options));
  sink.attach(&run.session());
  while (run.steps() < args.steps && !run.over()) run.step();
  std::cout << jsonText(summaryOf(run.session())) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const RunArgumentsResult parsed = parseRunArguments(args);
  if (!parsed.arguments) {
    std::cerr << "podem-sim: " << parsed.error << "; usage: podem-sim " << kRunOptionsUsage << "\n";
    return 2;
  }
  return run(*parsed.arguments);
}
