/*
 * Plays a stored row again by giving its taps to a ScriptedRun, either a few steps per call for
 * viewing or straight through to check the recorded score and end frame. optionsFor() prepares
 * both kinds of run, so they start from the same settings.
 */
#include "app/replay_run.h"

#include <algorithm>
#include <cmath>

#include "core/game_config.h"
#include "core/json_text.h"
#include "patterns/pattern_library.h"
#include "render/hud/replay_tag.h"
#include "store/launch_parameters.h"
#include "store/replay_file.h"

namespace podem {

namespace {

constexpr int kFastest = 4;
// Steps past the row's last frame a check plays before giving up: the death runs 1.19 s.
constexpr long long kEndGrace = 600;

}  // namespace

ScriptedRunOptions ReplayRun::optionsFor(const HallRow& row) {
  const int orbits = static_cast<int>(row.orbits);
  LaunchPairs pairs = {{"orbits", std::to_string(orbits)}};
  if (row.replay) pairs.insert(pairs.end(), row.replay->rules.begin(), row.replay->rules.end());
  ScriptedRunOptions options;
  options.launch = readLaunchSettings(pairs, 0, patternIds());
  // Set directly: the reader would turn the seed "0" into a fresh one.
  options.launch.seed = row.seed;
  // Set after the reader has run, so the row's own count holds whatever the rules in the pairs
  // say.
  options.launch.orbitCount = orbits;
  options.difficulty = row.difficulty;
  for (double tap : row.taps) options.taps.push_back(static_cast<int>(tap));
  return options;
}

ReplayRun::ReplayRun(HallRow row)
    : row_(std::move(row)), run_(std::make_unique<ScriptedRun>(optionsFor(row_))) {}

std::optional<std::string> ReplayRun::check(const HallRow& row) {
  if (auto refusal = replayRefusal(row, baseConfig().version)) return refusal;
  ScriptedRun run(optionsFor(row));
  // The limit ends a run whose taps never lead to a death: a row of 3600 frames is given up after
  // 4200 steps.
  const long long limit = static_cast<long long>(row.replay->frames) + kEndGrace;
  while (!run.over() && run.steps() < limit) run.step();
  const int score = run.session().score();
  if (!run.over() || score != row.score)
    return "Replay refused: its taps reach " + std::to_string(score) + ", not " + formatJsonNumber(row.score);
  // A matching score is not enough; the run must also end on the recorded frame.
  if (run.session().runFrame() != row.replay->frames)
    return "Replay refused: its taps end at frame " + std::to_string(run.session().runFrame()) + ", not " +
           std::to_string(row.replay->frames);
  return std::nullopt;
}

void ReplayRun::advance() {
  // finished() is tested before each step, so a run that ends on the second of 4 steps takes no
  // more.
  for (int i = 0; i < speed_ && !finished(); ++i) run_->step();
}

void ReplayRun::faster() {
  speed_ = std::min(kFastest, speed_ * 2);
}

void ReplayRun::slower() {
  // Halving 1 gives 0 in whole numbers, and at speed 0 advance() would never step, so 1 is the
  // floor.
  speed_ = std::max(1, speed_ / 2);
}

ReplayTagView ReplayRun::tag() const {
  ReplayTagView tag{row_.name, row_.score, speed_, {}};
  const int frame = run_->session().runFrame();
  for (int tap : run_->session().runTaps()) {
    // Dividing by the speed turns run frames into viewing time: at speed 2, a tap 30 frames back
    // is 30 / 120 = 0.25 s old.
    const double age = (frame - tap) / (60.0 * speed_);
    if (age < ReplayTag::kPulseSeconds) tag.pulseAges.push_back(age);
  }
  return tag;
}

}  // namespace podem
