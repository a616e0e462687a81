// Music opened through the music module decodes like the decoder it holds, and a file that cannot
// be opened is an error naming it.
#include "engine/audio/music_module.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/media/aac_encoder.h"
#include "tests/engine/audio/audio_test_support.h"

namespace podem {
namespace {

TEST(MusicModule, OpensAndDecodesThroughTheModule) {
  testing::ScratchDir dir;
  const std::string tone = dir.file("tone.m4a");
  encodeAacMp4(tone, {testing::sine(440.0, 44100.0, 4410, 0.5F)});
  const auto stream = MusicModule::open(tone, 48000);
  std::vector<float> frames;
  while (stream->decode(frames)) {
  }
  EXPECT_NEAR(static_cast<double>(frames.size() / 2), 4800.0, 2048.0);
  EXPECT_GT(testing::peak(frames, 0), 0.3F);
  EXPECT_GT(testing::peak(frames, 1), 0.3F);
}

TEST(MusicModule, AFileThatCannotBeOpenedIsNamed) {
  try {
    MusicModule::open("/nonexistent/podem-track.m4a", 48000);
    FAIL() << "opened a missing file";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/podem-track.m4a"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace podem
