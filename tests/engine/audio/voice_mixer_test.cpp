/*
 * Renders VoiceMixer output into memory and compares it with values worked out by hand for rate,
 * gain, looping, pan, stopping, limits and tracks. Most tests play a constant signal, so an output
 * sample shows the applied gain directly. Control calls and rendering share one thread, which
 * makes a change show in the very next render. Finished voices collect in the mixer until they are
 * drained, so tests that count them must drain between rounds.
 */
#include "engine/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/engine/audio/audio_test_support.h"

namespace podem {
namespace {

using testing::constant;
using testing::peak;
using testing::sine;
using testing::soundingFrames;

constexpr double kRate = 48000.0;

class VoiceMixerTest : public ::testing::Test {
 protected:
  // With unit master level, expected samples are just the buffer value times the voice's own gain
  // and pan.
  VoiceMixerTest() { mixer.setMasterLevel(1.0); }

  std::vector<float> render(std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.render(out.data(), frames);
    return out;
  }

  std::vector<EndedVoice> ended() {
    std::vector<EndedVoice> voices;
    // Draining also empties the mixer's list, so a second call returns only voices that ended
    // since the first.
    mixer.drainEnded(voices);
    return voices;
  }

  static std::shared_ptr<const AudioBuffer> mono(std::vector<float> samples, double rate = kRate) {
    return AudioBuffer::fromSamples({std::move(samples)}, rate);
  }

  VoiceMixer mixer{kRate};
};

TEST_F(VoiceMixerTest, PlaybackRateScalesDuration) {
  struct Case {
    double rate;
    std::size_t expectedFrames;
  };
  for (const Case c : {Case{1.0, 4800}, Case{2.0, 2400}, Case{0.5, 9600}}) {
    mixer.play(1, mono(constant(0.5F, 4800)), VoiceParams{.rate = c.rate});
    // 12000 frames leave room for the longest case: 4800 frames at half rate last 9600.
    const auto out = render(12000);
    EXPECT_NEAR(static_cast<double>(soundingFrames(out)), static_cast<double>(c.expectedFrames), 1.0)
        << "rate " << c.rate;
    // Besides checking the count, this clears the list before the next case reuses id 1.
    EXPECT_EQ(ended().size(), 1U);
  }
}

TEST_F(VoiceMixerTest, BuffersAtOtherRatesAreResampledToTheDeviceRate) {
  // 0.25 s at 44.1 kHz lasts 12000 device frames, and a 441 Hz tone keeps its pitch.
  mixer.play(1, mono(sine(441.0, 44100.0, 11025), 44100.0), {});
  const auto out = render(14000);
  EXPECT_NEAR(static_cast<double>(soundingFrames(out)), 12000.0, 2.0);
  int rising = 0;
  for (std::size_t i = 1; i < 12000; ++i) {
    // Counts left-channel steps from negative to non-negative, one for each period of the tone.
    rising += out[(i - 1) * 2] < 0.0F && out[i * 2] >= 0.0F ? 1 : 0;
  }
  EXPECT_NEAR(rising, 110, 1);  // 441 Hz × 0.25 s
}

TEST_F(VoiceMixerTest, GainChangeTakesEffectAtTheNextFrame) {
  mixer.play(7, mono(constant(0.5F, 48000)), VoiceParams{.gain = 1.0});
  const auto before = render(256);
  mixer.setGain(7, 0.25);
  const auto after = render(256);
  EXPECT_FLOAT_EQ(before.back(), 0.5F);
  // The very first frame already has 0.5 × 0.25 = 0.125, so the gain jumps without a ramp.
  EXPECT_FLOAT_EQ(after.front(), 0.125F);
  EXPECT_FLOAT_EQ(after.back(), 0.125F);
}

TEST_F(VoiceMixerTest, LoopingVoiceWrapsAndNeverEnds) {
  std::vector<float> ramp(100);
  for (std::size_t i = 0; i < ramp.size(); ++i) {
    ramp[i] = static_cast<float>(i) / 100.0F;
  }
  // The offset is given in seconds, so 50 frames are written as 50 / kRate.
  mixer.play(3, mono(ramp), VoiceParams{.loop = true, .offset = 50.0 / kRate});
  const auto out = render(1000);
  EXPECT_FLOAT_EQ(out[0], 0.5F);        // start offset of 50 frames
  EXPECT_FLOAT_EQ(out[50 * 2], 0.0F);   // wrapped to the first frame
  EXPECT_FLOAT_EQ(out[950 * 2], 0.0F);  // and again, ten loops later
  // Source frame (50 + 999) mod 100 = 49, which holds 0.49.
  EXPECT_FLOAT_EQ(out[999 * 2], 0.49F);
  EXPECT_TRUE(ended().empty());
  EXPECT_EQ(mixer.activeVoices(), 1U);
}

TEST_F(VoiceMixerTest, PanPlacesMonoVoicesWithConstantPower) {
  struct Case {
    double pan;
    float left;
    float right;
  };
  // Pan maps to the angle (pan + 1) × π/4, so 0.5 gives 3π/8. The factor √2 makes the centre
  // exactly 1 on both sides; here the gains are about 0.541 and 1.307, and their squares still add
  // up to 2.
  const float half = static_cast<float>(std::numbers::sqrt2 * std::cos(std::numbers::pi * 3.0 / 8.0));
  const float most = static_cast<float>(std::numbers::sqrt2 * std::sin(std::numbers::pi * 3.0 / 8.0));
  for (const Case c : {Case{0.0, 1.0F, 1.0F}, Case{-1.0, static_cast<float>(std::numbers::sqrt2), 0.0F},
                       Case{1.0, 0.0F, static_cast<float>(std::numbers::sqrt2)}, Case{0.5, half, most},
                       Case{-7.0, static_cast<float>(std::numbers::sqrt2), 0.0F},  // clamped to -1
                       Case{3.0, 0.0F, static_cast<float>(std::numbers::sqrt2)}}) {
    mixer.play(1, mono(constant(0.5F, 64)), VoiceParams{.pan = c.pan});
    const auto out = render(64);
    EXPECT_NEAR(peak(out, 0), 0.5F * c.left, 1e-6F) << "pan " << c.pan;
    EXPECT_NEAR(peak(out, 1), 0.5F * c.right, 1e-6F) << "pan " << c.pan;
    ended();
  }
}

TEST_F(VoiceMixerTest, StereoBuffersKeepTheirChannelsAndPanAsBalance) {
  auto stereo = AudioBuffer::fromSamples({constant(0.25F, 64), constant(-0.5F, 64)}, kRate);
  mixer.play(1, stereo, {});
  auto out = render(64);
  EXPECT_FLOAT_EQ(out[0], 0.25F);
  EXPECT_FLOAT_EQ(out[1], -0.5F);
  // Voice 1 had only 64 frames and is finished, so this render holds voice 2 alone. Balance to the
  // left keeps the left channel and halves the right: -0.5 × 0.5 = -0.25.
  mixer.play(2, stereo, VoiceParams{.pan = -0.5});
  out = render(64);
  EXPECT_FLOAT_EQ(out[0], 0.25F);
  EXPECT_FLOAT_EQ(out[1], -0.25F);
}

TEST_F(VoiceMixerTest, EachVoiceEndsExactlyOnceAndStoppedVoicesSayNothing) {
  mixer.play(1, mono(constant(0.5F, 100)), {});
  mixer.play(2, mono(constant(0.5F, 300)), {});
  mixer.play(3, mono(constant(0.5F, 300)), {});
  mixer.stop(3);
  auto first = ended();
  // 200 frames finish the 100-frame voice and leave 100 frames of voice 2 for the next render.
  render(200);
  first = ended();
  ASSERT_EQ(first.size(), 1U);
  EXPECT_EQ(first[0].id, 1U);
  EXPECT_NE(first[0].buffer, nullptr);
  render(200);
  const auto second = ended();
  ASSERT_EQ(second.size(), 1U);
  EXPECT_EQ(second[0].id, 2U);
  render(200);
  EXPECT_TRUE(ended().empty());
  EXPECT_EQ(mixer.activeVoices(), 0U);
}

TEST_F(VoiceMixerTest, EndAllEndsEveryVoiceWithItsBufferAndSilencesThem) {
  mixer.play(1, mono(constant(0.5F, 48000)), {.loop = true});
  mixer.play(2, mono(constant(0.5F, 48000)), {});
  render(32);
  mixer.endAll();
  auto voices = ended();
  ASSERT_EQ(voices.size(), 2U);
  // The sum accepts the two ids in either order.
  EXPECT_EQ(voices[0].id + voices[1].id, 3U);
  EXPECT_NE(voices[0].buffer, nullptr);
  EXPECT_EQ(peak(render(32), 0), 0.0F);
  EXPECT_TRUE(ended().empty());
}

TEST_F(VoiceMixerTest, StopSilencesAtOnce) {
  mixer.play(9, mono(constant(0.5F, 48000)), {});
  render(32);
  mixer.stop(9);
  EXPECT_EQ(peak(render(32), 0), 0.0F);
}

TEST_F(VoiceMixerTest, MasterLevelScalesTheVoiceSum) {
  // The fixture's mixer already has its level set to 1.0, so the default level needs a new one.
  VoiceMixer fresh(kRate);
  fresh.play(1, mono(constant(0.25F, 64)), {});
  fresh.play(2, mono(constant(0.25F, 64)), {});
  std::vector<float> out(128);
  fresh.render(out.data(), 64);
  EXPECT_FLOAT_EQ(out[0], 0.5F * static_cast<float>(VoiceMixer::kDefaultMasterLevel));
  fresh.setMasterLevel(0.6);
  // The first two voices ended with the previous render, so only this one is scaled: 0.25 × 0.6 =
  // 0.15.
  fresh.play(3, mono(constant(0.25F, 64)), {});
  fresh.render(out.data(), 64);
  EXPECT_FLOAT_EQ(out[0], 0.25F * 0.6F);
}

TEST_F(VoiceMixerTest, OutputIsClampedToFullScale) {
  mixer.play(1, mono(constant(0.8F, 64)), {});
  mixer.play(2, mono(constant(0.8F, 64)), {});
  // The voices add up to 1.6, which is cut to 1.0.
  EXPECT_FLOAT_EQ(render(64)[0], 1.0F);
}

TEST_F(VoiceMixerTest, OffsetPastTheEndEndsAtOnce) {
  // An offset of 1 s is frame 48000, far beyond the 100 frames in the buffer.
  mixer.play(1, mono(constant(0.5F, 100)), VoiceParams{.offset = 1.0});
  EXPECT_EQ(peak(render(16), 0), 0.0F);
  EXPECT_EQ(ended().size(), 1U);
}

TEST_F(VoiceMixerTest, VoicesBeyondTheLimitEndAtOnce) {
  // Nothing is rendered in this loop, so no voice can finish and free its place before the extra
  // one is tried.
  for (std::uint64_t id = 1; id <= VoiceMixer::kMaxVoices; ++id) {
    EXPECT_TRUE(mixer.play(id, mono(constant(0.001F, 4800)), {}));
  }
  EXPECT_FALSE(mixer.play(1000, mono(constant(0.001F, 4800)), {}));
  // A refused voice is reported as ended too, so a caller that waits for the end of each id still
  // gets it.
  const auto refused = ended();
  ASSERT_EQ(refused.size(), 1U);
  EXPECT_EQ(refused[0].id, 1000U);
}

TEST_F(VoiceMixerTest, CountsRenderedFrames) {
  render(100);
  render(28);
  EXPECT_EQ(mixer.framesRendered(), 128U);
}

TEST_F(VoiceMixerTest, TracksBypassTheMasterLevel) {
  auto track = std::make_shared<TrackStream>(256);
  const std::vector<float> frames(2 * 64, 0.5F);
  track->write(frames.data(), 64);
  track->setPlaying(true);
  mixer.addTrack(track);
  mixer.setMasterLevel(0.1);
  mixer.play(1, mono(constant(0.25F, 64)), {});
  const auto out = render(64);
  // The track stays at 0.5 while the voice is scaled to 0.25 × 0.1 = 0.025.
  EXPECT_FLOAT_EQ(out[0], 0.5F + 0.025F);
  mixer.removeTrack(track.get());
  // Fresh frames are waiting in the stream, so the silence that follows comes from the removal and
  // not from an empty ring.
  track->write(frames.data(), 64);
  EXPECT_EQ(peak(render(64), 0), 0.0F);
}

}  // namespace
}  // namespace podem
