// Cost of one audio callback's worth of mixing: voices at playback rates that need resampling,
// and the WAV decoding of a sound file the size of the game's longest effect.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "engine/audio/voice_mixer.h"
#include "engine/audio/wav_decoder.h"

namespace podem {
namespace {

// Both benchmarks build their input before the timed loop, so the figures cover just render and
// decodeWav. The mixing one loops its voices on one shared tone, which keeps the load from running
// out over many blocks. The decoding one writes its own temporary file, decodes it by path on each
// iteration and removes it afterwards.
constexpr double kDeviceRate = 48000.0;
constexpr std::size_t kCallbackFrames = 1024;

std::shared_ptr<const AudioBuffer> tone(std::size_t frames) {
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = 0.5F * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / 44100.0));
  }
  return AudioBuffer::fromSamples({std::move(samples)}, 44100.0);
}

void mixVoices(benchmark::State& state) {
  VoiceMixer mixer(kDeviceRate);
  // Three seconds at 440 Hz is 1320 whole cycles, so the loop point has no jump.
  const auto buffer = tone(44100 * 3);
  const auto voices = static_cast<std::uint64_t>(state.range(0));
  for (std::uint64_t id = 1; id <= voices; ++id) {
    // Ids from 1 to 64 give rates from 0.91 to 1.54.
    mixer.play(id, buffer, VoiceParams{.rate = 0.9 + 0.01 * static_cast<double>(id), .loop = true});
  }
  std::vector<float> out(kCallbackFrames * 2);
  for (auto _ : state) {
    mixer.render(out.data(), kCallbackFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCallbackFrames));
}
BENCHMARK(mixVoices)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

void decodeWavFile(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "podem-bench-boom.wav";
  {
    // 0.95 s of 16-bit mono at 44.1 kHz, the size of the longest recorded effect.
    const std::uint32_t frames = 41895;
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the low byte first, as WAV requires: 44100 (0xAC44) in four bytes becomes 44 AC 00
    // 00.
    const auto put = [&out](std::uint32_t value, int width) {
      for (int i = 0; i < width; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
      }
    };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 + 24 + 8 header bytes remain, plus the
    // samples.
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    // Bytes per second: 44100 frames of 2 bytes.
    put(88200, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
      // The ramp wraps at 16 bits: i = 886 gives 32782, stored as -32754.
      put(static_cast<std::uint32_t>(static_cast<std::int16_t>(i * 37)) & 0xFFFF, 2);
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(decodeWav(path.string()));
  }
  std::filesystem::remove(path);
}
BENCHMARK(decodeWavFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace podem

BENCHMARK_MAIN();
