/*
 * Drives whole run sessions through taps and fixed steps and checks their snapshots, events,
 * sounds and stored scores. A session goes from ready to playing, through dying to game over, and
 * a tap there starts the next run; pausing sits beside this path. Tests set up a session from
 * launch pairs and a preset, step it until a snapshot meets a condition, then compare what the
 * sink, audio and store received. The later tests compare two runs step by step or event by event,
 * which needs equal seeds, best scores and taps.
 */
#include "sim/run_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/json_text.h"
#include "patterns/pattern_library.h"
#include "sim/autopilot.h"
#include "store/launch_parameters.h"
#include "tests/sim/recording_sink.h"

namespace podem {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Keeps the sounds the session asked for, in order.
class RecordingAudio : public SilentAudioFacade {
 public:
  // The sounds overridden here are recorded by name; any other call falls through to the silent
  // base and leaves no trace in the list.
  void unlock() override { played.push_back("unlock"); }
  void scoreTick() override { played.push_back("scoreTick"); }
  void death() override { played.push_back("death"); }
  void deathBoom() override { played.push_back("deathBoom"); }
  void collapse() override { played.push_back("collapse"); }
  void toll() override { played.push_back("toll"); }
  void fanfare() override { played.push_back("fanfare"); }
  int count(const std::string& name) const {
    return static_cast<int>(std::count(played.begin(), played.end(), name));
  }
  std::vector<std::string> played;
};

// The store, sink, audio and clock outlive each session made here and are not reset by make. A
// test that builds several sessions clears what it wants to compare and can rely on the store
// being kept.
class RunSessionTest : public ::testing::Test {
 protected:
  // Leaves the session ready and not yet playing; the test gives the first input itself. A second
  // call destroys the earlier session, so references to it become invalid.
  RunSession& make(const LaunchPairs& pairs = {}, const std::string& preset = "pilot") {
    RunSessionOptions options;
    options.config = applyPreset(baseConfig(), preset);
    options.inspector = readLaunchSettings(pairs, 0, patternIds());
    options.telemetrySinks = {&sink};
    options.storage = &store;
    options.audio = &audio;
    options.difficulty = preset;
    options.clock = &clock;
    session.emplace(std::move(options));
    return *session;
  }
  // Steps at most maxSteps updates until the condition holds; true if it did.
  bool stepUntil(const std::function<bool(const RunSnapshot&)>& condition, int maxSteps = 36000) {
    // The condition is tested before each update, so the session stops in the first state that
    // meets it. The default limit of 36000 steps is 600 s.
    for (int i = 0; i < maxSteps; ++i) {
      if (condition(session->snapshot())) return true;
      session->update(kStep);
    }
    return condition(session->snapshot());
  }
  // The default seed's first run dies without taps once its starting shield charges are spent.
  void playUntilDeath() {
    session->handlePrimaryInput(0);
    // A failing ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with a session that is not dying.
    ASSERT_TRUE(stepUntil([](const RunSnapshot& s) { return s.state == RunState::Dying; }));
  }

  // The session holds pointers to the four objects above it. It is declared last so that it is
  // destroyed first.
  MemoryKeyValueStore store;
  RecordingSink sink;
  RecordingAudio audio;
  ManualClock clock;
  std::optional<RunSession> session;
};

TEST_F(RunSessionTest, StartsReadyAndFirstInputStartsTheRun) {
  RunSession& s = make();
  EXPECT_EQ(s.state(), RunState::Ready);
  // Time in the menu advances before the run, but no event may be emitted until the first input.
  s.update(kStep);
  EXPECT_DOUBLE_EQ(s.snapshot().menuTime, kStep);
  EXPECT_TRUE(sink.events.empty());
  s.handlePrimaryInput(0);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(sink.types(), (std::vector<std::string>{"run_start", "difficulty_state", "pattern_generated",
                                                    "pattern_validated", "pattern_enter"}));
  // Comparing the text and not single fields also pins the order of the keys and the format of the
  // numbers.
  EXPECT_EQ(
      jsonText(sink.events[0].payload),
      R"({"seed":"podem-demo","bestScore":0,"configVersion":"podem-mvp-0.8.0","viewport":"620x920@1"})");
  const RunSnapshot snap = s.snapshot();
  EXPECT_TRUE(snap.currentPattern.has_value());
  EXPECT_EQ(snap.player.lane, Lane::Inner);
  EXPECT_NEAR(snap.player.angle, -std::numbers::pi / 2, 1e-15);
  EXPECT_EQ(audio.played.front(), "unlock");
}

TEST_F(RunSessionTest, TapsDuringDyingAndGameOver) {
  make();
  playUntilDeath();
  EXPECT_EQ(audio.count("death"), 1);
  EXPECT_EQ(audio.count("deathBoom"), 1);
  // A tap around 0.2 s into dying is ignored, while one from 0.3 s on cuts the rest short and goes
  // straight to game over. This keeps a tap meant for the craft from skipping the death.
  ASSERT_TRUE(stepUntil([](const RunSnapshot& s) { return s.death.elapsed >= 0.2; }));
  session->handlePrimaryInput(0);
  EXPECT_EQ(session->state(), RunState::Dying);
  ASSERT_TRUE(stepUntil([](const RunSnapshot& s) { return s.death.elapsed >= 0.3; }));
  session->handlePrimaryInput(0);
  EXPECT_EQ(session->state(), RunState::GameOver);
  EXPECT_EQ(audio.played.back(), "collapse");
  session->update(kStep);
  session->handlePrimaryInput(0);  // 1/60 s into game over: ignored
  EXPECT_EQ(session->state(), RunState::GameOver);
  // The toll sounds once, by the time game over is 0.58 s old; the further step below checks that
  // it does not sound again.
  ASSERT_TRUE(stepUntil([](const RunSnapshot& s) { return s.gameOverAge >= 0.58; }));
  EXPECT_EQ(audio.count("toll"), 1);
  session->update(kStep);
  EXPECT_EQ(audio.count("toll"), 1);
  // Past the short time in which taps are ignored, one tap leads directly into a new run, without
  // a stop at ready.
  session->handlePrimaryInput(0);
  EXPECT_TRUE(session->isPlaying());
  EXPECT_EQ(session->snapshot().runTime, 0);
}

TEST_F(RunSessionTest, DyingEasesToAStandstillThenEnds) {
  make();
  playUntilDeath();
  const double deathTime = session->snapshot().runTime;
  EXPECT_FALSE(session->runRecord().has_value());
  // The limit of 80 steps is about 1.33 s, which also bounds how long dying may take.
  EXPECT_TRUE(stepUntil([](const RunSnapshot& s) { return s.state == RunState::GameOver; }, 80));
  // Run time slows to a stop while the craft dies, so it gains only about 0.09 s however many
  // steps are made.
  EXPECT_NEAR(session->snapshot().runTime - deathTime, 0.09, 0.005);
  EXPECT_EQ(audio.count("collapse"), 1);
  const auto record = session->runRecord();
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->death, "WRONG_ROUTE");
  EXPECT_EQ(record->seed, "podem-demo");
  EXPECT_EQ(record->orbits, 3);
  EXPECT_EQ(record->difficulty, "pilot");
  EXPECT_EQ(record->version, "podem-mvp-0.8.0");
  EXPECT_EQ(record->patterns, session->snapshot().progressionScore);
  EXPECT_EQ(sink.count("collision"), 1);
  const auto* death = sink.last("death");
  ASSERT_NE(death, nullptr);
  EXPECT_EQ(death->payload["reason"], "WRONG_ROUTE");
  EXPECT_TRUE(death->payload["margins"].is_object());
  EXPECT_EQ(sink.last("run_end")->payload["deathReason"], "WRONG_ROUTE");
}

TEST_F(RunSessionTest, PauseFreezesTheRunButNotHeldTime) {
  make();
  session->handlePrimaryInput(0);
  for (int i = 0; i < 10; ++i) session->update(kStep);
  const RunSnapshot before = session->snapshot();
  session->togglePause();
  EXPECT_EQ(session->state(), RunState::Paused);
  // 30 steps are 0.5 s. Held and paused time must grow by that much while the run time, the angle,
  // the shake clock and the trail stay put.
  for (int i = 0; i < 30; ++i) session->update(kStep);
  const RunSnapshot paused = session->snapshot();
  EXPECT_EQ(paused.runTime, before.runTime);
  EXPECT_EQ(paused.player.angle, before.player.angle);
  EXPECT_EQ(paused.shake.clock, before.shake.clock);
  EXPECT_EQ(paused.trail.size(), before.trail.size());
  EXPECT_NEAR(paused.heldTime, 0.5, 1e-9);
  EXPECT_NEAR(paused.pausedTime, 0.5, 1e-9);
  session->handlePrimaryInput(0);  // resumes only
  EXPECT_TRUE(session->isPlaying());
  // The tap that resumes is not part of the run's taps, and neither is the one that started it.
  EXPECT_TRUE(session->runTaps().empty());
  session->update(kStep);
  // Paused time is that of the current pause and falls back to 0 with the first step after
  // resuming.
  EXPECT_EQ(session->snapshot().pausedTime, 0);
}

TEST_F(RunSessionTest, TwoTapsInOneStep) {
  make();
  session->handlePrimaryInput(0);
  for (int i = 0; i < 5; ++i) session->update(kStep);
  session->handlePrimaryInput(100);
  session->handlePrimaryInput(100);
  // Taps are logged by run frame, here after five steps, even when they have no effect. The second
  // finds the craft already switching and is refused, so only one switch_input is emitted.
  EXPECT_EQ(session->runTaps(), (std::vector<int>{5, 5}));
  EXPECT_EQ(sink.count("switch_input"), 1);
  const auto& payload = sink.last("switch_input")->payload;
  EXPECT_EQ(payload["from"], "inner");
  EXPECT_EQ(payload["to"], "outer");
  // This is the time passed to handlePrimaryInput, not the run time or the clock.
  EXPECT_EQ(payload["timestamp"], 100);
  EXPECT_EQ(payload["patternStep"], 1);
  // Thirteen steps, because a switch of 0.2 s is registered as complete one step after the
  // twelfth.
  for (int i = 0; i < 13; ++i) session->update(kStep);
  EXPECT_EQ(sink.count("switch_complete"), 1);
}

// "stay_put" forced: the craft never needs to move and completes one pattern after another.
TEST_F(RunSessionTest, RecordTakenWhenScoreFirstExceedsThePreviousBest) {
  make({{"pattern", "stay_put"}, {"best", "3"}});
  session->handlePrimaryInput(0);
  ASSERT_TRUE(stepUntil([](const RunSnapshot& s) { return s.score >= 4; }));
  const RunSnapshot taken = session->snapshot();
  EXPECT_TRUE(taken.record.struck);
  // Stays at the 3 that was beaten, although the best score itself moves on with the score.
  EXPECT_EQ(taken.record.beat, 3);
  EXPECT_TRUE(taken.record.naming);
  EXPECT_EQ(sink.count("record_taken"), 1);
  EXPECT_EQ(audio.count("fanfare"), 1);
  const double at = sink.last("record_taken")->payload["at"];
  // The naming of the record is over 1.3 s of run time after it was taken; the record itself stays
  // struck.
  ASSERT_TRUE(stepUntil([&](const RunSnapshot& s) { return s.runTime - at >= 1.3; }));
  EXPECT_FALSE(session->snapshot().record.naming);
  ASSERT_TRUE(stepUntil([](const RunSnapshot& s) { return s.score >= 8; }));
  EXPECT_EQ(sink.count("record_taken"), 1);
  EXPECT_GE(session->snapshot().bestScore, 8);
  EXPECT_FALSE(store.get("podem:best:3:pilot").has_value());  // a launch best suppresses writes
}

TEST_F(RunSessionTest, NoRecordWithoutAPreviousBestButTheBestIsStored) {
  make({{"pattern", "stay_put"}});
  session->handlePrimaryInput(0);
  ASSERT_TRUE(stepUntil([](const RunSnapshot& s) { return s.score >= 5; }));
  EXPECT_EQ(sink.count("record_taken"), 0);
  EXPECT_FALSE(session->snapshot().record.struck);
  // The key carries the orbit count and the preset, so each combination has a best of its own. The
  // value is the score as plain text.
  EXPECT_EQ(store.get("podem:best:3:pilot"), std::to_string(session->snapshot().bestScore));
}

TEST_F(RunSessionTest, LegacyBestServesTheDefaultShelf) {
  store.set("podem:bestScore", "57");
  // The old key counts only for 3 orbits with the pilot preset. Changing either one, as the next
  // two lines do, must start from 0.
  EXPECT_EQ(make().snapshot().bestScore, 57);
  EXPECT_EQ(make({{"orbits", "2"}}).snapshot().bestScore, 0);
  EXPECT_EQ(make({}, "cadet").snapshot().bestScore, 0);
}

// The autopilot's reflex taps from the snapshot alone, so equal sessions see equal taps.
TEST_F(RunSessionTest, SameInputsGiveTheSameEvents) {
  // Everything after "run_start", whose best score rightly carries over between runs. A run
  // played without taps ends within a few patterns; one played by the reflex is cut off.
  auto play = [&](RunSession& s, bool reflex) {
    sink.events.clear();
    // Event lines contain timestamps, so the clock has to start from the same value in each run.
    // It then moves on by 1000/60 ms a step.
    clock.set(0);
    s.handlePrimaryInput(0);
    for (int step = 0; step < 6000 && s.state() != RunState::GameOver; ++step) {
      clock.set(step * 1000.0 / 60);
      if (reflex && reflexWantsTap(s.snapshot(), s.config())) s.handlePrimaryInput(step * 1000.0 / 60);
      s.update(kStep);
    }
    auto lines = sink.lines();
    // Drops run_start, the first event of the run.
    lines.erase(lines.begin());
    return lines;
  };
  // The pinned best matters because the store is shared: a best saved by one run would otherwise
  // change the record events of the next.
  const LaunchPairs pairs = {{"seed", "twins"}, {"best", "0"}};  // no stored best in between
  make(pairs, "singularity");
  const auto untapped = play(*session, false);
  ASSERT_EQ(session->state(), RunState::GameOver);
  // A second run of the same session repeats the first.
  for (int i = 0; i < 10; ++i) session->update(kStep);
  EXPECT_EQ(play(*session, false), untapped);
  // A fresh session with the same seed, orbits and preset repeats a played run too.
  make(pairs, "singularity");
  const auto first = play(*session, true);
  // Guards the comparison below, which would prove little if the run had ended after a few events.
  ASSERT_GT(first.size(), 100u);
  make(pairs, "singularity");
  EXPECT_EQ(play(*session, true), first);
  // Another seed plays differently.
  make({{"seed", "other"}}, "singularity");
  EXPECT_NE(play(*session, true), first);
}

TEST_F(RunSessionTest, SnapshotCopiesAndRunStateTests) {
  make({{"drift", "1"}, {"warp", "2"}});
  session->handlePrimaryInput(0);
  session->update(kStep);
  RunSnapshot snap = session->snapshot();
  ASSERT_FALSE(snap.hazards.empty());
  // Emptying the copy must not reach the session's own hazards.
  snap.hazards.clear();
  EXPECT_FALSE(session->snapshot().hazards.empty());
  EXPECT_EQ(snap.driftLanes, (LaneList{Lane::Inner}));
  // One entry for each lane. A launch value of 2 means the second lane, index 1, just as drift 1
  // means the inner lane.
  ASSERT_EQ(snap.warp.size(), 3u);
  EXPECT_TRUE(snap.warp[1].active);
  EXPECT_EQ(snap.warp[1].intensity, 1);
  EXPECT_FALSE(snap.warp[0].active);
  EXPECT_TRUE(runJustStarted(RunState::Ready, RunState::Playing));
  EXPECT_TRUE(runJustStarted(RunState::GameOver, RunState::Playing));
  // Going back to playing from a pause continues the same run, so it does not count as a start.
  EXPECT_FALSE(runJustStarted(RunState::Paused, RunState::Playing));
  EXPECT_EQ(musicWanted(RunState::Ready, true), MusicWanted::Menu);
  EXPECT_EQ(musicWanted(RunState::Playing, false), MusicWanted::None);
  EXPECT_TRUE(tracksMaySkip(RunState::Paused));
  EXPECT_FALSE(tracksMaySkip(RunState::Dying));
}

TEST_F(RunSessionTest, HazardsOnALaunchSweepingLaneDrift) {
  make({{"drift", "1"}, {"pattern", "first_switch"}});
  session->handlePrimaryInput(0);
  const RunSnapshot snap = session->snapshot();
  ASSERT_EQ(snap.hazards.size(), 1u);
  // The inner lane sweeps from launch and the single arc of this pattern lies on it, so the arc
  // has to receive a drift when it is placed.
  ASSERT_TRUE(snap.hazards[0].angularDrift.has_value());
  const double before = snap.hazards[0].angle;
  session->update(kStep);
  EXPECT_NE(session->snapshot().hazards[0].angle, before);
  EXPECT_EQ(sink.count("hazard_visible"), 1);
}

// "first_switch" forced: one arc on the inner lane arriving 1 s into the run.
TEST_F(RunSessionTest, TapTimingDecidesBetweenGrazeAndDeath) {
  struct Case {
    std::optional<int> tapFrame;
    std::optional<std::string> deathReason;
  };
  // The arc arrives at frame 60 and a switch takes 13 steps. A tap at 40 lands at 53, clear of the
  // arc; a tap at 55 would land at 68, so the arc meets the craft on its way.
  const std::vector<Case> cases = {
      {40, std::nullopt},             // leaves early, grazes on the way out
      {55, "TRANSITION_COLLISION"},   // still inside the band when the arc arrives
      {std::nullopt, "WRONG_ROUTE"},  // never leaves
  };
  for (const auto& c : cases) {
    sink.events.clear();
    audio.played.clear();
    make({{"pattern", "first_switch"}, {"force", "shield"}});  // no starting shield charges
    session->handlePrimaryInput(0);
    for (int frame = 0; frame < 70 && session->isPlaying(); ++frame) {
      // An empty tapFrame equals no frame number, so the last case plays without a tap.
      if (c.tapFrame == session->runFrame()) session->handlePrimaryInput(0);
      session->update(kStep);
    }
    const RunSnapshot snap = session->snapshot();
    EXPECT_EQ(snap.deathReason, c.deathReason) << c.tapFrame.value_or(-1);
    if (c.deathReason) {
      ASSERT_NE(sink.last("collision"), nullptr);
      EXPECT_EQ(sink.last("collision")->payload["lane"], "inner");
      EXPECT_EQ(snap.orbitPlucks.size(), 1u);
      EXPECT_EQ(snap.shake.amplitude, 14);
      EXPECT_TRUE(snap.scorePopups.empty());
      // What follows concerns the graze, which only the surviving case has.
      continue;
    }
    EXPECT_GT(snap.grazeScore, 0);
    // The pattern is not complete within these 70 frames, so grazes are the only source of score
    // so far.
    EXPECT_EQ(snap.score, snap.grazeScore);
    EXPECT_TRUE(snap.heat.active);
    EXPECT_EQ(snap.heat.multiplier, 2);
    EXPECT_TRUE(snap.hazards[0].grazed);
    EXPECT_EQ(audio.count("scoreTick"), 1);
  }
}

TEST_F(RunSessionTest, PatternCompletionPaysAndFollowsAtOnce) {
  make({{"pattern", "stay_put"}});
  session->handlePrimaryInput(0);
  session->update(kStep);
  const auto* visible = sink.last("hazard_visible");
  ASSERT_NE(visible, nullptr);
  EXPECT_EQ(visible->payload["lane"], "outer");
  EXPECT_EQ(visible->payload["deadline"], 0.98);
  // The window runs from the moment the hazard is seen to its deadline. It is first seen after one
  // step, which leaves 0.98 - 1/60, about 0.963 s.
  EXPECT_DOUBLE_EQ(visible->payload["visibleReactionWindow"].get<double>(), 0.98 - kStep);
  ASSERT_TRUE(stepUntil([](const RunSnapshot& s) { return s.progressionScore == 1; }));
  EXPECT_EQ(jsonText(sink.last("pattern_complete")->payload),
            R"({"patternId":"stay_put","duration":1.395,"tapCount":0,"route":"player"})");
  const RunSnapshot snap = session->snapshot();
  EXPECT_EQ(snap.score, 1);
  ASSERT_EQ(snap.scorePopups.size(), 1u);
  EXPECT_EQ(snap.scorePopups[0].kind, "pattern");
  EXPECT_EQ(audio.count("scoreTick"), 1);
  ASSERT_TRUE(snap.currentPattern.has_value());
  EXPECT_GE(snap.currentPattern->startTime, 1.395);
  EXPECT_EQ(sink.last("pattern_enter")->payload["progressionScore"], 1);
  EXPECT_EQ(store.get("podem:best:3:pilot"), "1");
  // The speed belonging to one completed pattern must apply from the next step on, so the expected
  // angle uses the multiplier for a progression of 1.
  const double speed = 1.55 * difficulty(1, baseConfig()).speedMultiplier;
  const double before = snap.player.angle;
  session->update(kStep);
  EXPECT_DOUBLE_EQ(session->snapshot().player.angle, before + speed * kStep);
}

TEST(RunSessionResources, PlaysWithoutStoreSoundOrClockAndSurvivesAMove) {
  RecordingSink sink;
  RunSessionOptions options;
  options.config = baseConfig();
  options.telemetrySinks = {&sink};
  RunSession original(std::move(options));
  // The session has to keep working after the move, so nothing inside it may still point into the
  // object it came from.
  RunSession session = std::move(original);
  session.handlePrimaryInput(5);
  for (int i = 0; i < 200 && session.isPlaying(); ++i) session.update(kStep);
  EXPECT_EQ(session.snapshot().bestScore, session.snapshot().score);
  ASSERT_FALSE(sink.events.empty());
  // Without a clock the events carry timestamp 0; the 5 passed with the tap does not replace it.
  for (const auto& event : sink.events) EXPECT_EQ(event.timestamp, 0);
}

// Every field of a snapshot that a run can change, as text.
std::string digest(const RunSnapshot& s) {
  std::ostringstream out;
  // 17 significant digits tell any two different finite doubles apart, so equal texts mean equal
  // values and not merely close ones.
  out.precision(17);
  auto timed = [&](const TimedEffectView& v) {
    out << v.active << ' ' << v.remaining << ' ' << v.duration << ' ' << v.intensity << ' ' << v.expiring << ' '
        << v.waveAge << '|';
  };
  out << runStateName(s.state) << ' ' << s.runTime << ' ' << s.heldTime << ' ' << s.pausedTime << ' ' << s.score
      << ' ' << s.grazeScore << ' ' << s.progressionScore << ' ' << s.bestScore << ' ' << s.record.struck << ' '
      << s.record.beat << ' ' << s.record.blaze << '|';
  out << s.player.angle << ' ' << s.player.radius << ' ' << laneName(s.player.lane) << ' '
      << laneName(s.player.targetLane) << ' ' << s.player.transitionPhase << '|';
  out << (s.currentPattern ? s.currentPattern->id : "-") << ' ';
  for (const Hazard& h : s.hazards) out << h.id << ' ' << h.angle << ' ' << h.grazed << ' ';
  for (const TrailPoint& p : s.trail) out << p.x << ' ' << p.y << ' ' << p.age << ' ';
  for (const ShatterBurst& b : s.shatters) out << b.id << ' ' << b.age << ' ';
  for (const OrbitPluck& p : s.orbitPlucks) out << p.at << ' ' << p.strength << ' ';
  for (const ScorePopup& p : s.scorePopups) out << p.points << p.kind << ' ' << p.age << ' ';
  out << s.shake.amplitude << ' ' << s.shake.elapsed << ' ' << s.shake.clock << '|';
  out << s.heat.multiplier << ' ' << s.heat.remaining << ' ' << s.death.elapsed << ' ' << s.gameOverAge << '|';
  for (const auto* list : {&s.bonuses, &s.slowmos, &s.rushes, &s.fires, &s.bolts, &s.teleports, &s.drifts,
                           &s.warps, &s.resonances, &s.shields, &s.reverses}) {
    for (const Pickup& pickup : *list) out << pickup.id << ' ' << pickup.angle << ' ';
    // Marks the end of each list, so that a pickup which turns up under another kind changes the
    // text.
    out << ';';
  }
  for (const TimedEffectView* view : {&s.slowmo, &s.rush, &s.fire, &s.bolt, &s.resonance}) timed(*view);
  out << s.grazeMultiplier << ' ' << s.shield.charges << ' ' << s.shield.invulnerable << ' '
      << s.shield.knockbackProgress << ' ' << s.shield.hitWaveAge << '|';
  out << s.reverse.direction << ' ' << s.reverse.flipProgress << ' ' << s.reverse.speedSign << '|';
  for (const WarpLaneView& w : s.warp) out << w.active << ' ' << w.intensity << ' ';
  for (Lane lane : s.driftLanes) out << laneName(lane) << ' ';
  out << s.teleportWaveAge << ' ' << s.starsRestored << ' ' << (s.starRestore ? s.starRestore->at : -1);
  return out.str();
}

// One session and the events it emitted.
struct Played {
  // The session keeps the address of this object's sink, so a Played must stay where it was built.
  // It has no store, sound or clock, which leaves the launch pairs and the taps as its inputs.
  explicit Played(const LaunchPairs& pairs) {
    RunSessionOptions options;
    options.config = baseConfig();
    options.inspector = readLaunchSettings(pairs, 0, patternIds());
    options.telemetrySinks = {&sink};
    session.emplace(std::move(options));
  }
  // Steps (the reflex tapping when asked) until the condition holds; true if it did.
  bool playUntil(const std::function<bool()>& condition, bool reflex, int maxSteps) {
    for (int i = 0; i < maxSteps && !condition(); ++i) {
      // Taps only while playing: during game over a tap could start the next run before the test
      // means to.
      if (reflex && session->isPlaying() && reflexWantsTap(session->snapshot(), session->config())) {
        session->handlePrimaryInput(0);
      }
      session->update(kStep);
    }
    return condition();
  }
  // A teleport reports its use under a different event name, so it needs a test of its own.
  bool collectedAny() const {
    return std::any_of(sink.events.begin(), sink.events.end(), [](const TelemetryEvent& event) {
      return event.type.ends_with("_collected") || event.type == "teleport_used";
    });
  }

  RecordingSink sink;
  std::optional<RunSession> session;
};

// A run played after a game over in the same session matches the first run of a fresh session
// whose best score stands where the old session's did, step for step: nothing the first run
// collected, started, toggled or left on the field leaks into the next.
TEST(RunSessionRestart, ASecondRunStartsFromACleanState) {
  const std::vector<LaunchPairs> cases = {
      {{"force", "teleport"}}, {{"force", "reverse"}}, {{"force", "drift"}},     {{"force", "warp"}},
      {{"force", "fire"}},     {{"force", "bolt"}},    {{"force", "slowmo"}},    {{"force", "rush"}},
      {{"force", "shield"}},   {{"star", "1"}},        {{"force", "resonance"}},
  };
  // Taken by value because the seed is added to the pairs of each case.
  for (LaunchPairs pairs : cases) {
    const std::string name = pairs.front().first + "=" + pairs.front().second;
    pairs.emplace_back("seed", "restart");
    LaunchPairs reused = pairs;
    reused.emplace_back("best", "0");
    Played old(reused);
    old.session->handlePrimaryInput(0);
    // Collect, then keep playing a little so effects are running, then stop tapping until it is over.
    ASSERT_TRUE(old.playUntil([&] { return old.collectedAny(); }, true, 20000)) << name;
    // A condition that is never true makes this run exactly 60 steps, one second. The result is of
    // no interest.
    old.playUntil([] { return false; }, true, 60);
    // Without the reflex the craft stops dodging, and the run comes to its end by itself.
    ASSERT_TRUE(old.playUntil([&] { return old.session->state() == RunState::GameOver; }, false, 60000)) << name;
    // Waits until game over is 0.2 s old, so that the tap below is accepted as a restart.
    old.playUntil([&] { return old.session->snapshot().gameOverAge >= 0.2; }, false, 60);
    const int best = old.session->snapshot().bestScore;
    ASSERT_GT(best, 0) << name;
    // Leaves only the events of the second run for the comparison at the end.
    old.sink.events.clear();
    old.session->handlePrimaryInput(0);

    LaunchPairs freshPairs = pairs;
    // The old session enters its second run with the best score of its first. The fresh one needs
    // the same value, or run_start and the record would differ.
    freshPairs.emplace_back("best", std::to_string(best));
    Played fresh(freshPairs);
    fresh.session->handlePrimaryInput(0);
    for (int step = 0; step < 900; ++step) {
      // Compared before each step, starting with the state right after the first tap, so a failure
      // names the earliest step at which the two runs part.
      ASSERT_EQ(digest(old.session->snapshot()), digest(fresh.session->snapshot())) << name << " step " << step;
      // One step for each session, with the reflex deciding from that session's own snapshot. As
      // long as the snapshots agree, so do the taps.
      old.playUntil([] { return false; }, true, 1);
      fresh.playUntil([] { return false; }, true, 1);
    }
    EXPECT_EQ(old.sink.lines(), fresh.sink.lines()) << name;
  }
}

}  // namespace
}  // namespace podem
