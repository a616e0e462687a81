/*
 * Drives the facade on a test device and judges what plays by the voice count and the level of the
 * mixed block. The fixture hands the facade a builder that records each request and returns a
 * constant signal with a level of its own for each name. Sounds exist after unlock, so most tests
 * call it first. Mixing a block also moves the playing sounds forward, which matters when a test
 * reads the level more than once.
 */
#include "audio/device_audio_facade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_table.h"
#include "tests/audio/sound_test_support.h"

namespace podem {
namespace {

using testing::constantBuffer;
using testing::MixBench;
using testing::peak;

// The 25 names in the order unlock builds them.
std::vector<std::string> buildOrder() {
  // Patches come first and files second. The levels and the build test both depend on this order.
  std::vector<std::string> names;
  for (const NamedPatch& entry : soundPatches()) names.push_back(entry.name);
  for (const std::string& name : fileSoundNames()) names.push_back(name);
  return names;
}

// Each name sounds as a steady level of its own, (position in the build order + 1) / 4096, so the
// level of the mix tells which sounds play.
float levelOf(const std::string& name) {
  // The first name gives 1/4096 and the last of 25 gives 25/4096. These fractions and their small
  // sums are exact in a float. A name missing from the list gives 26/4096, which no built sound
  // has.
  const auto names = buildOrder();
  return static_cast<float>(std::find(names.begin(), names.end(), name) - names.begin() + 1) / 4096.0F;
}

// The facade is declared last because it uses the settings and its builder uses the bench and the
// lists. Members are destroyed in reverse order, so it goes before them.
class DeviceAudioFacadeTest : public ::testing::Test {
 protected:
  // At full master level the mix equals the plain sum of the sounds' levels.
  DeviceAudioFacadeTest() { bench.device.setMasterLevel(1); }

  // Notes the name and whether a patch came with it, then returns 4410 frames, 0.1 s at 44.1 kHz,
  // which lets a test play a sound to its end in few blocks.
  std::shared_ptr<Sound> build(std::string_view name, const Patch* patch) {
    built.emplace_back(name);
    withPatch.push_back(patch != nullptr);
    return Sound::fromPrepared(bench.device, {constantBuffer(levelOf(std::string(name)), 4410), 0});
  }

  // Reads the left channel of the next block; each call uses up one block of the playing sounds.
  float mixLevel() { return peak(bench.block(), 0); }

  MixBench bench;
  AudioSettings settings{nullptr};
  std::vector<std::string> built;
  std::vector<bool> withPatch;
  DeviceAudioFacade facade{settings,
                           [this](std::string_view name, const Patch* patch) { return build(name, patch); }};
};

TEST_F(DeviceAudioFacadeTest, UnlockBuildsAllTwentyFiveSoundsOnceInTableOrder) {
  EXPECT_FALSE(facade.unlocked());
  EXPECT_EQ(facade.sound("press"), nullptr);
  facade.unlock();
  // The second call must build nothing, or the recorded list would hold 50 names.
  facade.unlock();
  EXPECT_EQ(built, buildOrder());
  ASSERT_EQ(built.size(), 25U);
  // The first 15 names come from the patch table and carry a patch; the 10 from files get a null
  // one.
  for (std::size_t i = 0; i < built.size(); ++i) EXPECT_EQ(withPatch[i], i < 15) << built[i];
  EXPECT_NE(facade.sound("press"), nullptr);
}

TEST_F(DeviceAudioFacadeTest, EverythingIsSilentBeforeUnlock) {
  facade.press();
  facade.scoreTick();
  facade.fanfare();
  facade.deathBoom();
  EXPECT_EQ(facade.voices(), 0U);
  EXPECT_EQ(mixLevel(), 0.0F);
  // The silent calls must not build sounds on demand either.
  EXPECT_TRUE(built.empty());
}

TEST_F(DeviceAudioFacadeTest, PressOfTheUnlockingInputSoundsWhenTheDeviceRuns) {
  facade.unlock();
  facade.press();
  EXPECT_FLOAT_EQ(mixLevel(), levelOf("press"));
}

TEST(DeviceAudioFacadeSuspendedTest, PressOfTheUnlockingInputIsDroppedWhileTheDeviceIsSuspended) {
  // Starts with the device suspended, so this test needs its own bench instead of the fixture's.
  MixBench bench(false);
  AudioSettings settings(nullptr);
  DeviceAudioFacade facade(settings, [&](std::string_view, const Patch*) {
    return Sound::fromPrepared(bench.device, {constantBuffer(0.5F, 44100), 0});
  });
  facade.unlock();
  facade.press();
  // The press is dropped, not queued: a queued one would sound late, once the device runs.
  EXPECT_EQ(facade.voices(), 0U);
  EXPECT_EQ(peak(bench.block(), 0), 0.0F);
  EXPECT_TRUE(bench.device.running());  // asked to resume: the next press sounds
  facade.press();
  EXPECT_GT(peak(bench.block(), 0), 0.0F);
}

TEST_F(DeviceAudioFacadeTest, SoundOffSilencesEveryMethodAndMissedSoundsStayMissed) {
  facade.unlock();
  settings.toggle("sound");
  facade.press();
  facade.fanfare();
  facade.saucerBeep();
  EXPECT_EQ(facade.voices(), 0U);
  EXPECT_EQ(mixLevel(), 0.0F);
  settings.toggle("sound");
  // Turning sound back on must not replay the three calls made while it was off.
  EXPECT_EQ(mixLevel(), 0.0F);
  facade.press();
  EXPECT_FLOAT_EQ(mixLevel(), levelOf("press"));
}

// The setting is looked at when a sound is started, not while it is mixed, so a voice already
// running keeps its level.
TEST_F(DeviceAudioFacadeTest, MutingLetsPlayingVoicesRunToTheirEnd) {
  facade.unlock();
  facade.toll();
  settings.toggle("sound");
  EXPECT_FLOAT_EQ(mixLevel(), levelOf("toll"));
}

// One facade method and the names it should start together. The method is a pointer into the base
// interface, so the table is written without the device class.
struct EventCase {
  const char* method;
  void (AudioFacade::*play)();
  std::vector<std::string> sounds;
};

TEST_F(DeviceAudioFacadeTest, EachEventPlaysItsNamedSounds) {
  const EventCase cases[] = {
      {"scoreTick", &AudioFacade::scoreTick, {"score"}},
      {"slowmoTick", &AudioFacade::slowmoTick, {"slowmo"}},
      {"rushTick", &AudioFacade::rushTick, {"rush"}},
      {"fireTick", &AudioFacade::fireTick, {"fire"}},
      {"bonusTick", &AudioFacade::bonusTick, {"bonus"}},
      {"starCollect", &AudioFacade::starCollect, {"starCollect"}},
      {"teleportTick", &AudioFacade::teleportTick, {"teleport"}},
      {"driftTick", &AudioFacade::driftTick, {"drift"}},
      {"warpTick", &AudioFacade::warpTick, {"warp"}},
      {"resonanceTick", &AudioFacade::resonanceTick, {"resonance"}},
      {"burnTick", &AudioFacade::burnTick, {"burn"}},
      {"boltTick", &AudioFacade::boltTick, {"bolt"}},
      {"boltZap", &AudioFacade::boltZap, {"zap"}},
      {"shieldTick", &AudioFacade::shieldTick, {"shield"}},
      {"shieldAbsorb", &AudioFacade::shieldAbsorb, {"absorb"}},
      {"reverseTick", &AudioFacade::reverseTick, {"reverse"}},
      {"death", &AudioFacade::death, {"death"}},
      {"deathBoom", &AudioFacade::deathBoom, {"deathBoom"}},
      {"collapse", &AudioFacade::collapse, {"collapse"}},
      {"toll", &AudioFacade::toll, {"toll"}},
      {"fanfare", &AudioFacade::fanfare, {"fanfare", "fanfareSwell"}},
      {"press", &AudioFacade::press, {"press"}},
      {"saucerBeep", &AudioFacade::saucerBeep, {"saucerBeep"}},
      {"saucerCatch", &AudioFacade::saucerCatch, {"saucerCatch"}},
  };
  facade.unlock();
  for (const EventCase& c : cases) {
    (facade.*c.play)();
    float expected = 0;
    // A method that starts several sounds reads as their sum; for the fanfare that is its own
    // level plus that of the swell.
    for (const std::string& name : c.sounds) expected += levelOf(name);
    EXPECT_EQ(facade.voices(), c.sounds.size()) << c.method;
    EXPECT_FLOAT_EQ(mixLevel(), expected) << c.method;
    bench.device.setMasterLevel(0);
    // The next case counts voices from zero, so leftovers must end first. The limit of 100 blocks
    // turns a sound that does not end into a failed count instead of a hang.
    for (int i = 0; i < 100 && facade.voices() > 0; ++i) bench.block();  // let the 0.1 s sounds end
    bench.device.setMasterLevel(1);
  }
}

TEST_F(DeviceAudioFacadeTest, ScoreTwiceInOneStepPlaysTwoVoices) {
  facade.unlock();
  facade.scoreTick();
  facade.scoreTick();
  EXPECT_EQ(facade.voices(), 2U);
  // Two starts of the same name add up; the second does not restart the first.
  EXPECT_FLOAT_EQ(mixLevel(), 2 * levelOf("score"));
}

TEST_F(DeviceAudioFacadeTest, BurstOfEventsKeepsAtMostThirtyTwoVoicesNewestFirst) {
  facade.unlock();
  // With the toll this makes 41 starts for 32 places, so the nine oldest presses are dropped.
  for (int i = 0; i < 40; ++i) facade.press();
  facade.toll();
  EXPECT_EQ(facade.voices(), DeviceAudioFacade::kMaxVoices);
  // The oldest presses made way: 31 presses and the toll sound.
  EXPECT_FLOAT_EQ(mixLevel(), 31 * levelOf("press") + levelOf("toll"));
}

}  // namespace
}  // namespace podem
