/*
 * Exercises the lasting changes pickups make to the arena: sweeping lanes, travel direction, the
 * teleport wave and bent lanes. One ArenaChangers holds them all, starting from the launch lists
 * passed to its constructor, and time moves only when a test advances it.
 */
#include "sim/arena_changers.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

const LaneList kLanes = lanesForOrbitCount(3);

// A drift toggles its lane against the launch setting: a launch-sweeping lane stops, another starts.
TEST(ArenaChangers, DriftTogglesAgainstTheLaunchSetting) {
  ArenaChangers arena(kLanes, {Lane::Outer}, {});
  EXPECT_EQ(arena.sweepingLanes(kLanes), (LaneList{Lane::Outer}));
  // The result tells whether the lane sweeps after the toggle.
  EXPECT_FALSE(arena.toggleDrift(Lane::Outer));
  EXPECT_TRUE(arena.toggleDrift(Lane::Far));
  EXPECT_TRUE(arena.toggleDrift(Lane::Inner));
  // Far was toggled before Inner, yet Inner comes first: the list follows lane order.
  EXPECT_EQ(arena.sweepingLanes(kLanes), (LaneList{Lane::Inner, Lane::Far}));
  EXPECT_TRUE(arena.toggleDrift(Lane::Outer));
}

TEST(ArenaChangers, AFlipTurnsTheDirectionAndRunsItsCourse) {
  const ReverseConfig& config = baseConfig().reverse;
  ArenaChangers arena(kLanes, {}, {});
  EXPECT_FALSE(arena.flipping(config));
  const DirectionFlip flip = arena.flip();
  EXPECT_EQ(flip.from, 1);
  EXPECT_EQ(flip.to, -1);
  EXPECT_TRUE(arena.flipping(config));
  // A step of exactly flipDuration ends the flip, while the new direction stays.
  arena.advanceFlip(config.flipDuration, config);
  EXPECT_FALSE(arena.flipping(config));
  EXPECT_EQ(arena.reverse().direction, -1);
}

TEST(ArenaChangers, TheTeleportWaveAgesUpToItsLength) {
  const TeleportConfig& config = baseConfig().teleport;
  ArenaChangers arena(kLanes, {}, {});
  // Before a first teleport the age already stands at its full length, which reads as no wave
  // running.
  EXPECT_EQ(arena.teleportWaveAge(config), config.arriveWaveDuration);
  arena.teleported();
  EXPECT_EQ(arena.teleportWaveAge(config), 0);
  arena.ageTeleportWave(0.1, config);
  EXPECT_DOUBLE_EQ(arena.teleportWaveAge(config), 0.1);
  // 0.1 + 1 would pass the end, so the age is held at arriveWaveDuration.
  arena.ageTeleportWave(1, config);
  EXPECT_EQ(arena.teleportWaveAge(config), config.arriveWaveDuration);
}

TEST(ArenaChangers, LaunchWarpedLanesStartBent) {
  const WarpConfig& config = baseConfig().warp;
  ArenaChangers arena(kLanes, {}, {Lane::Far});
  const auto view = arena.warpView(0, config);
  ASSERT_EQ(view.size(), 3u);
  EXPECT_TRUE(view[2].active);
  EXPECT_FALSE(arena.toggleWarp(Lane::Far, 0, config));
}

}  // namespace
}  // namespace podem
