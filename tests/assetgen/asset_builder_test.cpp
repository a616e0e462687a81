// Reads back everything the build's assetgen run wrote into build/assets with the game's own
// decoders, and checks it against what the game expects of each file.
#include "tools/assetgen/asset_builder.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/audio/wav_decoder.h"
#include "engine/media/music_decoder.h"
#include "tests/assetgen/assetgen_test_support.h"
#include "tools/assetgen/app_icon_set.h"
#include "tools/assetgen/loudness_meter.h"
#include "tools/assetgen/sample_recipe.h"
#include "tools/assetgen/track_catalog.h"

namespace podem::assetgen {
namespace {

using testing::readBytes;
using testing::ScratchFolder;

const std::filesystem::path kAssets = std::filesystem::path(PODEM_BINARY_DIR) / "assets";
// As a linear sample value: 10^(−1/20) ≈ 0.891.
constexpr float kPeakLimit = 0.891F;  // −1 dBFS

// The run tracks' volume trims as the music players apply them (missing means 1).
double trimOf(const std::string& file) {
  return file == "podem-run-11.m4a" ? 1.6 : 1.0;
}

// The length in seconds holds only for sound at 44100 Hz, the rate decodeTrack() asks for.
struct Decoded {
  std::vector<std::vector<float>> channels;
  double seconds() const { return static_cast<double>(channels.front().size()) / 44100.0; }
};

Decoded decodeTrack(const std::filesystem::path& path) {
  MusicDecoder decoder(path.string(), 44100);
  std::vector<float> interleaved;
  // Each call adds the next piece to the buffer until decode() returns false, so the loop needs no
  // body.
  while (decoder.decode(interleaved)) {
  }
  // Starts with two empty channels and deals the samples out in turn, left then right. The bound i
  // + 1 leaves out a last sample that has no partner.
  Decoded out{std::vector<std::vector<float>>(2)};
  for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
    out.channels[0].push_back(interleaved[i]);
    out.channels[1].push_back(interleaved[i + 1]);
  }
  return out;
}

// Uses absolute values, so a deep negative swing counts as much as a positive one. No samples give
// 0.
float peakOf(const std::vector<float>& samples) {
  float most = 0.0F;
  for (const float s : samples) most = std::max(most, std::abs(s));
  return most;
}

// The mean of a sound that swings evenly about zero is near 0; a constant offset shows up here as
// DC. Without samples it is 0/0, a NaN, which fails the callers' less-than checks.
double meanOf(const std::vector<float>& samples) {
  double sum = 0.0;
  for (const float s : samples) sum += s;
  return sum / static_cast<double>(samples.size());
}

// A loop plays round without a click when the step from its last sample to its first is no larger
// than the largest step between neighbours inside it.
void expectSeamless(const std::vector<float>& samples, const std::string& name) {
  // Samples 0, 0.25, 0.75, 0.5 pass: the largest inner step is 0.5 and so is the step back to the
  // start. Ending on 0.75 instead would need a step of 0.75 and fail.
  float largest = 0.0F;
  for (std::size_t i = 1; i < samples.size(); ++i)
    largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  EXPECT_LE(std::abs(samples.front() - samples.back()), largest) << name;
}

// Mean absolute difference over the first `frames` samples of two sounds.
double distance(const std::vector<float>& a, const std::vector<float>& b, std::size_t frames) {
  // Sounds of different lengths are compared over the shorter one.
  const std::size_t n = std::min({frames, a.size(), b.size()});
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(n);
}

class GeneratedTracksTest : public ::testing::Test {
 protected:
  // Decoding the music once per test process keeps it quick.
  static void SetUpTestSuite() {
    // Held by pointer so that decoding waits until the suite starts and the memory is released
    // when it ends. All tests of the suite share this map and must leave it unchanged.
    tracks_ = new std::map<std::string, Decoded>;
    for (const SongPlan& plan : trackCatalog()) (*tracks_)[plan.file] = decodeTrack(kAssets / plan.file);
  }
  static void TearDownTestSuite() {
    delete tracks_;
    tracks_ = nullptr;
  }
  static std::map<std::string, Decoded>* tracks_;
};

std::map<std::string, Decoded>* GeneratedTracksTest::tracks_ = nullptr;

TEST(GeneratedAssetsTest, EffectSamplesAreMono16BitAtTheirExactLengths) {
  std::vector<std::vector<float>> seen;
  for (const SampleRecipe& recipe : effectSampleRecipes()) {
    const DecodedSound sound = decodeWav((kAssets / recipe.file).string());
    ASSERT_TRUE(sound.ok()) << recipe.file << ": " << sound.statusText;
    EXPECT_EQ(sound.buffer->sampleRate(), 44100.0) << recipe.file;
    EXPECT_EQ(sound.buffer->channelCount(), 1U) << recipe.file;
    // Rounding matters because a product such as seconds · 44100 can fall just below a whole
    // number, and a plain cast would then lose a frame.
    EXPECT_EQ(sound.buffer->frameCount(), static_cast<std::size_t>(std::lround(recipe.seconds * 44100.0)))
        << recipe.file;
    const auto& samples = sound.buffer->channel(0);
    EXPECT_LE(peakOf(samples), kPeakLimit) << recipe.file;
    // A silent file would pass the peak, DC and click checks, so a lower bound is needed too.
    EXPECT_GT(peakOf(samples), 0.3F) << recipe.file << " is too quiet";
    EXPECT_LT(std::abs(meanOf(samples)), 0.005) << recipe.file << " carries DC";
    EXPECT_LT(std::abs(samples.front()), 0.01F) << recipe.file << " starts with a click";
    EXPECT_LT(std::abs(samples.back()), 0.01F) << recipe.file << " ends with a click";
    // Each sound is held against all those before it, so two recipes that give the same sound are
    // caught.
    for (const auto& other : seen) EXPECT_GT(distance(samples, other, samples.size()), 0.005) << recipe.file;
    seen.push_back(samples);
  }
  // Without this count an empty recipe list would pass, as the loop would check nothing.
  EXPECT_EQ(seen.size(), 10U);
}

TEST(GeneratedAssetsTest, LoopBedsHaveTheirLengthsAndLoopWithoutAStep) {
  // Lengths are exact to the frame, 2.5 s being 110250 frames; a few extra silent frames at the
  // end would be heard on every round.
  const std::map<std::string, double> lengths = {{"sfx/fire-loop.wav", 3.0},
                                                 {"sfx/bolt-loop.wav", 2.5},
                                                 {"sfx/static-loop.wav", 3.0},
                                                 {"sfx/tractor-loop.wav", 3.0}};
  std::vector<std::vector<float>> seen;
  for (const auto& [file, seconds] : lengths) {
    const DecodedSound sound = decodeWav((kAssets / file).string());
    ASSERT_TRUE(sound.ok()) << file << ": " << sound.statusText;
    EXPECT_EQ(sound.buffer->sampleRate(), 44100.0) << file;
    EXPECT_EQ(sound.buffer->channelCount(), 1U) << file;
    EXPECT_EQ(sound.buffer->frameCount(), static_cast<std::size_t>(std::lround(seconds * 44100.0))) << file;
    const auto& samples = sound.buffer->channel(0);
    EXPECT_LE(peakOf(samples), kPeakLimit) << file;
    EXPECT_LT(std::abs(meanOf(samples)), 0.005) << file;
    // A loop may start and end away from zero as long as the two ends meet, so the seam is checked
    // here and not the edges.
    expectSeamless(samples, file);
    for (const auto& other : seen) EXPECT_GT(distance(samples, other, samples.size()), 0.005) << file;
    seen.push_back(samples);
  }
}

TEST_F(GeneratedTracksTest, TracksAreStereoOfTheirLengthsWithHeadroomCleanEdgesAndEachItsOwn) {
  ASSERT_EQ(tracks_->size(), 12U);
  for (const auto& [file, track] : *tracks_) {
    ASSERT_EQ(track.channels.size(), 2U) << file;
    const bool menu = file == "podem-menu.m4a";
    if (menu) {
      // The tolerance is about 220 frames, so even one AAC frame of padding, 1024 samples or 23
      // ms, would fail.
      EXPECT_NEAR(track.seconds(), 198.0, 0.005) << file << " (no padding after the loop's end)";
    } else {
      EXPECT_GE(track.seconds(), 149.0) << file;
      EXPECT_LE(track.seconds(), 198.0) << file;
    }
    for (const auto& channel : track.channels) {
      EXPECT_LE(peakOf(channel), kPeakLimit) << file;
      EXPECT_LT(std::abs(meanOf(channel)), 0.002) << file << " carries DC";
      if (menu) {
        expectSeamless(channel, file);
      } else {
        EXPECT_LT(std::abs(channel.front()), 0.01F) << file << " starts with a click";
        // The last 4410 samples, a tenth of a second, must all be almost silent, so the track has
        // to have faded out before its end.
        EXPECT_LT(peakOf(std::vector<float>(channel.end() - 4410, channel.end())), 0.01F)
            << file << " ends abruptly";
      }
    }
  }
  // Starting b after a compares each pair once, 66 pairs for 12 tracks, over the first minute of
  // the left channel.
  for (auto a = tracks_->begin(); a != tracks_->end(); ++a) {
    for (auto b = std::next(a); b != tracks_->end(); ++b) {
      EXPECT_GT(distance(a->second.channels[0], b->second.channels[0], 44100 * 60), 0.01)
          << a->first << " and " << b->first;
    }
  }
}

TEST_F(GeneratedTracksTest, TracksPlayEquallyLoudOnceTrimmed) {
  std::map<std::string, double> played;
  double sum = 0.0;
  for (const auto& [file, track] : *tracks_) {
    // A trim multiplies samples, which in decibels is an addition: 1.6 adds about 4.1 dB and 1.0
    // adds nothing.
    played[file] = LoudnessMeter::integrated(track.channels, 44100.0) + 20.0 * std::log10(trimOf(file));
    sum += played[file];
  }
  const double mean = sum / static_cast<double>(played.size());
  // Loudness is held against the tracks' own mean, so this asks for equal tracks and not for a
  // certain level.
  for (const auto& [file, loudness] : played) EXPECT_NEAR(loudness, mean, 1.0) << file;
  // The trimmed track is mastered about 4 dB under the rest.
  const double chefao = LoudnessMeter::integrated(tracks_->at("podem-run-11.m4a").channels, 44100.0);
  // Measured without its trim, the track must sit about 4.1 dB below the mean. This shows that the
  // trim makes up for a real difference.
  EXPECT_NEAR(chefao, mean - 20.0 * std::log10(1.6), 1.0);
}

TEST(GeneratedAssetsTest, StudioSignIsATransparentWebpOfItsSize) {
  const auto bytes = readBytes(kAssets / "brand/mossgate.webp");
  WebPBitstreamFeatures features;
  ASSERT_EQ(WebPGetFeatures(bytes.data(), bytes.size(), &features), VP8_STATUS_OK);
  EXPECT_EQ(features.width, 720);
  EXPECT_EQ(features.height, 146);
  EXPECT_TRUE(features.has_alpha);
  int width = 0, height = 0;
  std::uint8_t* rgba = WebPDecodeRGBA(bytes.data(), bytes.size(), &width, &height);
  ASSERT_NE(rgba, nullptr);
  std::size_t clear = 0, solid = 0;
  // Counts fully clear and fully solid pixels; the half-transparent ones along edges belong to
  // neither. Of the 105120 pixels more than 35040 must be clear and more than 5256 solid, so
  // neither an empty picture nor a filled one passes.
  for (int i = 0; i < width * height; ++i) {
    clear += rgba[i * 4 + 3] == 0 ? 1 : 0;
    solid += rgba[i * 4 + 3] == 255 ? 1 : 0;
  }
  // Byte 3 is the alpha of the first pixel, the top left one.
  EXPECT_EQ(rgba[3], 0);  // corner
  EXPECT_GT(clear, static_cast<std::size_t>(width * height / 3));
  EXPECT_GT(solid, static_cast<std::size_t>(width * height / 20));
  WebPFree(rgba);
}

TEST(GeneratedAssetsTest, EveryIconFileHasItsSize) {
  const std::map<std::string, int> sizes = {
      {"icons/32x32.png", 32}, {"icons/128x128.png", 128}, {"icons/128x128@2x.png", 256}};
  for (const std::string& file : AppIconSet::files()) {
    ASSERT_TRUE(std::filesystem::is_regular_file(kAssets / file)) << file;
    if (file.ends_with(".png")) {
      cairo_surface_t* image = cairo_image_surface_create_from_png((kAssets / file).c_str());
      ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << file;
      // The table holds the names that have no hicolor folder, and 128x128@2x, whose name says 128
      // though it is 256 wide. For the others the size is read after "hicolor/", which is 8
      // characters long; stoi() stops at the x, so 48x48 gives 48.
      const int expected =
          sizes.count(file) != 0 ? sizes.at(file) : std::stoi(file.substr(file.find("hicolor/") + 8));
      EXPECT_EQ(cairo_image_surface_get_width(image), expected) << file;
      EXPECT_EQ(cairo_image_surface_get_height(image), expected) << file;
      cairo_surface_destroy(image);
    }
  }
  const auto ico = readBytes(kAssets / "icons/icon.ico");
  // Stops here if the six-byte header is incomplete, since its bytes are read next.
  ASSERT_GE(ico.size(), 6U);
  // The header's fields are 16-bit little-endian numbers: the type starts at byte 2 and the number
  // of pictures at byte 4.
  EXPECT_EQ(ico[2], 1);  // an icon resource
  EXPECT_EQ(ico[4], 7);  // sizes 16 … 256
  const auto icns = readBytes(kAssets / "icons/icon.icns");
  // An icns file opens with its own name as a four-byte mark.
  EXPECT_EQ(std::string(icns.begin(), icns.begin() + 4), "icns");
  const auto svg = readBytes(kAssets / "icons/hicolor/scalable/apps/podem.svg");
  const std::string text(svg.begin(), svg.end());
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("viewBox=\"0 0 512 512\""), std::string::npos);
  EXPECT_NE(text.find("</svg>"), std::string::npos);
}

TEST(AssetBuilderTest, ASecondRunWritesTheSameBytes) {
  // Every sound, loop and picture, and the cheapest music track, written again into a fresh folder.
  std::vector<std::string> names;
  for (const AssetJob& job : AssetBuilder::jobs()) {
    if (!job.name.ends_with(".m4a") || job.name == "podem-run-10.m4a") names.push_back(job.name);
  }
  ScratchFolder folder;
  std::ostringstream log;
  AssetBuilder::build(folder.path(), names, 2, log);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    if (entry.is_regular_file())
      files.push_back(std::filesystem::relative(entry.path(), folder.path()).string());
  }
  // The 10 effects and 4 loop beds, the studio sign, the one music track and the icons. The count
  // also catches a job that wrote nothing, which the comparison below would miss because it goes
  // through the files found.
  EXPECT_EQ(files.size(), 14U + 1U + 1U + AppIconSet::files().size());
  // Paths relative to the fresh folder name the same files in the build's assets. Anything that
  // varies between runs, such as a time stamp or an unseeded random number, would show as a
  // difference.
  for (const std::string& file : files)
    EXPECT_EQ(readBytes(folder.path() / file), readBytes(kAssets / file)) << file;
}

TEST(AssetBuilderTest, AnUnwritableFolderFailsWithThePathAndReason) {
  ScratchFolder folder;
  // A plain file stands where the output folder should be, so nothing can be created below it.
  // Unlike a folder without write permission, this fails for every user, root included.
  const auto blocker = folder.path() / "not-a-folder";
  std::ofstream(blocker) << "x";
  std::ostringstream log;
  try {
    AssetBuilder::build(blocker, {"sfx/score.wav"}, 1, log);
    // Reached only if build() did not throw; FAIL() then records the failure and leaves the test.
    FAIL() << "building under a file should fail";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("cannot write " + (blocker / "sfx/score.wav").string()), std::string::npos)
        << message;
  }
  // The folder is writable this time, so it is the unknown name that must throw; it may not be
  // passed over in silence.
  EXPECT_THROW(AssetBuilder::build(folder.path(), {"no/such.asset"}, 1, log), std::runtime_error);
}

}  // namespace
}  // namespace podem::assetgen
