/*
 * Steps a LoopFader with target levels and checks the level it reports, whether its loop plays and
 * which samples reach the mix. The fader gets its voice from a start callback, so counting the
 * calls tells a voice that was kept from a new one or a retry. A rise takes effect in the same
 * update, while a fall is spread over steps, so expected levels follow from the number of updates
 * at 1/60 s.
 */
#include "audio/loop_fader.h"

#include <gtest/gtest.h>

#include "audio/sound.h"
#include "tests/audio/sound_test_support.h"

namespace podem {
namespace {

using testing::MixBench;
using testing::peak;

constexpr double kStep = 1.0 / 60.0;

// A loop bed over a rising ramp, so where the loop plays from shows in the mix.
class LoopFaderTest : public ::testing::Test {
 protected:
  // At master level 1 a mixed sample is the loop's sample times the fader's level, with no further
  // factor to allow for.
  LoopFaderTest() { bench.device.setMasterLevel(1); }

  std::shared_ptr<SoundInstance> startLoop() {
    ++starts;
    return loopingSource(ramp)();
  }

  static std::vector<float> rampSamples() {
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = 0.1F + 0.9F * static_cast<float>(i) / 44100.0F;
    return samples;
  }

  // Declared before the sound and the fader, so the device is built first and destroyed last.
  MixBench bench;
  std::shared_ptr<Sound> ramp =
      Sound::fromPrepared(bench.device, {AudioBuffer::fromSamples({rampSamples()}, 44100), 0});
  int starts = 0;
  LoopFader bed{[this] { return startLoop(); }};
};

TEST_F(LoopFaderTest, PositiveLevelStartsTheLoopAndIsFollowedAtOnceBothWays) {
  bed.update(0.2, kStep);
  EXPECT_TRUE(bed.playing());
  EXPECT_NEAR(bench.block()[0], 0.2F * 0.1F, 1e-6F);
  bed.update(0.6, kStep);
  EXPECT_DOUBLE_EQ(bed.level(), 0.6);
  bed.update(0.3, kStep);
  EXPECT_DOUBLE_EQ(bed.level(), 0.3);
  EXPECT_EQ(starts, 1);
}

TEST_F(LoopFaderTest, FallsAtFourPerSecondAndStops) {
  // A bolt bed at 0.5 × 0.7 = 0.35 loses 4/60 per step: silent at the first step past 0.0875 s.
  bed.update(0.35, kStep);
  // Five steps leave 0.35 - 20/60, about 0.0167, which is less than one step's loss, so the sixth
  // lands on 0 instead of going below it.
  const double expected[] = {0.35 - 4 * kStep,  0.35 - 8 * kStep,  0.35 - 12 * kStep,
                             0.35 - 16 * kStep, 0.35 - 20 * kStep, 0};
  for (const double level : expected) {
    // Checked before the update: the loop still sounds at the last positive level and stops in the
    // very update that reaches 0.
    EXPECT_TRUE(bed.playing());
    bed.update(0, kStep);
    EXPECT_NEAR(bed.level(), level, 1e-12);
  }
  EXPECT_FALSE(bed.playing());
  EXPECT_EQ(peak(bench.block(), 0), 0.0F);
}

TEST_F(LoopFaderTest, NegativeTargetCountsAsZero) {
  bed.update(0.5, kStep);
  bed.update(-2, kStep);
  EXPECT_NEAR(bed.level(), 0.5 - 4 * kStep, 1e-12);
}

TEST_F(LoopFaderTest, RestartPlaysTheLoopFromItsStart) {
  bed.update(1, kStep);
  // Forty blocks of 512 frames lead about 20480 frames into the ramp, where its value is near
  // 0.52.
  for (int i = 0; i < 40; ++i) bench.block();
  EXPECT_GT(bench.block()[0], 0.3F);  // well into the ramp
  // A fall from 1 takes about 15 steps, and the bound of 20 keeps a fader that never stops from
  // hanging the test.
  for (int i = 0; i < 20 && bed.playing(); ++i) bed.update(0, kStep);
  ASSERT_FALSE(bed.playing());
  bed.update(1, kStep);
  EXPECT_NEAR(bench.block()[0], 0.1F, 1e-6F);
  EXPECT_EQ(starts, 2);
}

TEST_F(LoopFaderTest, RefusedStartIsTriedAgainNextStep) {
  MixBench suspended(false);
  int attempts = 0;
  const auto sound = Sound::fromPrepared(suspended.device, {testing::constantBuffer(0.5F, 4410), 0});
  LoopFader waiting([&] {
    ++attempts;
    return loopingSource(sound)();
  });
  waiting.update(0.4, kStep);
  EXPECT_FALSE(waiting.playing());
  // The level follows the target even though no voice was made.
  EXPECT_DOUBLE_EQ(waiting.level(), 0.4);
  waiting.update(0.4, kStep);  // the first attempt asked the device to resume
  EXPECT_TRUE(waiting.playing());
  EXPECT_EQ(attempts, 2);
}

TEST_F(LoopFaderTest, BedWhoseFileHasNotLoadedStaysSilentAndKeepsTrying) {
  int attempts = 0;
  const auto unloaded = Sound::fromFile(bench.device, "/nonexistent-podem/fire-loop.wav");
  LoopFader waiting([&] {
    ++attempts;
    return loopingSource(unloaded)();
  });
  for (int i = 0; i < 3; ++i) waiting.update(0.65, kStep);
  EXPECT_FALSE(waiting.playing());
  EXPECT_DOUBLE_EQ(waiting.level(), 0.65);
  EXPECT_EQ(attempts, 3);
}

TEST_F(LoopFaderTest, CustomFadeDuration) {
  // The second argument is the time to fall from 1 to 0 in seconds, so a step now costs 1/60 and
  // 59 of them leave about 1/60.
  LoopFader slow([this] { return startLoop(); }, 1.0);
  slow.update(1, kStep);
  for (int i = 0; i < 59; ++i) slow.update(0, kStep);
  EXPECT_TRUE(slow.playing());
  slow.update(0, kStep);
  // One step more than the arithmetic needs, as repeated subtraction may leave a tiny remainder
  // after the sixtieth.
  slow.update(0, kStep);
  EXPECT_FALSE(slow.playing());
}

}  // namespace
}  // namespace podem
