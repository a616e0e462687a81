/*
 * Checks the decoder by round trip: tones of known pitch are encoded or written to a scratch
 * folder, opened at a device rate of 48000, and the decoded interleaved stereo is measured.
 * Length, pitch and peak stand in for a sample-by-sample comparison, since AAC is lossy and adds
 * frames at the ends. The remaining tests cover rewinding and the inputs that must fail while the
 * decoder is being constructed, where the error text has to name the file or the rate.
 */
#include "engine/media/music_decoder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/media/aac_encoder.h"
#include "tests/engine/audio/audio_test_support.h"

namespace podem {
namespace {

using testing::ScratchDir;
using testing::sine;
using testing::writeBytes;

constexpr int kDeviceRate = 48000;

// Relies on decode() appending to the vector and returning false once nothing is left, so the loop
// needs no body. A decoder that has already reached its end gives an empty result until it is
// rewound.
std::vector<float> decodeAll(MusicDecoder& decoder) {
  std::vector<float> out;
  while (decoder.decode(out)) {
  }
  return out;
}

// Measures pitch by counting the steps from below zero to zero or above, which a sine makes once
// per period. Frames from..to-1 of one channel are compared with their predecessors; the data must
// be stereo and hold at least `to` frames.
int risingCrossings(const std::vector<float>& interleaved, std::size_t channel, std::size_t from,
                    std::size_t to) {
  int count = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    count += interleaved[(i - 1) * 2 + channel] < 0.0F && interleaved[i * 2 + channel] >= 0.0F ? 1 : 0;
  }
  return count;
}

class MusicDecoderTest : public ::testing::Test {
 protected:
  ScratchDir dir;
};

TEST_F(MusicDecoderTest, DecodesAacToStereoAtTheDeviceRate) {
  struct Case {
    const char* name;
    int fileRate;
    std::vector<std::vector<float>> channels;
  };
  const std::vector<Case> cases = {
      {"mono 44.1 kHz", 44100, {sine(440.0, 44100.0, 22050)}},
      {"stereo 48 kHz", 48000, {sine(440.0, 48000.0, 24000), sine(880.0, 48000.0, 24000)}},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("tone.m4a");
    encodeAacMp4(path, c.channels, AacEncoding{.sampleRate = c.fileRate});
    MusicDecoder decoder(path, kDeviceRate);
    const auto out = decodeAll(decoder);
    const std::size_t frames = out.size() / 2;
    // 0.5 s; the encoder's priming and padding may add a little.
    EXPECT_NEAR(static_cast<double>(frames), 24000.0, 1100.0) << c.name;
    // A mono file has right == 0 and must sound the same on both output channels, so channel 1
    // also shows 440 Hz; the stereo file carries 880 Hz there, giving 880 * 0.4 = 352 crossings.
    const std::size_t right = c.channels.size() - 1;
    // Frames 2400 to 21600 are 19200 / 48000 = 0.4 s, and 440 * 0.4 = 176. Leaving out 0.05 s at
    // each end keeps the encoder's priming and padding out of the count.
    EXPECT_NEAR(risingCrossings(out, 0, 2400, 21600), 176, 2) << c.name;  // 440 Hz over 0.4 s
    EXPECT_NEAR(risingCrossings(out, 1, 2400, 21600), right == 0 ? 176 : 352, 2) << c.name;
    EXPECT_GT(testing::peak(out, 0), 0.4F) << c.name;
  }
}

TEST_F(MusicDecoderTest, RewindReplaysTheSameFrames) {
  const std::string path = dir.file("tone.m4a");
  encodeAacMp4(path, {sine(330.0, 44100.0, 11025)});
  MusicDecoder decoder(path, kDeviceRate);
  const auto first = decodeAll(decoder);
  std::vector<float> rest;
  // At the end, further calls must keep returning false and add nothing; only rewind() starts the
  // sound again.
  EXPECT_FALSE(decoder.decode(rest));
  EXPECT_TRUE(rest.empty());
  decoder.rewind();
  const auto second = decodeAll(decoder);
  ASSERT_EQ(first.size(), second.size());
  // The odd step alternates between even and odd indices, so samples of both channels are
  // compared.
  for (std::size_t i = 0; i < first.size(); i += 101) {
    EXPECT_NEAR(first[i], second[i], 1e-4F) << "sample " << i;
  }
}

TEST_F(MusicDecoderTest, RewindInTheMiddleStartsOver) {
  const std::string path = dir.file("tone.m4a");
  encodeAacMp4(path, {sine(330.0, 44100.0, 22050)});
  MusicDecoder decoder(path, kDeviceRate);
  const auto whole = decodeAll(decoder);
  decoder.rewind();
  std::vector<float> part;
  // Stops after at least 8000 samples, which is 4000 stereo frames of roughly 24000, so the rewind
  // that follows happens well inside the file.
  while (part.size() < 8000 && decoder.decode(part)) {
  }
  decoder.rewind();
  EXPECT_EQ(decodeAll(decoder).size(), whole.size());
}

TEST_F(MusicDecoderTest, MissingOrDamagedFilesThrowWithTheirName) {
  writeBytes(dir.file("noise.m4a"), std::vector<std::uint8_t>(4096, 0x5a));
  for (const std::string& name : {std::string("absent.m4a"), std::string("noise.m4a")}) {
    try {
      MusicDecoder decoder(dir.file(name), kDeviceRate);
      ADD_FAILURE() << name << " opened";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
  }
}

TEST_F(MusicDecoderTest, OnlyPlainLocalFilesAreRead) {
  const std::string path = dir.file("tone.m4a");
  encodeAacMp4(path, {sine(440.0, 44100.0, 4410)});
  EXPECT_NO_THROW(MusicDecoder(path, kDeviceRate));
  EXPECT_NO_THROW(MusicDecoder("file:" + path, kDeviceRate));
  // The path after each prefix is the file that opened just above, so a refusal can only come from
  // the prefix, not from a missing or damaged file.
  for (const std::string& name : {"concat:" + path, "subfile,,start,0,end,0,,:" + path}) {
    EXPECT_THROW(MusicDecoder(name, kDeviceRate), std::runtime_error) << name;
  }
}

// A "music file" that is really a list naming other files (a concatenation list, a playlist) is
// refused: a music file is read as one audio container, never as directions to other files.
TEST_F(MusicDecoderTest, ListsNamingOtherFilesAreRefused) {
  encodeAacMp4(dir.file("tone.m4a"), {sine(440.0, 44100.0, 4410)});
  // Both lists point at tone.m4a, which exists beside them and is valid, so following the list
  // would succeed and the test would notice.
  const std::string lists[] = {"ffconcat version 1.0\nfile 'tone.m4a'\n",
                               "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\ntone.m4a\n#EXT-X-ENDLIST\n"};
  for (const std::string& list : lists) {
    writeBytes(dir.file("list.m4a"), std::vector<std::uint8_t>(list.begin(), list.end()));
    EXPECT_THROW(MusicDecoder(dir.file("list.m4a"), kDeviceRate), std::runtime_error) << list;
  }
}

// A header claiming an absurd sample rate would have the resampler take gigabytes; such a file is
// refused at once, naming its rate. The bounds themselves still open.
TEST_F(MusicDecoderTest, SampleRatesOutsideTheAudioRangeAreRefused) {
  const std::string path = dir.file("tone.wav");
  for (const std::uint32_t rate : {8000u, 384000u}) {
    writeBytes(path, testing::wavBytes({sine(440.0, rate, 800)}, rate));
    EXPECT_NO_THROW(MusicDecoder(path, kDeviceRate)) << rate;
  }
  for (const std::uint32_t rate : {7999u, 384001u, 671088641u}) {
    // The samples are always made for 8000 Hz; only the rate passed for the header changes, which
    // keeps the file small whatever rate it claims.
    writeBytes(path, testing::wavBytes({sine(440.0, 8000.0, 800)}, rate));
    try {
      MusicDecoder decoder(path, kDeviceRate);
      ADD_FAILURE() << rate << " Hz opened";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(std::to_string(rate) + " Hz"), std::string::npos)
          << error.what();
    }
  }
}

TEST_F(MusicDecoderTest, TruncatedFileDecodesNothingOrAPrefixWithoutCrashing) {
  const std::string path = dir.file("tone.m4a");
  encodeAacMp4(path, {sine(440.0, 44100.0, 44100)});
  const auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, size / 2);
  try {
    MusicDecoder decoder(path, kDeviceRate);
    // One second at 48000 Hz plus 2048 frames of slack is the ceiling for half a file. A
    // runtime_error, whether from opening or from decoding, is accepted as well.
    EXPECT_LT(decodeAll(decoder).size() / 2, 48000U + 2048U);
  } catch (const std::runtime_error&) {
    SUCCEED() << "refused at open";
  }
}

}  // namespace
}  // namespace podem
