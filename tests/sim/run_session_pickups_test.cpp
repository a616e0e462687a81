// The run session with pickups in play: forcing, collection and misses, the effects that
// change the run, the empty sky, determinism with every kind, and autopilot soak runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/angles.h"
#include "patterns/pattern_library.h"
#include "sim/autopilot.h"
#include "sim/run_session.h"
#include "sky/sky_count.h"
#include "store/launch_parameters.h"
#include "tests/sim/recording_sink.h"

namespace podem {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Call make first: the other helpers use the session it creates. A test may call it again, which
// replaces the session and empties the sink.
class RunSessionPickupsTest : public ::testing::Test {
 protected:
  RunSession& make(LaunchPairs pairs, const std::string& preset = "pilot") {
    // A launch best of 0 gives each session the same starting best score, so event texts can be
    // compared between sessions.
    pairs.emplace_back("best", "0");
    RunSessionOptions options;
    options.config = applyPreset(baseConfig(), preset);
    options.inspector = readLaunchSettings(pairs, 0, patternIds());
    options.telemetrySinks = {&sink};
    options.difficulty = preset;
    sink.events.clear();
    session.emplace(std::move(options));
    // This first input starts the run, so the session returned is already playing and the events
    // of its start are in the sink.
    session->handlePrimaryInput(0);
    return *session;
  }
  // Steps (the reflex tapping when asked) until the condition holds; true if it did.
  bool playUntil(const std::function<bool(const RunSnapshot&)>& condition, bool reflex = true,
                 int maxSteps = 20000) {
    for (int i = 0; i < maxSteps; ++i) {
      // The condition sees the state before the tap and the update of this step, so the helper
      // stops right after the update that made it true, with nothing run on top.
      const RunSnapshot s = session->snapshot();
      if (condition(s)) return true;
      // The tap comes before the update, so it acts on the state it was decided from and takes
      // effect in the same step.
      if (reflex && reflexWantsTap(s, session->config())) session->handlePrimaryInput(0);
      session->update(kStep);
    }
    // Looks once more because the last update of the loop has not been tested yet.
    return condition(session->snapshot());
  }
  // The pickup event types (spawned, collected, missed, used) in order.
  std::vector<std::string> typesEndingWith(const std::string& suffix) const {
    std::vector<std::string> result;
    for (const auto& type : sink.types()) {
      if (type.size() > suffix.size() && type.ends_with(suffix)) result.push_back(type);
    }
    return result;
  }

  // Declared before the session, which holds its address, so the sink is destroyed after it.
  RecordingSink sink;
  std::optional<RunSession> session;
};

// Every completed pattern is followed by the forced kind, from the first on.
TEST_F(RunSessionPickupsTest, ForcedKindFollowsEveryPattern) {
  for (const char* kind : {"teleport", "shield", "reverse"}) {
    make({{"force", kind}});
    ASSERT_TRUE(playUntil([](const RunSnapshot& s) { return s.progressionScore >= 4; }));
    const auto types = sink.types();
    // Written as i + 1 < size so that a final pattern_complete, whose pickup would come next, is
    // not read past the end.
    for (std::size_t i = 0; i + 1 < types.size(); ++i) {
      if (types[i] == "pattern_complete") {
        EXPECT_EQ(types[i + 1], std::string(kind) + "_spawned") << i;
      }
    }
  }
}

TEST_F(RunSessionPickupsTest, ForcedRichBonusSitsOnTheReachableLane) {
  make({{"rich", "1"}, {"pattern", "stay_put"}});
  ASSERT_TRUE(playUntil([](const RunSnapshot& s) { return s.progressionScore >= 6; }));
  int spawned = 0;
  for (const auto& event : sink.events) {
    if (event.type != "bonus_spawned") continue;
    ++spawned;
    EXPECT_NE(event.payload["scoreValue"], 3);
  }
  EXPECT_GE(spawned, 5);
  // The last bonus may still be on the field when the loop stops. With 6 spawned and one still
  // out, 5 must have been collected.
  EXPECT_EQ(sink.count("bonus_collected"), spawned - (session->snapshot().bonuses.empty() ? 0 : 1));
}

// Entering the first mouth throws the craft 1.3 radians on, onto the other lane, at once.
TEST_F(RunSessionPickupsTest, TeleportThrowsTheCraftToTheOtherMouth) {
  make({{"force", "teleport"}});
  std::optional<Pickup> teleport;
  ASSERT_TRUE(playUntil([&](const RunSnapshot& s) {
    // Copied while it is on the field: once used, the teleport is gone from the snapshot, and its
    // mouths are needed below.
    if (!s.teleports.empty()) teleport = s.teleports.front();
    return sink.count("teleport_used") == 1;
  }));
  ASSERT_TRUE(teleport && teleport->ends);
  const auto& ends = *teleport->ends;
  EXPECT_NEAR(normalizeAngle(ends[1].angle - ends[0].angle), 1.3, 1e-9);
  const RunSnapshot s = session->snapshot();
  EXPECT_EQ(s.player.lane, ends[1].lane);
  EXPECT_FALSE(s.player.isSwitching);
  EXPECT_NEAR(s.player.angle, ends[1].angle, 1e-12);
  // Still 0 because playUntil stops at the first snapshot after the throw, before another step can
  // age the wave.
  EXPECT_EQ(s.teleportWaveAge, 0);
  EXPECT_EQ(sink.last("teleport_used")->payload["toLane"], laneName(ends[1].lane));
  EXPECT_EQ(s.scorePopups.back().kind, "teleport");
}

// Never chased, a bonus is missed in the first step after endTime + missGrace.
TEST_F(RunSessionPickupsTest, MissedOneStepAfterTheGrace) {
  make({{"rich", "1"}, {"pattern", "stay_put"}});
  ASSERT_TRUE(playUntil([](const RunSnapshot& s) { return !s.bonuses.empty(); }, false));
  const Pickup bonus = session->snapshot().bonuses.front();
  const double closes = bonus.endTime + session->config().bonus.missGrace;
  // Ends up as the run time of the last snapshot that still held the bonus. Together with the run
  // time after the loop it brackets the miss: one step lies on or before the closing time, the
  // next beyond it.
  double before = 0;
  ASSERT_TRUE(playUntil(
      [&](const RunSnapshot& s) {
        if (s.bonuses.empty()) return true;
        before = s.runTime;
        return false;
      },
      false));
  EXPECT_EQ(sink.count("bonus_missed"), 1);
  EXPECT_LE(before, closes);
  EXPECT_GT(session->snapshot().runTime, closes);
}

TEST_F(RunSessionPickupsTest, SwitchingCraftCollectsOnlyAfterArriving) {
  make({{"rich", "1"}, {"pattern", "stay_put"}});
  ASSERT_TRUE(playUntil([](const RunSnapshot& s) { return !s.bonuses.empty(); }, false));
  const double start = session->snapshot().bonuses.front().startTime;
  // Tapping about 0.1 s before the window opens, with a switch of 0.2 s, puts the opening in the
  // middle of the switch. The craft is then between lanes while the bonus is already collectable.
  ASSERT_TRUE(playUntil([&](const RunSnapshot& s) { return s.runTime >= start - 0.1; }, false));
  session->handlePrimaryInput(0);
  ASSERT_TRUE(playUntil(
      [&](const RunSnapshot& s) {
        // Holds in each snapshot, including the first one after arrival: the update that ends the
        // switch must also collect the bonus, not the one after it.
        EXPECT_EQ(sink.count("bonus_collected") > 0, !s.player.isSwitching);
        return !s.player.isSwitching;
      },
      false));
  // One step more shows that the same bonus is not collected twice.
  session->update(kStep);
  EXPECT_EQ(sink.count("bonus_collected"), 1);
}

TEST_F(RunSessionPickupsTest, StarBonusesRestoreStars) {
  make({{"star", "1"}});
  ASSERT_TRUE(playUntil([&](const RunSnapshot&) { return sink.count("star_restored") >= 2; }));
  const RunSnapshot s = session->snapshot();
  EXPECT_EQ(s.starsRestored, 2);
  ASSERT_TRUE(s.starRestore.has_value());
  EXPECT_EQ(s.starRestore->index, 1);
  EXPECT_EQ(sink.last("star_restored")->payload["missing"], 0);  // restored before anything fell
  const double at = s.starRestore->at;
  ASSERT_TRUE(playUntil([&](const RunSnapshot& snap) { return snap.runTime > at + 1.7; }));
  // Another star may have been restored during the wait, so a present animation is fine as long as
  // it is not the one from before.
  EXPECT_TRUE(!session->snapshot().starRestore || session->snapshot().starRestore->at != at);
}

// Without star bonuses the run ends in the step the eighteenth star is lost.
TEST_F(RunSessionPickupsTest, EmptySkyEndsTheRun) {
  // Finds the first multiple of 0.25 s at which no star is left. The real loss lies at or up to
  // 0.25 s before it, so this serves as an upper bound only.
  double lastLoss = 0;
  while (skyCount(lastLoss, 0).alive > 0) lastLoss += 0.25;
  make({{"pattern", "stay_put"}, {"force", "shield"}});
  // The stay_put pattern needs no taps, so the run can last until the sky is empty; the limit is
  // raised to 60000 steps, 1000 s, to leave room for that.
  ASSERT_TRUE(playUntil([](const RunSnapshot& s) { return s.state != RunState::Playing; }, false, 60000));
  const RunSnapshot s = session->snapshot();
  EXPECT_EQ(s.deathReason, "EMPTY_SKY");
  EXPECT_EQ(skyCount(s.runTime, 0).alive, 0);
  // One step earlier a star was still alive, which pins the end to the very step of the last loss.
  EXPECT_GT(skyCount(s.runTime - kStep, 0).alive, 0);
  EXPECT_LE(s.runTime, lastLoss);
  EXPECT_EQ(sink.count("collision"), 0);
  EXPECT_EQ(sink.last("run_end")->payload["deathReason"], "EMPTY_SKY");
}

TEST_F(RunSessionPickupsTest, DriftTogglesAgainstTheLaunchLane) {
  make({{"drift", "2"}, {"force", "drift"}, {"pattern", "stay_put"}});
  ASSERT_TRUE(playUntil([&](const RunSnapshot&) { return sink.count("drift_collected") >= 3; }));
  // Counts the drift pickups collected on each lane, indexed by the lane's value.
  std::vector<int> toggles(3, 0);
  for (const auto& event : sink.events) {
    if (event.type != "drift_collected") continue;
    const Lane lane = *laneFromName(event.payload["lane"].get<std::string>());
    const int n = ++toggles[static_cast<std::size_t>(lane)];
    const bool launchSweeping = lane == Lane::Outer;
    // An odd count inverts the launch state and an even one brings it back. The outer lane sweeps
    // at launch, so its first pickup gives false and its second true; on the inner lane the first
    // gives true.
    EXPECT_EQ(event.payload["nowSweeping"], launchSweeping != (n % 2 == 1)) << n;
  }
}

TEST_F(RunSessionPickupsTest, ReverseFlipsAndHoldsTheNextPattern) {
  make({{"force", "reverse"}, {"pattern", "stay_put"}});
  double collectedAt = -1;
  ASSERT_TRUE(playUntil([&](const RunSnapshot& s) {
    // Keeps the run time of the first snapshot that shows the collection; the test for a negative
    // value stops later steps from overwriting it.
    if (collectedAt < 0 && sink.count("reverse_collected") == 1) collectedAt = s.runTime;
    return collectedAt >= 0 && s.currentPattern.has_value();
  }));
  const RunSnapshot s = session->snapshot();
  // The next pattern may not start until the 0.36 s of the flip are over; 1e-9 allows for rounding
  // in the summed run time.
  EXPECT_GE(s.runTime - collectedAt, 0.36 - 1e-9);
  EXPECT_TRUE(s.reverse.reversed);
  EXPECT_EQ(sink.last("direction_flipped")->payload["to"], -1);
}

TEST_F(RunSessionPickupsTest, FireBurnsBeforeTheShieldIsUsed) {
  make({{"pattern", "first_switch"}, {"hold", "fire"}});
  // Without taps the craft stays on the inner lane, where the arc of first_switch arrives. The
  // held fire has to take the hit, which leaves both shield charges unspent and pays no graze.
  ASSERT_TRUE(playUntil([&](const RunSnapshot&) { return sink.count("pattern_complete") == 1; }, false));
  EXPECT_EQ(sink.count("fire_burned_hazard"), 1);
  EXPECT_EQ(sink.count("shield_absorbed_hazard"), 0);
  EXPECT_EQ(session->snapshot().shield.charges, 2);
  EXPECT_EQ(session->snapshot().grazeScore, 0);
  EXPECT_TRUE(session->snapshot().fire.active);
}

TEST_F(RunSessionPickupsTest, ShieldAbsorbsThenGuards) {
  make({{"pattern", "first_switch"}});
  ASSERT_TRUE(
      playUntil([&](const RunSnapshot&) { return sink.count("shield_absorbed_hazard") == 1; }, false));
  const RunSnapshot s = session->snapshot();
  EXPECT_EQ(s.shield.charges, 1);
  EXPECT_TRUE(s.shield.invulnerable);
  EXPECT_EQ(sink.last("shield_absorbed_hazard")->payload["remainingCharges"], 1);
  EXPECT_EQ(s.score, 2);
  EXPECT_EQ(s.state, RunState::Playing);
}

// Two sessions with the same seed and the same (reflex) taps emit the same events, whichever
// kind is forced.
TEST_F(RunSessionPickupsTest, DeterministicWithEveryKindForced) {
  for (PickupKind kind : kPickupKindOrder) {
    const std::string name = pickupKindName(kind);
    // Each call builds a new session and empties the sink, so the lines returned belong to one run
    // alone.
    auto play = [&] {
      make({{"force", name}, {"seed", "forced"}});
      // The result is ignored on purpose: a run cut off after 1500 steps compares as well as one
      // that ended.
      playUntil([](const RunSnapshot& s) { return s.state != RunState::Playing; }, true, 1500);
      return sink.lines();
    };
    const auto first = play();
    EXPECT_EQ(play(), first) << name;
    EXPECT_GT(sink.count(name + "_spawned"), 0) << name;
  }
}

bool finite(double value) {
  return std::isfinite(value);
}

// Invariants of a snapshot that every step of every run must keep.
void expectSound(const RunSnapshot& s, const RunSnapshot& previous) {
  EXPECT_TRUE(finite(s.runTime) && finite(s.player.angle) && finite(s.player.radius));
  EXPECT_GE(s.score, previous.score);
  EXPECT_GE(s.progressionScore, previous.progressionScore);
  for (const Hazard& hazard : s.hazards) EXPECT_TRUE(finite(hazard.angle) && finite(hazard.angleWidth));
  // Adds up the pickups of all kinds, since the limit of one on the field holds across kinds and
  // not for each kind. While a pattern is running there must be none.
  std::size_t out = 0;
  for (const auto* list : {&s.bonuses, &s.slowmos, &s.rushes, &s.fires, &s.bolts, &s.teleports, &s.drifts,
                           &s.warps, &s.resonances, &s.shields, &s.reverses}) {
    out += list->size();
    for (const Pickup& pickup : *list) EXPECT_TRUE(finite(pickup.angle) && finite(pickup.startTime));
  }
  EXPECT_LE(out, 1u);
  if (s.currentPattern) {
    EXPECT_EQ(out, 0u);
  }
  EXPECT_TRUE(finite(s.slowmo.intensity) && finite(s.rush.intensity) && finite(s.resonance.intensity) &&
              finite(s.reverse.speedSign) && finite(s.shield.knockbackProgress));
}

TEST_F(RunSessionPickupsTest, AutopilotSoakKeepsTheInvariants) {
  for (const char* preset : {"cadet", "pilot", "singularity"}) {
    for (const char* orbits : {"2", "3"}) {
      make({{"orbits", orbits}, {"seed", "soak"}}, preset);
      RunSnapshot previous = session->snapshot();
      // 900 steps are 15 s, played for each pairing of preset and orbit count. The run has to
      // survive them, and each snapshot is checked against the one before it.
      for (int step = 0; step < 900 && session->isPlaying(); ++step) {
        if (autopilotWantsTap(*session)) session->handlePrimaryInput(0);
        session->update(kStep);
        const RunSnapshot s = session->snapshot();
        expectSound(s, previous);
        previous = s;
      }
      for (const auto& event : sink.events) {
        if (event.type == "pattern_validated") {
          EXPECT_TRUE(event.payload["solvable"].get<bool>()) << preset;
        }
      }
      EXPECT_TRUE(session->isPlaying()) << preset << " " << orbits;
      EXPECT_GE(previous.progressionScore, 5) << preset << " " << orbits;
    }
  }
}

}  // namespace
}  // namespace podem
