/*
 * Exercises TrackStream as a ring of stereo frames with one side writing and the other mixing out,
 * all on one thread so that each count is exact. Sizes are in frames while sample indexes are in
 * floats, so frame n sits at 2n and 2n + 1.
 */
#include "engine/audio/track_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

std::vector<float> frames(std::size_t count, float value) {
  return std::vector<float>(count * 2, value);
}

std::vector<float> mix(TrackStream& stream, std::size_t count) {
  // Starting from zeros lets frames the stream does not fill read as silence.
  std::vector<float> out(count * 2, 0.0F);
  stream.mixInto(out.data(), count);
  return out;
}

TEST(TrackStreamTest, RingKeepsOrderAcrossTheWrapAndRefusesOverfill) {
  TrackStream stream(8);
  stream.setPlaying(true);
  EXPECT_EQ(stream.write(frames(6, 0.1F).data(), 6), 6U);
  EXPECT_FLOAT_EQ(mix(stream, 4)[6], 0.1F);
  // Six written less four mixed leaves two of the eight slots taken.
  EXPECT_EQ(stream.writableFrames(), 6U);
  EXPECT_EQ(stream.write(frames(10, 0.2F).data(), 10), 6U);  // only what fits
  const auto out = mix(stream, 10);
  EXPECT_FLOAT_EQ(out[2], 0.1F);  // the two frames left from the first write
  EXPECT_FLOAT_EQ(out[4], 0.2F);  // then the wrapped second write
  EXPECT_FLOAT_EQ(out[15], 0.2F);
  EXPECT_FLOAT_EQ(out[16], 0.0F);  // underrun: silence, nothing invented
}

TEST(TrackStreamTest, PausedStreamKeepsItsFrames) {
  TrackStream stream(8);
  stream.write(frames(4, 0.5F).data(), 4);
  EXPECT_FLOAT_EQ(mix(stream, 4)[0], 0.0F);
  stream.setPlaying(true);
  // Index 7 is the right sample of the fourth frame, so the paused mix consumed none of them.
  EXPECT_FLOAT_EQ(mix(stream, 4)[7], 0.5F);
}

TEST(TrackStreamTest, DiscardDropsEverythingWrittenBefore) {
  TrackStream stream(8);
  stream.write(frames(8, 0.5F).data(), 8);
  stream.discardWritten();
  mix(stream, 1);  // the consumer applies the discard even while paused
  EXPECT_EQ(stream.writableFrames(), 8U);
  stream.write(frames(2, 0.25F).data(), 2);
  stream.setPlaying(true);
  const auto out = mix(stream, 4);
  EXPECT_FLOAT_EQ(out[0], 0.25F);
  // Frame 2 lies past the two new frames; old 0.5 samples would show here.
  EXPECT_FLOAT_EQ(out[4], 0.0F);
}

TEST(TrackStreamTest, EndIsReachedOnceEveryFrameBeforeItHasPlayed) {
  TrackStream stream(8);
  stream.setPlaying(true);
  stream.write(frames(4, 0.5F).data(), 4);
  stream.markEnd();
  EXPECT_FALSE(stream.reachedEnd());
  mix(stream, 3);
  EXPECT_FALSE(stream.reachedEnd());
  // One frame is left, so this request runs past the end mark.
  mix(stream, 3);
  EXPECT_TRUE(stream.reachedEnd());
  stream.clearEnd();
  EXPECT_FALSE(stream.reachedEnd());
}

TEST(TrackStreamTest, VolumeScalesAndIsClamped) {
  struct Case {
    float set;
    float kept;
  };
  for (const Case c : {Case{0.5F, 0.5F}, Case{-1.0F, 0.0F}, Case{3.0F, 1.0F}}) {
    TrackStream stream(4);
    stream.setPlaying(true);
    stream.setVolume(c.set);
    EXPECT_FLOAT_EQ(stream.volume(), c.kept);
    stream.write(frames(1, 0.8F).data(), 1);
    EXPECT_FLOAT_EQ(mix(stream, 1)[0], 0.8F * c.kept);
  }
}

}  // namespace
}  // namespace podem
