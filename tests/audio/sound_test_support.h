// Helpers shared by the audio subsystem's tests: a running manual AudioDevice that the test mixes
// block by block, an asset folder of small sample files made by the test, and a scripted music
// track whose start answers the test gives by hand.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/music_track.h"
#include "engine/audio/audio_buffer.h"
#include "engine/audio/audio_device.h"
#include "tests/engine/audio/audio_test_support.h"

namespace podem::testing {

inline constexpr int kDeviceRate = 44100;  // the sounds' own rate: no resampling in the checks
inline constexpr std::size_t kBlock = 512;

// A manual device, running unless asked otherwise, and the mix it renders.
class MixBench {
 public:
  explicit MixBench(bool running = true) {
    if (running) device.resume();
  }

  // Renders one block and delivers what finished (ended voices, decoded files, start answers).
  std::vector<float> block(std::size_t frames = kBlock) {
    std::vector<float> out(frames * 2);
    device.render(out.data(), frames);
    device.poll();
    return out;
  }

  // Renders blocks until `done` holds, giving worker threads a moment between blocks.
  void until(const std::function<bool()>& done) {
    for (int i = 0; i < 4000 && !done(); ++i) {
      block();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done());
  }

  AudioDevice device{AudioDeviceConfig{.output = AudioOutput::Manual, .sampleRate = kDeviceRate}};
};

// A mono 16-bit WAV file of `frames` samples at 44.1 kHz, each `level` (or a ramp when asked).
inline void writeWav(const std::string& path, std::size_t frames, float level, bool ramp = false) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<float> samples(frames, level);
  if (ramp) {
    for (std::size_t i = 0; i < frames; ++i)
      samples[i] = level * static_cast<float>(i) / static_cast<float>(frames);
  }
  writeBytes(path, wavBytes({samples}, 44100));
}

inline std::shared_ptr<const AudioBuffer> constantBuffer(float level, std::size_t frames) {
  return AudioBuffer::fromSamples({std::vector<float>(frames, level)}, kDeviceRate);
}

// A music track whose starts the test answers by hand.
class ScriptedTrack : public MusicTrack {
 public:
  void play(std::function<void(bool)> done) override {
    ++plays;
    pending.push_back(std::move(done));
  }
  void pause() override { ++pauses; }
  void setVolume(double level) override { volume = level; }
  void seekToStart() override {
    ++seeks;
    hasEnded = false;
  }
  bool ended() const override { return hasEnded; }
  bool unplayable() const override { return broken; }

  void answer(bool ok) {
    auto waiting = std::exchange(pending, {});
    for (auto& done : waiting) done(ok);
  }

  int plays = 0;
  int pauses = 0;
  int seeks = 0;
  double volume = -1;
  bool hasEnded = false;
  bool broken = false;
  std::vector<std::function<void(bool)>> pending;
};

}  // namespace podem::testing
