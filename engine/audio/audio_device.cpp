#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <cstdio>
#include <string_view>

namespace podem {
namespace {

// Enough for the end notices of one callback without growing inside it.
constexpr std::size_t kReservedNotices = VoiceMixer::kMaxVoices * 2;

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out for clang 14, which does not deduce an aggregate's template arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

AudioDevice::AudioDevice(AudioDeviceConfig config)
    : sampleRate_(config.sampleRate),
      bufferFrames_(config.bufferFrames),
      manual_(config.output == AudioOutput::Manual) {
  if (config.output == AudioOutput::System) {
    openSystemOutput(config);
  }
  mixer_ = std::make_unique<VoiceMixer>(sampleRate_);
  commands_.reserve(kReservedNotices);
  applying_.reserve(kReservedNotices);
  ended_.reserve(kReservedNotices);
  polledEnded_.reserve(kReservedNotices);
}

AudioDevice::~AudioDevice() {
  if (!systemOutput_) return;
  SDL_DelEventWatch(&AudioDevice::watchEvents, this);
  if (deviceId_ != 0) SDL_CloseAudioDevice(deviceId_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Opens the default output, paused; when there is none, says so once and leaves the game silent.
// SDL's dummy driver plays nowhere, so it counts as none.
void AudioDevice::openSystemOutput(const AudioDeviceConfig& config) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    announceSilence(SDL_GetError());
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver != nullptr && std::string_view(driver) == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    announceSilence("SDL's dummy audio driver");
    return;
  }
  systemOutput_ = true;
  SDL_AddEventWatch(&AudioDevice::watchEvents, this);
  sampleRate_ = config.sampleRate;
  if (!openOutput(SDL_AUDIO_ALLOW_FREQUENCY_CHANGE)) announceSilence(SDL_GetError());
}

// The first opening may take the output's own rate; later ones keep the mixer's, and SDL converts.
bool AudioDevice::openOutput(int allowedChanges) {
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate_;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = static_cast<Uint16>(bufferFrames_);
  wanted.callback = &AudioDevice::callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
  watchedId_.store(deviceId_);
  if (deviceId_ == 0) return false;
  sampleRate_ = obtained.freq;
  return true;
}

void AudioDevice::announceSilence(const std::string& why) {
  if (silenceAnnounced_) return;
  silenceAnnounced_ = true;
  std::fprintf(stderr, "podem: no audio output (%s); continuing without sound\n", why.c_str());
}

// Runs on whichever thread pushes the event: only flags what the game thread acts on in poll().
int AudioDevice::watchEvents(void* self, SDL_Event* event) {
  auto* device = static_cast<AudioDevice*>(self);
  if (event->type == SDL_AUDIODEVICEADDED && event->adevice.iscapture == 0) device->outputAdded_.store(true);
  if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0 &&
      event->adevice.which == device->watchedId_.load()) {
    device->outputRemoved_.store(true);
  }
  return 1;
}

void AudioDevice::followOutput() {
  if (!systemOutput_) return;
  const bool removed = outputRemoved_.exchange(false);
  const bool added = outputAdded_.exchange(false);
  if (deviceId_ != 0 && (removed || SDL_GetAudioDeviceStatus(deviceId_) == SDL_AUDIO_STOPPED)) loseOutput();
  if (deviceId_ != 0 || !added || !openOutput(0)) return;
  if (resumed_) {
    SDL_PauseAudioDevice(deviceId_, 0);
    running_ = true;
  }
}

// Closing joins the callback, so from here the game thread owns the mixer: what was sent is
// applied at once, and every voice ends, so that its owner (a loop bed, the facade) starts a new
// one when sound is back. Music tracks stay attached and stand still until then.
void AudioDevice::loseOutput() {
  SDL_CloseAudioDevice(deviceId_);
  deviceId_ = 0;
  watchedId_.store(0);
  running_ = false;
  {
    std::lock_guard lock(commandMutex_);
    applying_.swap(commands_);
  }
  for (Command& command : applying_) apply(command);
  applying_.clear();
  mixer_->endAll();
  {
    std::lock_guard lock(noticeMutex_);
    mixer_->drainEnded(ended_);
  }
  announceSilence("the output has gone");
}

void AudioDevice::callback(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  device->render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

void AudioDevice::resume() {
  resumed_ = true;
  if (running_) {
    return;
  }
  if (deviceId_ != 0) {
    SDL_PauseAudioDevice(deviceId_, 0);
  }
  running_ = deviceId_ != 0 || manual_;
}

void AudioDevice::setMasterLevel(double level) {
  masterLevel_ = level;
  send(MasterCommand{level});
}

double AudioDevice::clock() const {
  return static_cast<double>(framesMixed_.load()) / static_cast<double>(sampleRate_);
}

void AudioDevice::decodeFile(const std::string& path, std::function<void(DecodedSound)> done) {
  worker_.post([this, path, done = std::move(done)]() mutable {
    auto result = std::make_shared<DecodedSound>(decodeWav(path));
    post([result, done = std::move(done)] { done(*result); });
  });
}

VoiceHandle AudioDevice::play(std::shared_ptr<const AudioBuffer> buffer, const VoiceParams& params,
                              std::function<void()> onEnded) {
  if (!running_ || buffer == nullptr) {
    return {};
  }
  const std::uint64_t id = nextVoiceId_++;
  if (onEnded) {
    endHandlers_.emplace(id, std::move(onEnded));
  }
  send(PlayCommand{id, std::move(buffer), params});
  return VoiceHandle{id};
}

void AudioDevice::setGain(VoiceHandle voice, double gain) {
  if (voice) {
    send(GainCommand{voice.id, gain});
  }
}

void AudioDevice::stop(VoiceHandle voice) {
  if (voice) {
    endHandlers_.erase(voice.id);
    send(StopCommand{voice.id});
  }
}

void AudioDevice::attachTrack(std::shared_ptr<TrackStream> track) {
  send(AttachCommand{std::move(track)});
}

void AudioDevice::detachTrack(const TrackStream* track) {
  send(DetachCommand{track});
}

void AudioDevice::send(Command command) {
  std::lock_guard lock(commandMutex_);
  if (deviceId_ == 0 && !manual_) {
    // No output, so no callback: nothing would ever take the command from the queue.
    apply(command);
    return;
  }
  commands_.push_back(std::move(command));
}

void AudioDevice::post(std::function<void()> task) {
  std::lock_guard lock(noticeMutex_);
  posted_.push_back(std::move(task));
}

void AudioDevice::poll() {
  followOutput();
  {
    // Swapping keeps both vectors' capacity, so neither side allocates in steady play.
    std::lock_guard lock(noticeMutex_);
    polledEnded_.swap(ended_);
    polledTasks_.swap(posted_);
  }
  for (const EndedVoice& voice : polledEnded_) {
    // A voice stopped by its owner has no handler left: no notice after stop.
    const auto handler = endHandlers_.extract(voice.id);
    if (!handler.empty()) {
      handler.mapped()();
    }
  }
  polledEnded_.clear();
  for (auto& task : polledTasks_) {
    task();
  }
  polledTasks_.clear();
}

void AudioDevice::apply(Command& command) {
  VoiceMixer& mixer = *mixer_;
  std::visit(Overloaded{
                 [&](PlayCommand& c) { mixer.play(c.id, std::move(c.buffer), c.params); },
                 [&](GainCommand& c) { mixer.setGain(c.id, c.gain); },
                 [&](StopCommand& c) { mixer.stop(c.id); },
                 [&](MasterCommand& c) { mixer.setMasterLevel(c.level); },
                 [&](AttachCommand& c) { mixer.addTrack(std::move(c.track)); },
                 [&](DetachCommand& c) { mixer.removeTrack(c.track); },
             },
             command);
}

void AudioDevice::render(float* out, std::size_t frames) {
  {
    std::lock_guard lock(commandMutex_);
    applying_.swap(commands_);
  }
  for (Command& command : applying_) {
    apply(command);
  }
  applying_.clear();
  mixer_->render(out, frames);
  framesMixed_.store(mixer_->framesRendered());
  std::lock_guard lock(noticeMutex_);
  mixer_->drainEnded(ended_);
}

}  // namespace podem
