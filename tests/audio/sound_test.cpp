/*
 * Checks the two ways a Sound gets its samples, from a patch at once or from a file in the
 * background, and how play() turns them into a voice. Until a file has loaded, and after a failed
 * load, play() returns null, so callers must test the result. Randomness is kept apart from the
 * samples and applied as a new playback rate at each play.
 */
#include "audio/sound.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/synthesize.h"
#include "tests/audio/sound_test_support.h"

namespace podem {
namespace {

using testing::MixBench;
using testing::ScratchDir;
using testing::writeBytes;
using testing::writeWav;

TEST(SoundTest, PatchSoundMovesItsRandomnessToPlayTime) {
  MixBench bench;
  // The second value, 0.3, is the randomness.
  const Patch patch = {0.5, 0.3, 440, 0, 0.01, 0.02};
  const auto sound = Sound::fromPatch(bench.device, patch);
  EXPECT_DOUBLE_EQ(sound->randomness(), 0.3);
  EXPECT_EQ(sound->sampleRate(), 44100.0);
  ASSERT_TRUE(sound->loaded());
  // Synthesised with randomness 0: exactly the samples of the patch with that value zeroed.
  const std::vector<double> expected = synthesize({0.5, 0, 440, 0, 0.01, 0.02});
  const auto& samples = sound->buffer()->channel(0);
  // Stops the test on a length mismatch, as the loop below would otherwise read past the shorter
  // side.
  ASSERT_EQ(sound->sampleLength(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(samples[i], static_cast<float>(expected[i])) << i;
}

TEST(SoundTest, PatchWithoutARandomnessValueGetsTheDefault) {
  // Neither patch reaches the second value, so the default of 0.05 applies. An empty patch still
  // yields a full sound made from default values.
  EXPECT_DOUBLE_EQ(Sound::prepare({0.5}).randomness, 0.05);
  EXPECT_DOUBLE_EQ(Sound::prepare({}).randomness, 0.05);
  EXPECT_EQ(Sound::prepare({}).buffer->frameCount(), synthesize({}).size());
}

struct RateCase {
  double rate;
  double randomness;
  double scale;
  double draw;
  double expected;
};

TEST(SoundTest, EachPlayVariesThePitchWithinTheRandomness) {
  // The expected rate is rate × (1 + randomness × scale × draw), with draws from -1 to 1. For rate
  // 2, randomness 0.1 and draw 0.5 that is 2 × 1.05 = 2.1. A scale or randomness of 0 leaves the
  // rate alone.
  const RateCase cases[] = {
      {1, 0.05, 1, 1, 1.05}, {1, 0.05, 1, -1, 0.95}, {1, 0.05, 1, 0, 1}, {2, 0.1, 1, 0.5, 2.1},
      {1, 0.05, 0, 1, 1},    {1, 0.05, 2, -1, 0.9},  {1, 0, 1, 1, 1},
  };
  for (const RateCase& c : cases) {
    EXPECT_DOUBLE_EQ(Sound::jitteredRate(c.rate, c.randomness, c.scale, c.draw), c.expected)
        << c.rate << " " << c.randomness << " " << c.scale << " " << c.draw;
  }
  MixBench bench;
  const auto sound = Sound::fromPatch(bench.device, {1, 0.05, 440, 0, 0.01, 0.01});
  // Both start outside the possible range of 0.95 to 1.05, so the first play replaces them.
  double lowest = 2;
  double highest = 0;
  for (int i = 0; i < 200; ++i) {
    const double rate = sound->play()->rate();
    lowest = std::min(lowest, rate);
    highest = std::max(highest, rate);
  }
  EXPECT_GE(lowest, 0.95);
  EXPECT_LE(highest, 1.05);
  // The full range is 0.1 wide, and 200 draws should easily span more than half of it.
  EXPECT_GT(highest - lowest, 0.05);  // the draws do vary
}

TEST(SoundTest, FileSoundLoadsInTheBackgroundAndPlaysOnceLoaded) {
  ScratchDir dir;
  writeWav(dir.file("blip.wav"), 2205, 0.5F);
  MixBench bench;
  const auto sound = Sound::fromFile(bench.device, dir.file("blip.wav"));
  EXPECT_FALSE(sound->loaded());
  EXPECT_EQ(sound->play(), nullptr);
  bench.until([&] { return sound->loaded(); });
  EXPECT_EQ(sound->sampleLength(), 2205U);
  EXPECT_EQ(sound->sampleRate(), 44100.0);
  EXPECT_EQ(sound->randomness(), 0.0);
  EXPECT_TRUE(sound->loadError().empty());
  const auto voice = sound->play();
  ASSERT_NE(voice, nullptr);
  EXPECT_DOUBLE_EQ(voice->rate(), 1.0);
  bench.device.setMasterLevel(1);
  EXPECT_NEAR(testing::peak(bench.block(), 0), 0.5F, 0.001F);
}

TEST(SoundTest, FileThatCannotBeReadLeavesTheSoundSilentWithTheReason) {
  ScratchDir dir;
  // These 64 equal bytes hold no WAV header, so the format itself is rejected.
  writeBytes(dir.file("noise.wav"), std::vector<std::uint8_t>(64, 0x41));
  auto truncated = testing::wavBytes({std::vector<float>(2000, 0.5F)}, 44100);
  // Half the bytes keep the header but lose sample data, so the file is recognised as WAV and then
  // fails to decode, which gives 422 and not 415.
  truncated.resize(truncated.size() / 2);
  writeBytes(dir.file("truncated.wav"), truncated);
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {dir.file("missing.wav"), "404 Not Found"},
      {dir.file("noise.wav"), "415 Unsupported Media Type"},
      {dir.file("truncated.wav"), "422 Unprocessable Content"},
  };
  MixBench bench;
  for (const Case& c : cases) {
    const auto sound = Sound::fromFile(bench.device, c.path);
    // Waits for the error text because a failed sound never reports itself as loaded.
    bench.until([&] { return !sound->loadError().empty(); });
    EXPECT_EQ(sound->loadError(), "Failed to load sound from " + c.path + ": " + c.reason);
    EXPECT_FALSE(sound->loaded());
    EXPECT_EQ(sound->play(), nullptr);
    EXPECT_EQ(testing::peak(bench.block(), 0), 0.0F);
  }
}

}  // namespace
}  // namespace podem
