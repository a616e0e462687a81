/*
 * Writes WAV files into a scratch folder and reads them back with the engine's decoder, so writer
 * and decoder are checked against each other. The second test checks the error for a path that
 * cannot be created.
 */
#include "tools/assetgen/wav_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/wav_decoder.h"
#include "tests/assetgen/assetgen_test_support.h"

namespace podem::assetgen {
namespace {

using testing::ScratchFolder;
using testing::tone;

TEST(WavWriterTest, TheGamesDecoderReadsBackMono16BitAtTheRate) {
  ScratchFolder folder;
  std::vector<float> samples = tone(440.0, 0.8, 0.25);
  samples[10] = 1.7F;  // beyond full scale: clamped
  samples[11] = -1.7F;
  // The folder "sub" does not exist yet, so the writer has to create it.
  const auto path = folder.path() / "sub" / "tone.wav";
  writeWav(path, samples, 44100);

  const DecodedSound sound = decodeWav(path.string());
  // A failed decode must stop here, before the buffer is used.
  ASSERT_TRUE(sound.ok()) << sound.statusText;
  EXPECT_EQ(sound.buffer->sampleRate(), 44100.0);
  EXPECT_EQ(sound.buffer->channelCount(), 1U);
  ASSERT_EQ(sound.buffer->frameCount(), samples.size());
  for (std::size_t i = 0; i < samples.size(); i += 37) {
    if (i == 10 || i == 11) continue;
    // Allows one step of 16-bit rounding.
    EXPECT_NEAR(sound.buffer->channel(0)[i], samples[i], 1.0 / 32767.0) << i;
  }
  EXPECT_NEAR(sound.buffer->channel(0)[10], 1.0F, 1e-4);
  EXPECT_NEAR(sound.buffer->channel(0)[11], -1.0F, 1e-4);
}

TEST(WavWriterTest, AnUnwritablePathFailsNamingThePath) {
  ScratchFolder folder;
  const auto blocker = folder.path() / "file";
  // This file needs no content that matters; its presence keeps a folder of the same name from
  // being made.
  writeWav(blocker, {0.0F}, 44100);  // a file where a folder would have to be
  try {
    writeWav(blocker / "tone.wav", {0.0F}, 44100);
    FAIL() << "writing under a file should fail";
  } catch (const std::runtime_error& error) {
    // The message must hold the full target path, not just the blocking part.
    EXPECT_NE(std::string(error.what()).find((blocker / "tone.wav").string()), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace podem::assetgen
