#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/engine/audio/audio_test_support.h"

namespace podem {
namespace {

using testing::constant;
using testing::ScratchDir;
using testing::sine;
using testing::soundingFrames;
using testing::wavBytes;
using testing::writeBytes;

constexpr int kRate = 48000;

std::shared_ptr<const AudioBuffer> mono(std::vector<float> samples) {
  return AudioBuffer::fromSamples({std::move(samples)}, kRate);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
  ~ScopedEnv() { unsetenv(name_); }

 private:
  const char* name_;
};

// Polls until `done` holds; the bound only keeps a broken build from hanging the suite.
template <class Done>
bool pollUntil(AudioDevice& device, Done done) {
  for (int i = 0; i < 2000 && !done(); ++i) {
    device.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

class AudioDeviceTest : public ::testing::Test {
 protected:
  AudioDeviceTest() { device.resume(); }

  std::vector<float> render(std::size_t frames) {
    std::vector<float> out(frames * 2);
    device.render(out.data(), frames);
    return out;
  }

  AudioDevice device{AudioDeviceConfig{.output = AudioOutput::Manual, .sampleRate = kRate}};
};

TEST(AudioDeviceStateTest, StartsSuspendedAndDropsPlaysUntilResumed) {
  AudioDevice device(AudioDeviceConfig{.output = AudioOutput::Manual, .sampleRate = kRate});
  EXPECT_FALSE(device.running());
  EXPECT_FALSE(device.play(mono(constant(0.5F, 100)), {}));
  device.resume();
  EXPECT_TRUE(device.running());
  EXPECT_TRUE(device.play(mono(constant(0.5F, 100)), {}));
  std::vector<float> out(200);
  device.render(out.data(), 100);
  EXPECT_FLOAT_EQ(out[0], 0.5F * 0.3F);  // only the second play sounds, at the default master level
}

TEST_F(AudioDeviceTest, EndNoticeArrivesOnceDuringPoll) {
  int ends = 0;
  device.play(mono(constant(0.5F, 300)), {}, [&] { ++ends; });
  render(1000);
  EXPECT_EQ(ends, 0);  // nothing is delivered outside poll
  device.poll();
  EXPECT_EQ(ends, 1);
  render(1000);
  device.poll();
  device.poll();
  EXPECT_EQ(ends, 1);
}

TEST_F(AudioDeviceTest, EndNoticeMayStartTheNextVoice) {
  std::vector<int> ends;
  device.play(mono(constant(0.5F, 100)), {}, [&] {
    ends.push_back(1);
    device.play(mono(constant(0.5F, 100)), {}, [&] { ends.push_back(2); });
  });
  render(200);
  device.poll();
  EXPECT_GT(testing::peak(render(200), 0), 0.0F);
  device.poll();
  EXPECT_EQ(ends, (std::vector<int>{1, 2}));
}

TEST_F(AudioDeviceTest, StoppedVoiceFallsSilentAndSendsNoNotice) {
  int ends = 0;
  const VoiceHandle voice = device.play(mono(constant(0.5F, 300)), {}, [&] { ++ends; });
  render(100);
  device.stop(voice);
  EXPECT_EQ(testing::peak(render(1000), 0), 0.0F);
  device.poll();
  EXPECT_EQ(ends, 0);
}

TEST_F(AudioDeviceTest, GainChangeAppliesFromTheNextRenderedFrame) {
  const VoiceHandle voice = device.play(mono(constant(0.5F, 48000)), VoiceParams{.gain = 1.0});
  device.setMasterLevel(1.0);
  EXPECT_FLOAT_EQ(render(64)[0], 0.5F);
  device.setGain(voice, 0.5);
  EXPECT_FLOAT_EQ(render(64)[0], 0.25F);
}

TEST_F(AudioDeviceTest, MasterLevelDefaultsToPointThreeAndCanBeSet) {
  EXPECT_DOUBLE_EQ(device.masterLevel(), 0.3);
  device.setMasterLevel(0.6);
  EXPECT_DOUBLE_EQ(device.masterLevel(), 0.6);
  device.play(mono(constant(0.5F, 64)), {});
  EXPECT_FLOAT_EQ(render(64)[0], 0.3F);
}

TEST_F(AudioDeviceTest, ClockCountsMixedTime) {
  EXPECT_EQ(device.clock(), 0.0);
  render(24000);
  EXPECT_DOUBLE_EQ(device.clock(), 0.5);
  render(12000);
  EXPECT_DOUBLE_EQ(device.clock(), 0.75);
}

TEST_F(AudioDeviceTest, RateTwoHalvesAVoiceThroughTheDevice) {
  device.play(mono(constant(0.5F, 4800)), VoiceParams{.rate = 2.0});
  EXPECT_EQ(soundingFrames(render(9600)), 2400U);
}

TEST_F(AudioDeviceTest, DecodesFilesOffTheGameThread) {
  ScratchDir dir;
  writeBytes(dir.file("score.wav"), wavBytes({sine(880.0, 44100.0, 4410)}, 44100));
  std::vector<DecodedSound> results;
  device.decodeFile(dir.file("score.wav"), [&](DecodedSound sound) { results.push_back(std::move(sound)); });
  device.decodeFile(dir.file("missing.wav"),
                    [&](DecodedSound sound) { results.push_back(std::move(sound)); });
  ASSERT_TRUE(pollUntil(device, [&] { return results.size() == 2; }));
  ASSERT_TRUE(results[0].ok());
  EXPECT_EQ(results[0].buffer->sampleRate(), 44100.0);
  EXPECT_EQ(results[0].buffer->frameCount(), 4410U);
  EXPECT_FALSE(results[1].ok());
  EXPECT_EQ(results[1].status, 404);
  EXPECT_EQ(results[1].statusText, "Not Found");
}

// No output at all, or SDL's dummy driver that plays nowhere: the game goes on silent and says so once.
TEST(AudioDeviceOutputTest, MissingDeviceLeavesTheGameSilentWithOneLine) {
  for (const auto& [name, said] :
       {std::pair{"no-such-driver", "without sound"}, std::pair{"dummy", "dummy"}}) {
    ScopedEnv driver("SDL_AUDIODRIVER", name);
    ::testing::internal::CaptureStderr();
    AudioDevice device;
    device.resume();
    device.poll();
    const std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(device.running()) << name;
    EXPECT_FALSE(device.play(mono(constant(0.5F, 100)), {})) << name;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find(said), std::string::npos) << text;
  }
}

TEST(AudioDeviceOutputTest, VoiceReachesTheSystemOutput) {
  ScratchDir dir;
  const std::string written = dir.file("output.raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", written);
  bool ended = false;
  {
    AudioDevice device(AudioDeviceConfig{.sampleRate = kRate, .bufferFrames = 512});
    device.resume();
    ASSERT_TRUE(device.running()) << "the disk audio driver is not available";
    device.setMasterLevel(1.0);
    device.play(AudioBuffer::fromSamples({sine(1000.0, kRate, 4800)}, kRate), {}, [&] { ended = true; });
    ASSERT_TRUE(pollUntil(device, [&] { return ended; }));
    EXPECT_GT(device.clock(), 0.1);
  }
  std::ifstream in(written, std::ios::binary);
  std::vector<float> samples;
  float value;
  while (in.read(reinterpret_cast<char*>(&value), sizeof value)) {
    samples.push_back(value);
  }
  ASSERT_GE(samples.size(), 2U * 4800U);
  EXPECT_NEAR(testing::peak(samples, 0), 0.5F, 0.01F);
  EXPECT_NEAR(testing::peak(samples, 1), 0.5F, 0.01F);
}

// SDL reports an output's coming and going as events; these tests push the same events.
class AudioHotplugTest : public ::testing::Test {
 protected:
  AudioHotplugTest() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
  ~AudioHotplugTest() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // Every output SDL can have open is reported gone (the device's own id is not shown).
  static void removeOutputs() {
    for (Uint32 id = 1; id <= 16; ++id) push(SDL_AUDIODEVICEREMOVED, id);
  }
  static void addOutput() { push(SDL_AUDIODEVICEADDED, 0); }

  static void push(Uint32 type, Uint32 which) {
    SDL_Event event{};
    event.type = type;
    event.adevice.which = which;
    event.adevice.iscapture = 0;
    SDL_PushEvent(&event);
  }

  // Lines of our own on stderr (the disk driver adds lines of its own).
  static long ownLines(const std::string& said) {
    long count = 0;
    for (std::size_t at = said.find("podem:"); at != std::string::npos; at = said.find("podem:", at + 1))
      ++count;
    return count;
  }

  static std::vector<float> written(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    float value;
    while (in.read(reinterpret_cast<char*>(&value), sizeof value)) samples.push_back(value);
    return samples;
  }

  ScratchDir dir;
  std::string output = dir.file("output.raw");
  ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv file{"SDL_DISKAUDIOFILE", output};
};

TEST_F(AudioHotplugTest, LostOutputEndsVoicesAndDropsPlaysUntilAnotherIsAdded) {
  ::testing::internal::CaptureStderr();
  AudioDevice device(AudioDeviceConfig{.sampleRate = kRate});
  device.resume();
  ASSERT_TRUE(device.running()) << "the disk audio driver is not available";
  bool loopEnded = false;
  ASSERT_TRUE(device.play(mono(constant(0.5F, kRate)), {.loop = true}, [&] { loopEnded = true; }));
  ASSERT_TRUE(pollUntil(device, [&] { return device.clock() > 0.05; }));

  removeOutputs();
  device.poll();
  EXPECT_TRUE(loopEnded) << "the looping voice ends with its output";
  EXPECT_FALSE(device.running());
  const double stoodAt = device.clock();
  for (int i = 0; i < 100; ++i) {
    EXPECT_FALSE(device.play(mono(constant(0.5F, 100)), {}));
    device.setMasterLevel(0.5);  // kept, not queued for a callback that no longer runs
    device.poll();
  }
  EXPECT_EQ(device.clock(), stoodAt);
  EXPECT_EQ(device.masterLevel(), 0.5);

  // The disk driver has started its file afresh: what it holds now is the new output's.
  addOutput();
  device.poll();
  ASSERT_TRUE(device.running());
  bool ended = false;
  ASSERT_TRUE(device.play(mono(constant(0.8F, 4800)), {}, [&] { ended = true; }));
  ASSERT_TRUE(pollUntil(device, [&] { return ended; }));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ownLines(said), 1) << said;
  const std::vector<float> samples = written(output);
  ASSERT_GE(samples.size(), 2U * 4800U);
  EXPECT_NEAR(testing::peak(samples, 0), 0.4F, 0.01F);  // 0.8 at the master level of 0.5
}

TEST_F(AudioHotplugTest, OutputAddedLaterStartsSilentGameSounding) {
  ScopedEnv missing{"SDL_DISKAUDIOFILE", "/nonexistent-folder/output.raw"};
  ::testing::internal::CaptureStderr();
  AudioDevice device(AudioDeviceConfig{.sampleRate = kRate});
  device.resume();
  EXPECT_FALSE(device.running()) << "the disk driver cannot open its file";
  ScopedEnv found{"SDL_DISKAUDIOFILE", output};
  addOutput();
  device.poll();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(device.running());
  EXPECT_EQ(ownLines(said), 1) << said;
}

}  // namespace
}  // namespace podem
