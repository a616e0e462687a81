#include "engine/audio/audio_buffer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace podem {
namespace {

TEST(AudioBufferTest, KeepsChannelsRateAndLength) {
  const auto buffer =
      AudioBuffer::fromSamples({{0.1F, 0.2F, 0.3F, 1.5F}, {0.0F, -0.2F, -0.3F, -1.5F}}, 44100.0);
  EXPECT_EQ(buffer->channelCount(), 2U);
  EXPECT_EQ(buffer->frameCount(), 4U);
  EXPECT_EQ(buffer->sampleRate(), 44100.0);
  EXPECT_FLOAT_EQ(buffer->channel(0)[3], 1.5F);  // values beyond full scale are kept
}

TEST(AudioBufferTest, RejectsMalformedInput) {
  struct Case {
    const char* name;
    std::vector<std::vector<float>> channels;
    double rate;
  };
  const std::vector<Case> cases = {
      {"no channels", {}, 44100.0},
      {"ragged channels", {{0.0F, 0.1F}, {0.0F}}, 44100.0},
      {"zero rate", {{0.0F}}, 0.0},
      {"negative rate", {{0.0F}}, -8000.0},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(AudioBuffer::fromSamples(c.channels, c.rate), std::invalid_argument) << c.name;
  }
}

}  // namespace
}  // namespace podem
