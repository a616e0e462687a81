/*
 * Covers the music mode and the sound switch, which are kept under separate keys. Stored text is
 * turned into a mode or a flag, the menu steps through the modes, and a toggle flips between
 * playing and silent. Each change is written back at once, and without a store it lasts as long as
 * the settings object.
 */
#include "store/audio_settings.h"

#include "tests/store/store_fixture.h"

namespace podem {
namespace {

using AudioSettingsTest = StoreFixture;

TEST_F(AudioSettingsTest, ReadsStoredValues) {
  struct Case {
    std::optional<std::string> music;
    std::optional<std::string> sound;
    std::string mode;
    bool soundOn;
  };
  // Music accepts "0" as an older spelling of "off", and unknown text such as "OFF" reads as
  // "all". Sound is on unless the text is exactly "0", so "00", "yes" and an empty value leave it
  // on.
  const Case cases[] = {
      {std::nullopt, std::nullopt, "all", true}, {"0", "0", "off", false}, {"deep", "1", "deep", true},
      {"pulsar", "yes", "pulsar", true},         {"OFF", "", "all", true}, {"", "00", "all", true},
  };
  for (const Case& c : cases) {
    // An absent value removes its key, since text left by the previous case would otherwise be
    // read again.
    for (auto [key, value] : {std::pair{kMusicKey, c.music}, std::pair{kSoundKey, c.sound}}) {
      if (value)
        store()->set(key, *value);
      else
        store()->remove(key);
    }
    AudioSettings settings(reopen());
    EXPECT_EQ(settings.musicMode(), c.mode) << c.music.value_or("(absent)");
    EXPECT_EQ(settings.music(), c.mode != "off");
    EXPECT_EQ(settings.sound(), c.soundOn) << c.sound.value_or("(absent)");
  }
}

TEST_F(AudioSettingsTest, MenuCycleAndMusicKeyToggle) {
  struct Case {
    std::string from;
    std::string nextMusic;
    std::string toggled;
  };
  // The menu goes all, deep, pulsar, off and round again. The toggle does not remember the mode it
  // silenced: "deep" goes to "off", and "off" comes back as "all".
  const Case cases[] = {
      {"all", "deep", "off"}, {"deep", "pulsar", "off"}, {"pulsar", "off", "off"}, {"off", "all", "all"}};
  for (const Case& c : cases) {
    store()->set(kMusicKey, c.from);
    EXPECT_EQ(AudioSettings(store()).nextMusic(), c.nextMusic);
    EXPECT_EQ(reopen()->get(kMusicKey), c.nextMusic);
    // Put the starting mode back, because nextMusic has just overwritten it.
    store()->set(kMusicKey, c.from);
    AudioSettings toggled(store());
    EXPECT_EQ(toggled.toggle("music"), c.toggled != "off");
    EXPECT_EQ(toggled.musicMode(), c.toggled);
    EXPECT_EQ(reopen()->get(kMusicKey), c.toggled);
  }
}

TEST_F(AudioSettingsTest, LegacyMusicZeroStartsOffAndTheMenuMovesItToAll) {
  store()->set(kMusicKey, "0");
  AudioSettings settings(store());
  EXPECT_FALSE(settings.music());
  EXPECT_EQ(settings.nextMusic(), "all");
  EXPECT_EQ(store()->get(kMusicKey), "all");
}

TEST_F(AudioSettingsTest, SoundToggleWritesOnlyItsKey) {
  AudioSettings settings(store());
  EXPECT_FALSE(settings.toggle("sound"));
  EXPECT_EQ(reopen()->get(kSoundKey), "0");
  EXPECT_FALSE(store()->get(kMusicKey));
  // A fresh object reads the "0" just written, so this toggle turns the sound on again.
  EXPECT_TRUE(AudioSettings(store()).toggle("sound"));
  EXPECT_EQ(store()->get(kSoundKey), "1");
}

TEST(AudioSettingsWithoutStore, ChangesStayInMemory) {
  AudioSettings settings(nullptr);
  EXPECT_EQ(settings.musicMode(), "all");
  EXPECT_TRUE(settings.sound());
  EXPECT_EQ(settings.nextMusic(), "deep");
  EXPECT_FALSE(settings.toggle("sound"));
  EXPECT_FALSE(settings.sound());
}

TEST(AudioSettingsRules, MoodFilterAndLabels) {
  struct Case {
    std::string mode;
    bool drive;
    bool ambient;
    bool none;
    std::string label;
  };
  // An empty mood is treated like "ambient": it plays under "all" and "deep" but not under
  // "pulsar".
  const Case cases[] = {{"all", true, true, true, "ALL"},
                        {"deep", false, true, true, "DEEP SPACE"},
                        {"pulsar", true, false, false, "PULSAR"},
                        {"off", false, false, false, "OFF"}};
  for (const Case& c : cases) {
    EXPECT_EQ(AudioSettings::playsMood(c.mode, "drive"), c.drive) << c.mode;
    EXPECT_EQ(AudioSettings::playsMood(c.mode, "ambient"), c.ambient) << c.mode;
    EXPECT_EQ(AudioSettings::playsMood(c.mode, ""), c.none) << c.mode;
    EXPECT_EQ(AudioSettings::label(c.mode), c.label);
  }
}

}  // namespace
}  // namespace podem
