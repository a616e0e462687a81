// The game's own audio costs: one device block of the loudest mix the game makes (a music track,
// the four loop beds and the facade's full 32 effect voices), the synthesis of each patch, and the
// first input's unlock with and without the patches prepared ahead.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "audio/device_audio_facade.h"
#include "audio/sound.h"
#include "audio/sound_builder.h"
#include "audio/sound_table.h"
#include "audio/synthesize.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/track_stream.h"
#include "store/audio_settings.h"

namespace podem {
namespace {

constexpr std::size_t kDeviceBlock = 512;  // the device's callback size
constexpr std::size_t kMusicRefillBlocks = 256;

// The music's ring, refilled outside the timing so that every block mixes real music.
void refill(TrackStream& music, const std::vector<float>& frames) {
  while (music.writableFrames() >= frames.size() / 2) music.write(frames.data(), frames.size() / 2);
}

void mixGameWorstCase(benchmark::State& state) {
  AudioDevice device(AudioDeviceConfig{.output = AudioOutput::Manual});  // 48 kHz: every voice resamples
  device.resume();
  device.setMasterLevel(0.6);
  auto music = std::make_shared<TrackStream>(kDeviceBlock * kMusicRefillBlocks);
  const std::vector<float> musicFrames(kDeviceBlock * 2, 0.2F);
  refill(*music, musicFrames);
  music->setVolume(0.4F);
  music->setPlaying(true);
  device.attachTrack(music);
  // Four beds at the recorded pitch, and 32 effects at jittered rates, all held sounding.
  std::vector<std::shared_ptr<Sound>> sounds;
  for (const NamedPatch& entry : soundPatches()) sounds.push_back(Sound::fromPatch(device, entry.patch));
  for (std::size_t i = 0; i < 4; ++i)
    device.play(sounds[i]->buffer(), VoiceParams{.gain = 0.6, .loop = true});
  for (std::size_t i = 0; i < DeviceAudioFacade::kMaxVoices; ++i) {
    const double rate = 0.95 + 0.1 * static_cast<double>(i) / DeviceAudioFacade::kMaxVoices;
    device.play(sounds[i % sounds.size()]->buffer(), VoiceParams{.rate = rate, .loop = true});
  }
  std::vector<float> out(kDeviceBlock * 2);
  std::size_t blocks = 0;
  for (auto _ : state) {
    device.render(out.data(), kDeviceBlock);
    benchmark::DoNotOptimize(out.data());
    if (++blocks % (kMusicRefillBlocks - 1) == 0) {
      state.PauseTiming();
      refill(*music, musicFrames);
      state.ResumeTiming();
    }
  }
  state.counters["share_of_block_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kDeviceBlock / 48000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(mixGameWorstCase)->Unit(benchmark::kMicrosecond);

void synthesizePatch(benchmark::State& state) {
  const NamedPatch& entry = soundPatches().at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(entry.name);
  for (auto _ : state) benchmark::DoNotOptimize(synthesize(entry.patch));
}
BENCHMARK(synthesizePatch)->DenseRange(0, 14)->Unit(benchmark::kMillisecond);

// The first input's unlock: builds all 25 sounds (the ten file sounds only start loading).
void unlock(benchmark::State& state, bool prepareAhead) {
  const AudioSettings settings(nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    auto device = std::make_unique<AudioDevice>(AudioDeviceConfig{.output = AudioOutput::Manual});
    auto builder = std::make_unique<SoundBuilder>(*device, "/nonexistent-podem-assets");
    if (prepareAhead) {
      builder->prepareAhead();
      while (!builder->prepared()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto facade = std::make_unique<DeviceAudioFacade>(
        settings,
        [&](std::string_view name, const Patch* patch) { return builder->buildSound(name, patch); });
    state.ResumeTiming();
    facade->unlock();
    state.PauseTiming();
    facade.reset();
    builder.reset();
    device.reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(unlock, synthesisedOnTheFrame, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(unlock, preparedAhead, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace podem
