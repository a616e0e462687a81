/*
 * Checks where a SoundBuilder takes a sound from: the sample file of that name if it has one, else
 * the given patch, and an exception if there is neither. After prepareAhead, builds with a patch
 * from soundPatches() share a buffer made in advance. The tests hold those sounds against ones
 * synthesised on demand.
 */
#include "audio/sound_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "audio/sound_table.h"
#include "tests/audio/sound_test_support.h"

namespace podem {
namespace {

using testing::MixBench;
using testing::ScratchDir;
using testing::writeWav;

class SoundBuilderTest : public ::testing::Test {
 protected:
  SoundBuilderTest() { writeWav(dir.file("sfx/score.wav"), 4410, 0.5F); }

  ScratchDir dir;
  MixBench bench;
  SoundBuilder builder{bench.device, dir.file("")};
};

TEST_F(SoundBuilderTest, NameWithASampleFileLoadsThatFileEvenWhenAPatchIsGiven) {
  const Patch patch = {1, 0.2, 440, 0, 0.5, 0.5};
  // Both rounds must give the same result. The patch has randomness 0.2, so a randomness of 0
  // shows that the file won.
  for (const Patch* given : {static_cast<const Patch*>(nullptr), &patch}) {
    const auto sound = builder.buildSound("score", given);
    // A file loads in the background, so its length can be checked only after this wait.
    bench.until([&] { return sound->loaded(); });
    EXPECT_EQ(sound->sampleLength(), 4410U);
    EXPECT_EQ(sound->randomness(), 0.0);
  }
}

TEST_F(SoundBuilderTest, NameWithoutAFileIsSynthesisedFromItsPatch) {
  const Patch patch = {1, 0.2, 440, 0, 0.05, 0.05};
  const auto sound = builder.buildSound("chime", &patch);
  // A patch is synthesised during the build, so the sound is ready without waiting.
  ASSERT_TRUE(sound->loaded());
  EXPECT_EQ(sound->sampleLength(), synthesize(patch).size());
  EXPECT_DOUBLE_EQ(sound->randomness(), 0.2);
}

TEST_F(SoundBuilderTest, NameWithNeitherIsAProgrammingFault) {
  try {
    builder.buildSound("chime", nullptr);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "sound \"chime\" has neither a file nor a patch");
  }
}

TEST_F(SoundBuilderTest, SoundsPreparedAheadEqualTheOnesSynthesisedOnTheSpot) {
  // A second builder is prepared, so the fixture's own stays unprepared and serves as the
  // reference.
  SoundBuilder ahead(bench.device, dir.file(""));
  ahead.prepareAhead();
  for (const NamedPatch& entry : soundPatches()) {
    // Nothing waits for prepared() first, so a build may overlap the preparation and must still
    // return complete samples.
    const auto prepared = ahead.buildSound(entry.name, &entry.patch);
    const auto direct = builder.buildSound(entry.name, &entry.patch);
    EXPECT_EQ(prepared->randomness(), direct->randomness()) << entry.name;
    EXPECT_EQ(prepared->buffer()->channel(0), direct->buffer()->channel(0)) << entry.name;
    // Every build of a prepared patch shares the one buffer made ahead.
    EXPECT_EQ(ahead.buildSound(entry.name, &entry.patch)->buffer(), prepared->buffer()) << entry.name;
    // Without preparation each build synthesises anew: equal samples, but in a different buffer.
    EXPECT_NE(builder.buildSound(entry.name, &entry.patch)->buffer(), direct->buffer()) << entry.name;
  }
}

TEST_F(SoundBuilderTest, PreparationRunsOnItsOwnWithoutAnyBuild) {
  EXPECT_FALSE(builder.prepared());
  builder.prepareAhead();
  // Gives up after 5000 waits of at least 1 ms, so a stuck preparation fails the test instead of
  // hanging it.
  for (int i = 0; i < 5000 && !builder.prepared(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(builder.prepared());
}

TEST_F(SoundBuilderTest, PreparedBufferServesOnlyTheSamePatch) {
  builder.prepareAhead();
  // A prepared buffer must be matched by the patch's values and not by the name alone, or this
  // sound would get the wrong length.
  const Patch other = {0.5, 0, 300, 0, 0.01, 0.01};
  EXPECT_EQ(builder.buildSound("press", &other)->sampleLength(), synthesize(other).size());
}

}  // namespace
}  // namespace podem
