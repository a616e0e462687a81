/*
 * Runs the whole audio side on a test device with a folder of generated sound files, one fixed
 * step at a time. A step passes the state of the game to GameAudio, then mixes a block and waits
 * briefly, because music is decoded on other threads. That is why tests wait for a player or bed
 * to reach a state instead of counting steps. The random source returns 0 and counts its calls, so
 * the order of the playlist is known and each rebuild shows in the count.
 */
#include "audio/game_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio/run_tracks.h"
#include "audio/sound_table.h"
#include "engine/media/aac_encoder.h"
#include "sky/saucer.h"
#include "tests/audio/sound_test_support.h"

namespace podem {
namespace {

using testing::MixBench;
using testing::ScratchDir;
using testing::sine;
using testing::writeBytes;
using testing::writeWav;

// Short enough for a track to end by itself within the step limit; at 44.1 kHz it is 11025 frames.
constexpr double kMusicSeconds = 0.25;

AudioStep playing(double fire = 0, double bolt = 0) {
  return AudioStep{.state = RunState::Playing, .fireIntensity = fire, .boltIntensity = bolt};
}

AudioStep inState(RunState state) {
  return AudioStep{.state = state};
}

// A full asset folder made by the test: every sample and loop file, the menu track and the run
// tracks as short tones.
class GameAudioTest : public ::testing::Test {
 protected:
  // The files are made anew for each test, so a test may delete or damage them without touching
  // another.
  GameAudioTest() {
    for (const std::string& name : fileSoundNames()) writeWav(dir.file(*soundFile(name)), 2205, 0.3F);
    for (const char* loop : {kFireLoopFile, kBoltLoopFile, kStaticLoopFile, kTractorLoopFile}) {
      writeWav(dir.file(loop), 8820, 0.3F);
    }
    const auto tone = sine(330.0, 44100.0, static_cast<std::size_t>(kMusicSeconds * 44100));
    encodeAacMp4(dir.file(std::string(kMenuTrackSource)), {tone});
    for (const RunTrack& track : runTracks()) encodeAacMp4(dir.file(std::string(track.source)), {tone});
  }

  // Overwrites the asset folder and the random source in whatever options are passed; the other
  // options stay as given. A new GameAudio is built before the assignment destroys an old one, so
  // tests that start twice reset it first.
  void start(GameAudioOptions options = {}) {
    options.assets = dir.file("");
    options.random = [this] {
      ++draws;
      return 0.0;
    };
    audio = std::make_unique<GameAudio>(bench.device, settings, std::move(options));
  }

  // The table index of the run track at a place of the playlist built with draws of 0.
  static std::size_t trackAt(std::size_t place, std::string_view mode = "all") {
    // Builds the list with the same function as the game but its own source of zeros, so calling
    // it leaves `draws` alone.
    return playlistOrder(runTracks(), mode, [] { return 0.0; }).at(place);
  }

  // One fixed step: the audio tick, one block of mixing, a moment for the decoder threads.
  std::optional<std::string> step(const AudioStep& input) {
    // The tick comes before the mixing, so the block already holds what this step started.
    auto label = audio->update(input);
    bench.block();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return label;
  }

  // Steps until a track follows another by itself; its title, or nothing within the limit.
  std::optional<std::string> stepUntilNotice(const AudioStep& input) {
    // The limit makes a track that does not end return nothing instead of hanging the test.
    for (int i = 0; i < 2000; ++i) {
      if (auto label = step(input)) return label;
    }
    return std::nullopt;
  }

  // Checks the condition before stepping, so one that already holds costs no step. A failed
  // assertion here leaves this helper, not the calling test, which runs on.
  void stepUntil(const AudioStep& input, const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) step(input);
    ASSERT_TRUE(done());
  }

  // The folder and device are declared before `audio`, so they are destroyed after it and outlast
  // the players that use them.
  ScratchDir dir;
  MixBench bench;
  AudioSettings settings{nullptr};
  int draws = 0;
  std::unique_ptr<GameAudio> audio;
};

TEST_F(GameAudioTest, SetsTheMasterLevelAndShufflesTheFirstPlaylist) {
  start();
  EXPECT_DOUBLE_EQ(bench.device.masterLevel(), 0.6);
  EXPECT_EQ(draws, 10);  // eleven tracks, ten swaps
  EXPECT_EQ(audio->playlist().count(), 11U);
  EXPECT_EQ(audio->trackLabel(), runTracks()[trackAt(0)].title);
}

TEST_F(GameAudioTest, NothingSoundsBeforeTheFirstInputAndItsPressDoes) {
  start();
  DeviceAudioFacade& facade = audio->facade();
  facade.press();
  facade.scoreTick();
  EXPECT_EQ(facade.voices(), 0U);
  facade.unlock();
  facade.press();
  EXPECT_EQ(facade.voices(), 1U);
  EXPECT_GT(testing::peak(bench.block(), 0), 0.0F);
  // The length matches the patch at index 11, so the press was made from its patch and not read
  // from a file.
  EXPECT_EQ(facade.sound("press")->sampleLength(), synthesize(soundPatches()[11].patch).size());
}

// The menu track is fading from the first step of the run, before the run track has to be playing,
// so the two may overlap.
TEST_F(GameAudioTest, MenuTrackPlaysInReadyAndFadesWhenARunBegins) {
  start();
  stepUntil(inState(RunState::Ready), [&] { return audio->menuPlayer().state() == TrackState::Playing; });
  EXPECT_DOUBLE_EQ(audio->menuPlayer().level(), 0.4);
  EXPECT_EQ(audio->runPlayer(trackAt(0)).state(), TrackState::Stopped);
  step(playing());
  EXPECT_EQ(audio->menuPlayer().state(), TrackState::Fading);
  stepUntil(playing(), [&] { return audio->runPlayer(trackAt(0)).state() == TrackState::Playing; });
  stepUntil(playing(), [&] { return audio->menuPlayer().state() == TrackState::Stopped; });
}

TEST_F(GameAudioTest, BootIsSilentAndMusicOffFadesEverything) {
  start();
  // Waiting for a state cannot show that nothing starts, so a fixed number of steps is run.
  for (int i = 0; i < 30; ++i) step(inState(RunState::Boot));
  EXPECT_EQ(audio->menuPlayer().state(), TrackState::Stopped);
  stepUntil(inState(RunState::Ready), [&] { return audio->menuPlayer().state() == TrackState::Playing; });
  settings.toggle("music");
  step(inState(RunState::Ready));
  EXPECT_EQ(audio->menuPlayer().state(), TrackState::Fading);
  EXPECT_EQ(audio->playlist().count(), 11U);  // "off" builds the whole list and never plays it
}

// Each new list of all tracks costs ten draws, so the count tells when one was built: 10 at
// construction, 20 after the first run starts, 30 after the retry. Pausing, dying and game over
// leave it unchanged.
TEST_F(GameAudioTest, RunStartAndModeChangeBuildNewPlaylistsButResumingDoesNot) {
  start();
  step(inState(RunState::Ready));
  step(playing());
  EXPECT_EQ(draws, 20);
  step(inState(RunState::Paused));
  step(playing());
  step(inState(RunState::Dying));
  step(inState(RunState::GameOver));
  EXPECT_EQ(draws, 20);
  step(playing());  // a retry after game over
  EXPECT_EQ(draws, 30);
  settings.nextMusic();  // "deep"
  step(playing());
  EXPECT_EQ(audio->playlist().count(), 5U);
  EXPECT_EQ(audio->trackLabel(), runTracks()[trackAt(0, "deep")].title);
}

TEST_F(GameAudioTest, ModeChangeFadesTracksLeftBehindAndStartsTheNewFirstTrack) {
  start();
  step(inState(RunState::Ready));
  const std::size_t first = trackAt(0);
  // A track that belongs to both lists would give no reason to fade it, so the check below would
  // test nothing.
  ASSERT_EQ(runTracks()[first].mood, "ambient") << "the test needs a first track that \"pulsar\" leaves out";
  stepUntil(playing(), [&] { return audio->runPlayer(first).state() == TrackState::Playing; });
  settings.nextMusic();
  settings.nextMusic();  // "pulsar"
  step(playing());
  // One step does both: the old track starts its fade while the new one is being opened.
  EXPECT_EQ(audio->runPlayer(first).state(), TrackState::Fading);
  EXPECT_EQ(audio->runPlayer(trackAt(0, "pulsar")).state(), TrackState::Starting);
}

TEST_F(GameAudioTest, FinishedTrackIsFollowedByTheNextWithItsTitle) {
  start();
  step(inState(RunState::Ready));
  const auto notice = stepUntilNotice(playing());
  // The notice comes when the first track runs out, so it names the one in second place; the first
  // track's own start gives none.
  EXPECT_EQ(notice, std::optional<std::string>(runTracks()[trackAt(1)].title));
  EXPECT_EQ(audio->trackLabel(), notice);
  stepUntil(playing(), [&] { return audio->runPlayer(trackAt(1)).state() == TrackState::Playing; });
}

TEST_F(GameAudioTest, TrackSkipsSelectAndShowTheTitle) {
  start();
  EXPECT_EQ(audio->nextTrack(), runTracks()[trackAt(1)].title);
  EXPECT_EQ(audio->previousTrack(), runTracks()[trackAt(0)].title);
  // Going back from the first place wraps to the last, index 10 of eleven.
  EXPECT_EQ(audio->previousTrack(), runTracks()[trackAt(10)].title);
}

struct BrokenTrackCase {
  const char* what;
  bool truncate;  // else: not a music file at all
};

TEST_F(GameAudioTest, TruncatedOrForeignRunTrackIsSkippedAsIfItHadEnded) {
  const BrokenTrackCase cases[] = {{"truncated", true}, {"not AAC", false}};
  const std::string first = dir.file(std::string(runTracks()[trackAt(0)].source));
  // The intact bytes are read once, before any damage, so the second case does not start from the
  // truncated file of the first.
  const auto whole = [&] {
    std::ifstream in(first, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }();
  for (const BrokenTrackCase& c : cases) {
    auto bytes = whole;
    if (c.truncate) {
      // Keeps the first third: the file begins correctly but breaks off.
      bytes.resize(bytes.size() / 3);
    } else {
      std::fill(bytes.begin(), bytes.end(), std::uint8_t{0x2E});
    }
    writeBytes(first, bytes);
    start();
    step(inState(RunState::Ready));
    // The player treats a file it cannot play like a finished track, so the same notice appears
    // and the second track follows.
    EXPECT_EQ(stepUntilNotice(playing()), std::optional<std::string>(runTracks()[trackAt(1)].title))
        << c.what;
    stepUntil(playing(), [&] { return audio->runPlayer(trackAt(1)).state() == TrackState::Playing; });
    // Closes the players before the next case rewrites the file.
    audio.reset();
  }
}

TEST_F(GameAudioTest, PlaylistOfMissingFilesStaysQuiet) {
  for (const RunTrack& track : runTracks()) std::filesystem::remove(dir.file(std::string(track.source)));
  start();
  step(inState(RunState::Ready));
  int notices = 0;
  for (int i = 0; i < 300; ++i) notices += step(playing()).has_value() ? 1 : 0;
  // The first track fails without a notice and the other ten are announced in turn. After one full
  // pass the search stops; going round again would add notices through all 300 steps.
  EXPECT_EQ(notices, 10);  // each title once, then no more
}

TEST_F(GameAudioTest, BedsFollowTheRunAndFadeOutWhenItStops) {
  start();
  stepUntil(playing(1.0, 0.5),
            [&] { return audio->bed(LoopBed::Fire).playing() && audio->bed(LoopBed::Bolt).playing(); });
  EXPECT_DOUBLE_EQ(audio->bed(LoopBed::Fire).level(), 0.65);
  EXPECT_DOUBLE_EQ(audio->bed(LoopBed::Bolt).level(), 0.35);
  EXPECT_FALSE(audio->bed(LoopBed::Tractor).playing());
  step(AudioStep{.state = RunState::Paused, .fireIntensity = 1, .boltIntensity = 0.5});
  // The input still asks for full fire, so the pause alone lowers the level: 4 a second, or 0.067
  // in a step of 1/60 s, from 0.65 to about 0.583.
  EXPECT_NEAR(audio->bed(LoopBed::Fire).level(), 0.65 - 4.0 / 60, 1e-12);
  // About nine more steps reach zero; 15 leave a margin.
  for (int i = 0; i < 15; ++i) step(inState(RunState::Paused));
  EXPECT_FALSE(audio->bed(LoopBed::Fire).playing());
  EXPECT_FALSE(audio->bed(LoopBed::Bolt).playing());
  settings.toggle("sound");
  // Full intensity with sound off must not bring a bed back.
  for (int i = 0; i < 5; ++i) step(playing(1.0, 1.0));
  EXPECT_FALSE(audio->bed(LoopBed::Fire).playing());
  EXPECT_EQ(audio->bed(LoopBed::Fire).level(), 0.0);
}

// Searches from zero in steps of 0.05 for the first visit, so tests follow the visit schedule
// without a fixed time of their own.
double visitTime() {
  double t = 0;
  while (!activeVisit(t)) t += 0.05;
  return t + 4;  // hunting, with the signal at full strength
}

TEST_F(GameAudioTest, StaticBedSoundsDuringAVisitOnlyWithTheCrtPass) {
  for (const bool crt : {true, false}) {
    start(GameAudioOptions{.crt = crt});
    AudioStep visit = playing();
    visit.runTime = visitTime();
    stepUntil(visit, [&] { return !crt || audio->bed(LoopBed::Static).level() == 0; });
    if (crt) {
      stepUntil(visit, [&] { return audio->bed(LoopBed::Static).playing(); });
      EXPECT_GT(audio->bed(LoopBed::Static).level(), 0.615 * 0.55 - 1e-9);
    } else {
      // Runs a fixed number of steps, since a bed that stays silent gives no state to wait for.
      for (int i = 0; i < 20; ++i) step(visit);
      EXPECT_FALSE(audio->bed(LoopBed::Static).playing());
    }
    audio.reset();
  }
}

TEST_F(GameAudioTest, SkyOffsetShiftsTheStaticBedsTime) {
  // The run time is left at its default here, so the offset alone places the step inside a visit.
  start(GameAudioOptions{.skyOffset = visitTime()});
  stepUntil(playing(), [&] { return audio->bed(LoopBed::Static).playing(); });
}

TEST_F(GameAudioTest, SaucerCuesSoundThroughTheFacadeAndNoCatchAfterAPause) {
  start();
  audio->facade().unlock();
  const auto withSaucer = [](RunState state, double lamps, SaucerPhase phase, double haul) {
    return AudioStep{.state = state, .saucer = SaucerSighting{lamps, phase, haul}};
  };
  step(withSaucer(RunState::Playing, 0.9, SaucerPhase::Hunting, 0));
  EXPECT_EQ(audio->facade().voices(), 0U);
  // The lamp value falls from 0.9 to 0.05, which sets off the beep. The later steps raise it
  // slowly from 0.1 to 0.25, so they add no second beep and the voice count shows catches alone.
  step(withSaucer(RunState::Playing, 0.05, SaucerPhase::Hunting, 0));
  EXPECT_EQ(audio->facade().voices(), 1U);  // the beep
  step(withSaucer(RunState::Paused, 0.1, SaucerPhase::Hauling, 0.2));
  // Hauling began during the pause, so the first step after it has no earlier phase to compare
  // with.
  step(withSaucer(RunState::Playing, 0.15, SaucerPhase::Hauling, 0.3));
  EXPECT_EQ(audio->facade().voices(), 1U);  // no catch: the pause cleared what was seen
  EXPECT_DOUBLE_EQ(audio->bed(LoopBed::Tractor).level(), 0.3);
  step(withSaucer(RunState::Playing, 0.2, SaucerPhase::Leaving, 0.9));
  // The step before showed another phase, so this change to hauling counts as a catch.
  step(withSaucer(RunState::Playing, 0.25, SaucerPhase::Hauling, 0.9));
  EXPECT_EQ(audio->facade().voices(), 2U);  // a catch seen from an earlier phase
}

}  // namespace
}  // namespace podem
