/*
 * Encodes generated sine tones to files in a scratch folder and checks from the outside that the
 * result looks like an MP4 file. Bad input is told apart by exception type: channel data that
 * cannot be written gives invalid_argument, a path that cannot be created gives runtime_error.
 */
#include "engine/media/aac_encoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "tests/engine/audio/audio_test_support.h"

namespace podem {
namespace {

using testing::ScratchDir;
using testing::sine;

TEST(AacEncoderTest, WritesAnMp4FileForOneOrTwoChannels) {
  ScratchDir dir;
  for (const std::size_t channels : {1U, 2U}) {
    const std::string path = dir.file("tone-" + std::to_string(channels) + ".m4a");
    encodeAacMp4(path, std::vector<std::vector<float>>(channels, sine(440.0, 44100.0, 44100)));
    std::ifstream in(path, std::ios::binary);
    // Zeroed first, so a missing or short file fails the comparison below instead of comparing
    // stray bytes.
    char head[8] = {};
    in.read(head, sizeof head);
    EXPECT_EQ(std::string(head + 4, 4), "ftyp") << channels;  // an MP4 file begins with its type box
    EXPECT_GT(std::filesystem::file_size(path), 4000U) << channels;
  }
}

TEST(AacEncoderTest, RejectsChannelLayoutsItCannotWrite) {
  ScratchDir dir;
  EXPECT_THROW(encodeAacMp4(dir.file("a.m4a"), {}), std::invalid_argument);
  // Three channels are too many; the next case has two channels of unequal length.
  EXPECT_THROW(encodeAacMp4(dir.file("a.m4a"), {{0.0F}, {0.0F}, {0.0F}}), std::invalid_argument);
  EXPECT_THROW(encodeAacMp4(dir.file("a.m4a"), {{0.0F, 0.0F}, {0.0F}}), std::invalid_argument);
  EXPECT_THROW(encodeAacMp4(dir.file("missing-folder/a.m4a"), {{0.0F}}), std::runtime_error);
}

}  // namespace
}  // namespace podem
