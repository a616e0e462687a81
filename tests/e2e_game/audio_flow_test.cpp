// The game's sound end to end: podem runs under its own Xvfb display with SDL's disk audio driver,
// so everything it plays lands in a file (float32 stereo at 48 kHz, written in real time), and is
// driven by real X input (XTest): nothing before the first input, the menu music after it, music
// switched off, then runs of taps with their pattern payouts, pickups, deaths and game-over cards.
// The debug console's event lines mark where in the file each moment falls.
//
// The sound files come from the build's asset folder where they exist; every one that does not is
// made here (short tones, and AAC music), so the test holds for our own files and the real ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "audio/run_tracks.h"
#include "audio/sound_table.h"
#include "engine/audio/wav_decoder.h"
#include "engine/media/aac_encoder.h"
#include "render/menu/menu_layout.h"
#include "render/shared/safe_frame.h"
#include "tests/e2e_support/child_process.h"
#include "tests/e2e_support/wait_until.h"
#include "tests/e2e_support/xvfb_display.h"

namespace podem {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr double kRate = 48000;       // the disk driver's file: float32 stereo at this rate
constexpr double kMasterLevel = 0.6;  // the game's level for every effect voice
constexpr float kAudible = 0.02F;     // peak above which a stretch counts as sounding
constexpr float kSilent = 1e-4F;      // peak below which a stretch counts as silent

std::vector<float> tone(double frequency, double seconds, float amplitude) {
  const auto frames = static_cast<std::size_t>(seconds * 44100);
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / 44100.0));
  }
  return samples;
}

// 16-bit PCM mono at 44.1 kHz, the game's sample file format.
void writeWav(const fs::path& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put(36 + data, 4);
  out.write("WAVEfmt ", 8);
  put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
  out.write("data", 4);
  put(data, 4);
  for (float s : samples)
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))), 2);
}

// The asset folder the game is pointed at: the build's own files linked in, and every sound file
// the build lacks made here.
class AssetFolder {
 public:
  explicit AssetFolder(const fs::path& at) : root_(at) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "sfx");
    const fs::path built = PODEM_BUILT_ASSETS;
    for (auto it = fs::recursive_directory_iterator(built); it != fs::recursive_directory_iterator(); ++it) {
      const fs::path target = root_ / fs::relative(it->path(), built);
      if (it->is_directory()) {
        fs::create_directories(target);
      } else if (!fs::exists(target)) {
        fs::create_symlink(it->path(), target);
      }
    }
    for (const std::string& name : fileSoundNames()) makeWav(*soundFile(name), tone(660, 0.1, 0.5F));
    for (const char* loop : {kFireLoopFile, kBoltLoopFile, kStaticLoopFile, kTractorLoopFile}) {
      makeWav(loop, tone(220, 1.0, 0.4F));
    }
    makeMusic(std::string(kMenuTrackSource));
    for (const RunTrack& track : runTracks()) makeMusic(std::string(track.source));
  }

  const fs::path& root() const { return root_; }

  // The loudest sample of a sound file the game will read.
  float peakOf(const std::string& relative) const {
    const DecodedSound sound = decodeWav((root_ / relative).string());
    float peak = 0;
    if (sound.ok()) {
      for (float s : sound.buffer->channel(0)) peak = std::max(peak, std::abs(s));
    }
    return peak;
  }

 private:
  void makeWav(const std::string& relative, const std::vector<float>& samples) {
    if (!fs::exists(root_ / relative)) writeWav(root_ / relative, samples);
  }
  void makeMusic(const std::string& relative) {
    if (!fs::exists(root_ / relative)) encodeAacMp4((root_ / relative).string(), {tone(330, 4.0, 0.5F)});
  }

  fs::path root_;
};

// One gameplay event line of the debug console, and how much audio had been written when it came.
struct Moment {
  std::string event;
  std::size_t frame = 0;
};

// The game's output file, read while it grows.
class MixFile {
 public:
  explicit MixFile(fs::path path) : path_(std::move(path)) {}

  std::size_t frames() const {
    std::error_code error;
    const auto bytes = fs::file_size(path_, error);
    return error ? 0 : static_cast<std::size_t>(bytes / (2 * sizeof(float)));
  }

  std::vector<float> samples() const {
    std::ifstream in(path_, std::ios::binary);
    std::vector<float> out;
    float value;
    while (in.read(reinterpret_cast<char*>(&value), sizeof value)) out.push_back(value);
    return out;
  }

 private:
  fs::path path_;
};

std::size_t framesOf(double seconds) {
  return static_cast<std::size_t>(seconds * kRate);
}

// The loudest sample (either channel) from frame `from` for `seconds`.
float peakIn(const std::vector<float>& mix, std::size_t from, double seconds) {
  const std::size_t begin = std::min(mix.size(), from * 2);
  const std::size_t end = std::min(mix.size(), (from + framesOf(seconds)) * 2);
  float peak = 0;
  for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(mix[i]));
  return peak;
}

// The longest run of samples on one channel held at full scale: a clipped, flat-topped stretch.
std::size_t longestClip(const std::vector<float>& mix) {
  std::size_t longest = 0;
  for (std::size_t channel = 0; channel < 2; ++channel) {
    std::size_t run = 0;
    for (std::size_t i = channel; i < mix.size(); i += 2) {
      run = std::abs(mix[i]) >= 0.999F ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

class AudioFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    display.start();
  }

  void TearDown() override {
    e2e::killAndReap(game);
    if (reader.joinable()) reader.join();
  }

  void launch(const AssetFolder& assets) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    game = e2e::spawn({PODEM_EXECUTABLE, "debug=1", "force=bonus"},
                      {"DISPLAY=" + display.name(), "PODEM_DATA_DIR=" + (dir / "data").string(),
                       "PODEM_ASSET_DIR=" + assets.root().string(), "PODEM_REPORT_URL=none",
                       "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (dir / "mix.raw").string()},
                      {.out = pipeFds[1]});
    close(pipeFds[1]);
    ASSERT_GT(game, 0);
    reader = std::thread([this, fd = pipeFds[0]] { readEvents(fd); });
    window = display.awaitWindow("Podem 3");
  }

  // Each "[podem] <event> {...}" line, stamped with the audio written so far.
  void readEvents(int fd) {
    FILE* in = fdopen(fd, "r");
    char line[8192];
    while (fgets(line, sizeof line, in)) {
      const std::string text(line);
      if (text.rfind("[podem] ", 0) != 0) continue;
      const std::string event = text.substr(8, text.find(' ', 8) - 8);
      std::lock_guard lock(mutex);
      moments.push_back({event, mix.frames()});
    }
    fclose(in);
  }

  std::vector<Moment> seen(const std::string& suffix) {
    std::lock_guard lock(mutex);
    std::vector<Moment> found;
    for (const Moment& m : moments) {
      if (m.event.size() >= suffix.size() &&
          m.event.compare(m.event.size() - suffix.size(), suffix.size(), suffix) == 0)
        found.push_back(m);
    }
    return found;
  }

  void key(const std::string& name) { display.key(name); }

  // A point of the title screen on no item, no play mark and no studio sign, where the game's
  // layout puts things in the window's safe frame.
  std::pair<double, double> emptyTitlePoint() const {
    const auto [width, height] = display.size(window);
    const SafeFrame safe = computeSafeFrame(width, height, 1, {});
    const double x = safe.width * 0.065;
    const double y = safe.height * 0.51;
    EXPECT_FALSE(playHit(x, y, safe.width, safe.height, 1) || itemHit(x, y, safe.width, safe.height, 1) ||
                 studioHit(x, y, safe.width, safe.height, 1));
    return {safe.x + x, safe.y + y};
  }

  // Whether anything audible has been written from 0.8 s after `frame` on.
  bool menuMusicSince(std::size_t frame) {
    const std::vector<float> all = mix.samples();
    const std::size_t from = frame + framesOf(0.8);
    return all.size() / 2 > from &&
           peakIn(all, from, static_cast<double>(all.size() / 2 - from) / kRate) > kAudible;
  }

  // Waits until the last `seconds` written are silent; false when that never came.
  bool awaitSilence(double seconds) {
    return e2e::waitUntil([&] {
      const std::vector<float> all = mix.samples();
      const std::size_t frames = all.size() / 2;
      return frames > framesOf(seconds) && peakIn(all, frames - framesOf(seconds), seconds) < kSilent;
    });
  }

  fs::path dir = fs::path(PODEM_GAME_E2E_DIR) / "audio";
  e2e::XvfbDisplay display;
  MixFile mix{dir / "mix.raw"};
  pid_t game = -1;
  e2e::XWindow window = 0;
  std::thread reader;
  std::mutex mutex;
  std::vector<Moment> moments;
};

TEST_F(AudioFlowTest, SoundFollowsTheInputTheMenuAndTheRuns) {
  const AssetFolder assets(dir / "assets");
  launch(assets);
  // Some output before the first input, to hear that it is silent.
  ASSERT_TRUE(e2e::waitUntil([&] { return mix.frames() > framesOf(1.5); })) << "no audio was written";
  const std::size_t firstInput = mix.frames();
  // A press on an empty part of the title: it allows sound and does nothing else.
  const auto [x, y] = emptyTitlePoint();
  display.click(window, x, y);
  // The menu track starts within a second or so; a loaded machine may take longer to decode it.
  e2e::waitUntil([&] { return menuMusicSince(firstInput); });
  const std::size_t menuHeard = mix.frames();
  key("m");  // music off: the menu track fades out
  const std::size_t musicOff = mix.frames();
  const bool faded = awaitSilence(0.5);
  const std::size_t runsBegin = mix.frames();

  // Taps until a pickup has been collected: after each payout the taps wait, since the pickup that
  // follows comes to the craft on its own orbit half of the time. Then no more taps, until the
  // craft meets a hazard and the game-over card has tolled. Music stays off, so what sounds is the
  // effects alone.
  key("space");
  const auto tapsEnd = std::chrono::steady_clock::now() + 40s;
  std::size_t paid = 0;
  for (int i = 0; seen("_collected").empty() && std::chrono::steady_clock::now() < tapsEnd; ++i) {
    if (seen("pattern_complete").size() > paid) {
      paid = seen("pattern_complete").size();
      std::this_thread::sleep_for(2200ms);
      continue;
    }
    key("space");  // also retries after a game over
    std::this_thread::sleep_for(std::chrono::milliseconds(160 + (i * 53) % 260));
  }
  // A shield from the pickup can take the first hit, and a loaded machine runs the game slower
  // than the clock: the wait is generous, and ends as soon as the craft is down.
  const std::size_t deathsBefore = seen("death").size();
  e2e::waitUntil([&] { return seen("death").size() > deathsBefore; });
  // The wreck settles and the game-over card tolls: the mix is kept until it holds the 7 s after
  // the last death that are listened to below.
  const auto deaths = seen("death");
  const std::size_t tolled = (deaths.empty() ? 0 : deaths.back().frame) + framesOf(7.0);
  e2e::waitUntil([&] { return mix.frames() > tolled; });
  e2e::killAndReap(game, SIGTERM);
  game = -1;
  const std::vector<float> all = mix.samples();
  ASSERT_GT(all.size(), framesOf(10) * 2);

  EXPECT_EQ(peakIn(all, 0, static_cast<double>(firstInput) / kRate), 0.0F) << "sound before the first input";
  EXPECT_GT(
      peakIn(all, firstInput + framesOf(0.8), static_cast<double>(menuHeard - firstInput) / kRate - 0.8),
      kAudible)
      << "no menu music after the first input";
  EXPECT_TRUE(faded) << "the menu music did not fade out";
  EXPECT_GT(runsBegin, musicOff);

  const auto payouts = seen("pattern_complete");
  const auto pickups = seen("_collected");
  const auto died = seen("death");
  ASSERT_FALSE(payouts.empty()) << "no pattern was completed";
  ASSERT_FALSE(pickups.empty()) << "no pickup was collected in 45 s of runs";
  ASSERT_FALSE(died.empty());
  for (const Moment& m : pickups) EXPECT_GT(peakIn(all, m.frame - framesOf(0.05), 0.35), kAudible) << m.event;
  for (const Moment& m : died) {
    EXPECT_GT(peakIn(all, m.frame - framesOf(0.05), 0.35), kAudible) << "death at frame " << m.frame;
    // After the death's own sounds: the collapse and the toll of the game-over card.
    EXPECT_GT(peakIn(all, m.frame + framesOf(0.45), 6.5), kAudible) << "game over after frame " << m.frame;
  }

  // A payout plays the score sample alone on the effect voices: at the master level of the game.
  std::vector<float> payoutPeaks;
  for (const Moment& m : payouts) payoutPeaks.push_back(peakIn(all, m.frame - framesOf(0.05), 0.3));
  std::nth_element(payoutPeaks.begin(), payoutPeaks.begin() + payoutPeaks.size() / 2, payoutPeaks.end());
  const float expected = kMasterLevel * assets.peakOf(*soundFile("score"));
  EXPECT_NEAR(payoutPeaks[payoutPeaks.size() / 2], expected, 0.12 * expected);

  EXPECT_LT(longestClip(all), 64U) << "the mix clips to a flat line";
}

}  // namespace
}  // namespace podem
