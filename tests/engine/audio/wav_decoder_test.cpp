/*
 * Writes WAV images to a scratch folder, decodes them with decodeWav and checks either the samples
 * or the failure it reports. One parameterised test covers the encodings, and small helpers damage
 * a good image at fixed byte offsets for the failure cases. Failures come back as an HTTP-like
 * status and text in the result, not as exceptions. The offsets depend on the plain header that
 * wavBytes builds, so a change to that layout must be carried over here.
 */
#include "engine/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/audio/audio_test_support.h"

namespace podem {
namespace {

using testing::ScratchDir;
using testing::sine;
using testing::wavBytes;
using testing::writeBytes;

struct EncodingCase {
  int tag;
  int bits;
  float tolerance;  // one quantisation step
  bool extensible = false;
};

class WavEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(WavEncodingTest, DecodesRateFramesAndSamples) {
  // The names bind by position, so they must follow the member order of EncodingCase.
  const auto [tag, bits, tolerance, extensible] = GetParam();
  ScratchDir dir;
  const auto left = sine(440.0, 44100.0, 4410);
  // A different pitch and level on the right makes swapped or merged channels fail the comparison.
  const auto right = sine(660.0, 44100.0, 4410, 0.25F);
  writeBytes(dir.file("tone.wav"), wavBytes({left, right}, 44100, tag, bits, extensible));

  const DecodedSound sound = decodeWav(dir.file("tone.wav"));

  ASSERT_TRUE(sound.ok()) << sound.status << " " << sound.statusText;
  EXPECT_EQ(sound.status, 200);
  // The buffer keeps the file's own rate; decoding does not resample.
  EXPECT_EQ(sound.buffer->sampleRate(), 44100.0);
  EXPECT_EQ(sound.buffer->frameCount(), 4410U);
  ASSERT_EQ(sound.buffer->channelCount(), 2U);
  for (std::size_t i = 0; i < left.size(); i += 97) {
    EXPECT_NEAR(sound.buffer->channel(0)[i], left[i], tolerance) << "frame " << i;
    EXPECT_NEAR(sound.buffer->channel(1)[i], right[i], tolerance) << "frame " << i;
  }
}

// 32-bit float samples must come back bit for bit, hence the zero tolerance. The last two cases
// repeat an integer and a float encoding with the extensible header, where the encoding number
// sits in the sub-format id.
INSTANTIATE_TEST_SUITE_P(Encodings, WavEncodingTest,
                         ::testing::Values(EncodingCase{1, 8, 1.0F / 64}, EncodingCase{1, 16, 1.0F / 16384},
                                           EncodingCase{1, 24, 1e-6F}, EncodingCase{1, 32, 1e-6F},
                                           EncodingCase{3, 32, 0.0F}, EncodingCase{3, 64, 1e-7F},
                                           EncodingCase{1, 16, 1.0F / 16384, true},
                                           EncodingCase{3, 32, 0.0F, true}));

TEST(WavDecoderTest, DecodesTheGamesMonoSixteenBitFormat) {
  ScratchDir dir;
  writeBytes(dir.file("score.wav"), wavBytes({sine(880.0, 44100.0, 4410)}, 44100));
  const DecodedSound sound = decodeWav(dir.file("score.wav"));
  ASSERT_TRUE(sound.ok());
  EXPECT_EQ(sound.buffer->channelCount(), 1U);
  EXPECT_EQ(sound.buffer->frameCount(), 4410U);
  EXPECT_EQ(sound.buffer->sampleRate(), 44100.0);
}

struct FailureCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  int status;
  const char* statusText;
};

std::vector<std::uint8_t> truncated() {
  auto bytes = wavBytes({sine(440.0, 44100.0, 1000)}, 44100);
  // The data chunk still announces 2000 bytes, but only 1990 follow.
  bytes.resize(bytes.size() - 10);
  return bytes;
}

std::vector<std::uint8_t> withoutFormat() {
  auto bytes = wavBytes({sine(440.0, 44100.0, 100)}, 44100);
  // Offset 12 comes after "RIFF", the size and "WAVE". The chunk size is kept, so a reader can
  // still step over the chunk.
  std::copy_n("junk", 4, bytes.begin() + 12);  // the "fmt " chunk becomes an unknown chunk
  return bytes;
}

std::vector<std::uint8_t> withBadBlockAlign() {
  auto bytes = wavBytes({sine(440.0, 44100.0, 100)}, 44100);
  // Byte 32 is the low byte of the block align, which is 2 for mono 16-bit; 7 contradicts the
  // other fields.
  bytes[32] = 7;
  return bytes;
}

std::vector<std::uint8_t> withEncoding(int tag) {
  auto bytes = wavBytes({sine(440.0, 44100.0, 100)}, 44100);
  // Byte 20 is the low byte of the encoding number, the first field of the format chunk.
  bytes[20] = static_cast<std::uint8_t>(tag);
  return bytes;
}

TEST(WavDecoderTest, DamagedOrForeignFilesGiveStatusAndText) {
  // 415 stands for content that is not a WAV file or uses an unsupported encoding, 422 for a WAV
  // file whose structure is broken.
  const std::vector<FailureCase> cases = {
      {"empty", {}, 415, "Unsupported Media Type"},
      {"text",
       {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'},
       415,
       "Unsupported Media Type"},
      {"compressed", withEncoding(2), 415, "Unsupported Media Type"},
      {"truncated", truncated(), 422, "Unprocessable Content"},
      {"no format chunk", withoutFormat(), 422, "Unprocessable Content"},
      {"bad block align", withBadBlockAlign(), 422, "Unprocessable Content"},
  };
  ScratchDir dir;
  for (const FailureCase& c : cases) {
    // Opening for output truncates, so each case fully replaces the previous file.
    writeBytes(dir.file("broken.wav"), c.bytes);
    const DecodedSound sound = decodeWav(dir.file("broken.wav"));
    EXPECT_FALSE(sound.ok()) << c.name;
    EXPECT_EQ(sound.status, c.status) << c.name;
    EXPECT_EQ(sound.statusText, c.statusText) << c.name;
  }
}

TEST(WavDecoderTest, MissingFileIsNotFound) {
  ScratchDir dir;
  const DecodedSound sound = decodeWav(dir.file("sfx/nothing-here.wav"));
  EXPECT_FALSE(sound.ok());
  EXPECT_EQ(sound.status, 404);
  EXPECT_EQ(sound.statusText, "Not Found");
}

TEST(WavDecoderTest, UnreadableFileIsForbidden) {
  ScratchDir dir;
  writeBytes(dir.file("locked.wav"), wavBytes({sine(440.0, 44100.0, 100)}, 44100));
  std::filesystem::permissions(dir.file("locked.wav"), std::filesystem::perms::none);
  // A superuser can read the file despite its permissions, and then the 403 case cannot be
  // produced.
  if (std::ifstream(dir.file("locked.wav")).good()) {
    GTEST_SKIP() << "running with permission to read every file";
  }
  const DecodedSound sound = decodeWav(dir.file("locked.wav"));
  EXPECT_EQ(sound.status, 403);
  EXPECT_EQ(sound.statusText, "Forbidden");
}

}  // namespace
}  // namespace podem
