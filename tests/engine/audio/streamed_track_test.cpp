/*
 * Plays a short AAC tone through StreamedTrack on a manually driven device and checks the rendered
 * samples, the play answers and the playing and ended states. The tests set the pace themselves:
 * one step renders a block, polls the device and sleeps briefly, and the other fixture helpers are
 * loops around that step. Play answers arrive through a callback, so a test has to keep stepping
 * until one comes. The fixture resumes its device in the constructor; the refusal test builds a
 * second one that stays suspended.
 */
#include "engine/audio/streamed_track.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/media/aac_encoder.h"
#include "tests/engine/audio/audio_test_support.h"

namespace podem {
namespace {

using testing::peak;
using testing::ScratchDir;
using testing::sine;
using testing::writeBytes;

constexpr int kRate = 48000;
constexpr std::size_t kBlock = 1024;

// A manual device, a short AAC tone made for the test, and helpers that drive both like a game loop.
class StreamedTrackTest : public ::testing::Test {
 protected:
  StreamedTrackTest() {
    // At the device's 48 kHz, 0.5 s is 24000 frames, a little over 23 blocks of kBlock frames.
    encodeAacMp4(tone, {sine(440.0, 44100.0, 22050, 0.5F)});  // 0.5 s
    device.resume();
  }

  // Asks for play and waits for the answer.
  bool play(StreamedTrack& track) {
    std::optional<bool> answer;
    track.play([&](bool ok) { answer = ok; });
    // A failed ASSERT inside waitFor leaves only waitFor, not this function, so a missing answer
    // falls through to value_or and reads as a refusal.
    waitFor([&] { return answer.has_value(); });
    return answer.value_or(false);
  }

  // Renders one block, polls, and gives the decoder thread a moment.
  std::vector<float> step() {
    std::vector<float> out(kBlock * 2);
    device.render(out.data(), kBlock);
    device.poll();
    // A block stands for about 21 ms of sound but is rendered almost instantly, so without the
    // pause the decoder would fall behind and the output would be mostly underruns.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return out;
  }

  template <class Done>
  void waitFor(Done done) {
    // The limit of 4000 steps, at least 4 s of sleeping, turns a hang into a failure.
    for (int i = 0; i < 4000 && !done(); ++i) {
      step();
    }
    // The condition is evaluated once more here, so one that renders a block itself must also hold
    // for the block after the one that ended the loop.
    ASSERT_TRUE(done());
  }

  // Renders until the track ends; returns everything it played.
  std::vector<float> playToEnd(StreamedTrack& track) {
    std::vector<float> heard;
    for (int i = 0; i < 4000 && !track.ended(); ++i) {
      const auto out = step();
      heard.insert(heard.end(), out.begin(), out.end());
    }
    EXPECT_TRUE(track.ended());
    return heard;
  }

  ScratchDir dir;
  std::string tone = dir.file("tone.m4a");
  // Declared last and so destroyed first, while the scratch folder with the tone still exists.
  AudioDevice device{AudioDeviceConfig{.output = AudioOutput::Manual, .sampleRate = kRate}};
};

TEST_F(StreamedTrackTest, PlaysTheFileToItsEndAndReportsEnded) {
  StreamedTrack track(device, tone, TrackPreload::Auto, false);
  EXPECT_FALSE(track.ended());
  ASSERT_TRUE(play(track));
  EXPECT_TRUE(track.playing());
  const auto heard = playToEnd(track);
  // Underruns only insert silence, so at least the tone's length was rendered, and it was loud.
  EXPECT_GE(heard.size() / 2, 23000U);
  EXPECT_NEAR(peak(heard, 0), 0.5F, 0.05F);
  EXPECT_NEAR(peak(heard, 1), 0.5F, 0.05F);
  EXPECT_FALSE(track.playing());
  EXPECT_EQ(peak(step(), 0), 0.0F);
}

TEST_F(StreamedTrackTest, SeekToStartPlaysItAgain) {
  StreamedTrack track(device, tone, TrackPreload::Auto, false);
  ASSERT_TRUE(play(track));
  playToEnd(track);
  track.seekToStart();
  EXPECT_FALSE(track.ended());
  const auto again = playToEnd(track);
  EXPECT_NEAR(peak(again, 0), 0.5F, 0.05F);
}

TEST_F(StreamedTrackTest, PlayAfterTheEndStartsOver) {
  StreamedTrack track(device, tone, TrackPreload::Auto, false);
  ASSERT_TRUE(play(track));
  playToEnd(track);
  ASSERT_TRUE(play(track));
  EXPECT_FALSE(track.ended());
  EXPECT_NEAR(peak(playToEnd(track), 0), 0.5F, 0.05F);
}

TEST_F(StreamedTrackTest, LoopingTrackNeverEnds) {
  StreamedTrack track(device, tone, TrackPreload::Auto, true);
  ASSERT_TRUE(play(track));
  // The 0.5 s tone fills about 24 blocks; 80 loud blocks take more than three passes through it.
  int loudBlocks = 0;
  for (int i = 0; i < 4000 && loudBlocks < 80; ++i) {
    // A 440 Hz period is about 109 frames, so a block full of tone holds nine of them and reaches
    // the 0.5 peak. Silent underrun blocks are not counted and only lengthen the loop.
    loudBlocks += peak(step(), 0) > 0.3F ? 1 : 0;
    ASSERT_FALSE(track.ended());
  }
  EXPECT_EQ(loudBlocks, 80);
  EXPECT_TRUE(track.playing());
}

TEST_F(StreamedTrackTest, PauseHoldsThePositionAndVolumeActsAtOnce) {
  StreamedTrack track(device, tone, TrackPreload::Auto, false);
  ASSERT_TRUE(play(track));
  // Sound has to be heard before the pause, otherwise the silence checked below would prove
  // nothing.
  waitFor([&] { return peak(step(), 0) > 0.3F; });
  track.pause();
  EXPECT_FALSE(track.playing());
  EXPECT_EQ(peak(step(), 0), 0.0F);
  ASSERT_TRUE(play(track));
  track.setVolume(0.25);
  EXPECT_DOUBLE_EQ(track.volume(), 0.25);
  // The bar is lower than before because the expected peak is now 0.5 × 0.25 = 0.125, which would
  // never pass 0.3.
  waitFor([&] { return peak(step(), 0) > 0.05F; });
  EXPECT_NEAR(peak(step(), 0), 0.125F, 0.02F);
  track.setVolume(0.0);
  EXPECT_EQ(peak(step(), 0), 0.0F);
  track.setVolume(4.0);
  EXPECT_DOUBLE_EQ(track.volume(), 1.0);
}

TEST_F(StreamedTrackTest, MusicBypassesTheMasterLevel) {
  device.setMasterLevel(0.1);
  StreamedTrack track(device, tone, TrackPreload::None, false);
  // If the master level applied to music, the peak would be 0.5 × 0.1 = 0.05 instead of 0.5.
  ASSERT_TRUE(play(track));
  EXPECT_NEAR(peak(playToEnd(track), 0), 0.5F, 0.05F);
}

TEST_F(StreamedTrackTest, PlayIsRefusedWhileTheDeviceIsSuspended) {
  // Unlike the fixture's device, this one is never resumed.
  AudioDevice suspended(AudioDeviceConfig{.output = AudioOutput::Manual, .sampleRate = kRate});
  StreamedTrack track(suspended, tone, TrackPreload::Auto, false);
  std::optional<bool> answer;
  track.play([&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer.has_value());  // asynchronous even when the answer is known
  suspended.poll();
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_FALSE(track.playing());
}

TEST_F(StreamedTrackTest, MissingOrDamagedFilesFailToPlayAndStaySilent) {
  // This file exists but holds no media container, so it fails on its content, where the missing
  // one fails on its path.
  writeBytes(dir.file("damaged.m4a"), std::vector<std::uint8_t>(2048, 0x33));
  for (const std::string& name : {std::string("missing.m4a"), std::string("damaged.m4a")}) {
    for (const TrackPreload preload : {TrackPreload::Auto, TrackPreload::None}) {
      StreamedTrack track(device, dir.file(name), preload, true);
      EXPECT_FALSE(play(track)) << name;
      EXPECT_FALSE(play(track)) << name;  // a retry fails the same way
      EXPECT_FALSE(track.playing());
      EXPECT_EQ(peak(step(), 0), 0.0F);
    }
  }
}

TEST_F(StreamedTrackTest, PauseBeforeTheFileHasLoadedFailsThePendingPlay) {
  StreamedTrack track(device, tone, TrackPreload::None, false);
  std::optional<bool> answer;
  track.play([&](bool ok) { answer = ok; });
  // Nothing polls between play and pause, so the play request is still unanswered when the pause
  // arrives.
  track.pause();
  waitFor([&] { return answer.has_value(); });
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_FALSE(track.playing());
}

}  // namespace
}  // namespace podem
