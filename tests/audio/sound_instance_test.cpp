/*
 * Follows a SoundInstance through start, volume change, stop and natural end, and compares the
 * state it reports with the peak of the mixed blocks. An instance has at most one voice, and a
 * voice that runs out is noticed as blocks are mixed. Where peaks are checked against a volume,
 * the master level is first set to 1.
 */
#include "audio/sound_instance.h"

#include <gtest/gtest.h>

#include "tests/audio/sound_test_support.h"

namespace podem {
namespace {

using testing::constantBuffer;
using testing::MixBench;
using testing::peak;

TEST(SoundInstanceTest, StartOnASuspendedDeviceAsksItToResumeAndMakesNoVoice) {
  MixBench bench(false);
  const auto instance = SoundInstance::create(bench.device, constantBuffer(0.5F, 4000), {});
  instance->start();
  EXPECT_FALSE(instance->isPlaying());
  EXPECT_FALSE(instance->startTime().has_value());
  EXPECT_TRUE(bench.device.running());  // the manual device resumes at once
  // The device is running by now, so silence shows that the refused start was dropped, not queued;
  // the caller has to start again.
  EXPECT_EQ(peak(bench.block(), 0), 0.0F);
}

TEST(SoundInstanceTest, PlaysAtItsVolumeWhichChangesAtOnceAndStopsAtOnce) {
  MixBench bench;
  bench.device.setMasterLevel(1);
  // Moves the clock on before the start, so the start time is not compared with a clock still at
  // its initial value.
  bench.block();
  const auto instance = SoundInstance::create(bench.device, constantBuffer(0.5F, 44100), {.volume = 0.8});
  instance->start();
  ASSERT_TRUE(instance->isPlaying());
  EXPECT_DOUBLE_EQ(instance->startTime().value(), bench.device.clock());
  // The 0.5 samples at volume 0.8 give 0.4; after the change to 0.2 they give 0.1, in the very
  // next block.
  EXPECT_NEAR(peak(bench.block(), 0), 0.4F, 1e-6F);
  instance->setVolume(0.2);
  EXPECT_DOUBLE_EQ(instance->volume(), 0.2);
  EXPECT_NEAR(peak(bench.block(), 1), 0.1F, 1e-6F);
  instance->stop();
  EXPECT_FALSE(instance->isPlaying());
  EXPECT_FALSE(instance->startTime().has_value());
  EXPECT_EQ(peak(bench.block(), 0), 0.0F);
}

TEST(SoundInstanceTest, VoiceThatEndsByItselfClearsTheInstance) {
  MixBench bench;
  const auto instance = SoundInstance::create(bench.device, constantBuffer(0.5F, 300), {});
  instance->start();
  ASSERT_TRUE(instance->isPlaying());
  bench.block();  // 512 frames: the 300-frame sound ends inside the block
  EXPECT_FALSE(instance->isPlaying());
}

TEST(SoundInstanceTest, StartingAgainReplacesTheVoice) {
  MixBench bench;
  bench.device.setMasterLevel(1);
  const auto instance = SoundInstance::create(bench.device, constantBuffer(0.25F, 44100), {});
  instance->start();
  // Two voices of 0.25 would add up to 0.5 in the mix.
  instance->start();
  EXPECT_NEAR(peak(bench.block(), 0), 0.25F, 1e-6F);  // one voice, not two
  EXPECT_TRUE(instance->isPlaying());
}

TEST(SoundInstanceTest, LoopingVoiceKeepsPlaying) {
  MixBench bench;
  bench.device.setMasterLevel(1);
  const auto instance = SoundInstance::create(bench.device, constantBuffer(0.25F, 300), {.loop = true});
  instance->start();
  // Ten blocks are 5120 frames, far more than the 300 in the buffer, so a voice that did not loop
  // would be silent from the second block on.
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(peak(bench.block(), 0), 0.25F, 1e-6F);
  EXPECT_TRUE(instance->isPlaying());
}

}  // namespace
}  // namespace podem
