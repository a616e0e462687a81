/*
 * Plays real files through a manual device to tell failures that condemn the file from failures
 * that say nothing about it. Start answers are delivered while the bench renders and polls blocks,
 * so each test drives it with until before looking at the result. An unreadable file leaves the
 * track unplayable, while a suspended device or an early pause only makes the start answer false.
 */
#include "audio/streamed_music_track.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/media/aac_encoder.h"
#include "tests/audio/sound_test_support.h"

namespace podem {
namespace {

using testing::MixBench;
using testing::ScratchDir;
using testing::sine;
using testing::writeBytes;

class StreamedMusicTrackTest : public ::testing::Test {
 protected:
  StreamedMusicTrackTest() {
    // 8820 samples at 44.1 kHz last 0.2 s, about 17 blocks of 512 frames, far below the 4000
    // blocks until allows.
    encodeAacMp4(dir.file("tone.m4a"), {sine(440.0, 44100.0, 8820)});
    writeBytes(dir.file("noise.m4a"), std::vector<std::uint8_t>(4096, 0x5A));
  }

  // If no answer comes, the assertion in until leaves only until itself, so this returns an empty
  // optional and the caller's comparison with true or false fails.
  std::optional<bool> play(MixBench& bench, StreamedMusicTrack& track) {
    std::optional<bool> answer;
    track.play([&](bool ok) { answer = ok; });
    bench.until([&] { return answer.has_value(); });
    return answer;
  }

  ScratchDir dir;
};

TEST_F(StreamedMusicTrackTest, FileThatCannotPlayIsUnplayableForGood) {
  MixBench bench;
  for (const char* name : {"missing.m4a", "noise.m4a"}) {
    StreamedMusicTrack track(bench.device, dir.file(name), TrackPreload::None, false);
    EXPECT_FALSE(track.unplayable()) << name;
    EXPECT_EQ(play(bench, track), std::optional<bool>(false)) << name;
    EXPECT_TRUE(track.unplayable()) << name;
  }
}

TEST_F(StreamedMusicTrackTest, RefusalBeforeTheFirstInputSaysNothingAboutTheFile) {
  MixBench suspended(false);
  StreamedMusicTrack track(suspended.device, dir.file("missing.m4a"), TrackPreload::None, false);
  EXPECT_EQ(play(suspended, track), std::optional<bool>(false));
  EXPECT_FALSE(track.unplayable());
}

TEST_F(StreamedMusicTrackTest, PauseThatCancelsAWaitingStartSaysNothingAboutTheFile) {
  MixBench bench;
  StreamedMusicTrack track(bench.device, dir.file("tone.m4a"), TrackPreload::None, false);
  std::optional<bool> answer;
  track.play([&](bool ok) { answer = ok; });
  // No block has been rendered yet, so the start is still waiting; it must be answered false, not
  // dropped, or until would run out.
  track.pause();
  bench.until([&] { return answer.has_value(); });
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_FALSE(track.unplayable());
}

TEST_F(StreamedMusicTrackTest, GoodFilePlaysToItsEnd) {
  MixBench bench;
  StreamedMusicTrack track(bench.device, dir.file("tone.m4a"), TrackPreload::Auto, false);
  EXPECT_EQ(play(bench, track), std::optional<bool>(true));
  track.setVolume(0.5);
  bench.until([&] { return track.ended(); });
  EXPECT_FALSE(track.unplayable());
  track.seekToStart();
  EXPECT_FALSE(track.ended());
}

}  // namespace
}  // namespace podem
