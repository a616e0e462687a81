/*
 * Wires a session to its own store, audio and clock, then feeds it taps and fixed steps, with time
 * derived from the step count.
 */
#include "sim/scripted_run.h"

#include <algorithm>

#include "sim/autopilot.h"

namespace podem {

namespace {
constexpr double kStep = 1.0 / 60.0;
}  // namespace

ScriptedRun::ScriptedRun(ScriptedRunOptions options)
    : options_(std::move(options)), config_(applyPreset(baseConfig(), options_.difficulty)) {
  RunSessionOptions session;
  session.config = config_;
  session.inspector = options_.launch;
  session.telemetrySinks = options_.telemetrySinks;
  // The session gets raw pointers to members declared before session_, so they are destroyed after
  // it.
  session.storage = &store_;
  session.audio = &audio_;
  session.difficulty = options_.difficulty;
  session.clock = &clock_;
  session.viewport = [viewport = options_.viewport] { return viewport; };
  session_ = std::make_unique<RunSession>(std::move(session));
  session_->handlePrimaryInput(0);
}

void ScriptedRun::step() {
  // Recomputing from the count avoids accumulated rounding: step 60 gives exactly 1000 ms.
  const double nowMs = static_cast<double>(steps_) * 1000 / 60;
  clock_.set(nowMs);
  if (session_->isPlaying()) {
    // Counted before any tap is sent, and sent before update so that this step sees them.
    const auto due = std::count(options_.taps.begin(), options_.taps.end(), session_->runFrame());
    for (long i = 0; i < due; ++i) session_->handlePrimaryInput(nowMs);
    if (options_.autopilot && autopilotWantsTap(*session_)) session_->handlePrimaryInput(nowMs);
  }
  session_->update(kStep);
  ++steps_;
}

}  // namespace podem
