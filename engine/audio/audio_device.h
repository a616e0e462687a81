// AudioDevice: the program's one audio output. It mixes voices (short sounds from AudioBuffers) and
// the music tracks of StreamedTrack into SDL's audio callback. The game thread only queues commands
// and, once per frame, calls poll() to receive what finished elsewhere: voices that ended by
// themselves, decoded sound files and music start results. Nothing on the game thread waits for the
// mixer. Used by the sound classes, the loop beds, the music players and the input layer (resume).
//
// Without a usable audio device (none at all, or SDL's dummy driver) the game carries on silent: one
// line goes to stderr, the device does not run and every play is dropped. An output that goes away
// while playing is closed (its voices end, the music stands still) and the default output is opened
// again when SDL reports a new one. With AudioOutput::Manual nothing is opened and the owner renders
// the mix itself through render() (tests and offline tools).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/audio/audio_buffer.h"
#include "engine/audio/task_worker.h"
#include "engine/audio/track_stream.h"
#include "engine/audio/voice_mixer.h"
#include "engine/audio/wav_decoder.h"

union SDL_Event;

namespace podem {

enum class AudioOutput { System, Manual };

struct AudioDeviceConfig {
  AudioOutput output = AudioOutput::System;
  int sampleRate = 48000;  // requested; the system may choose another rate
  int bufferFrames = 512;  // about 11 ms at 48 kHz: short enough for a tap to sound at once
};

struct VoiceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class AudioDevice {
 public:
  explicit AudioDevice(AudioDeviceConfig config = {});
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The device starts suspended; resume starts the output when there is one. Plays while
  // suspended are dropped.
  bool running() const { return running_; }
  void resume();

  // One gain after all voices (not the music). Default 0.3.
  double masterLevel() const { return masterLevel_; }
  void setMasterLevel(double level);

  // Seconds of audio mixed so far: monotonic, and in step with what is heard.
  double clock() const;
  int sampleRate() const { return sampleRate_; }

  // Decodes a WAV file on a worker thread; `done` runs on the game thread during a later poll().
  void decodeFile(const std::string& path, std::function<void(DecodedSound)> done);

  // Starts a voice; an empty handle when the device is not running. `onEnded` runs once, during
  // poll(), when the voice ends by itself (never after stop).
  VoiceHandle play(std::shared_ptr<const AudioBuffer> buffer, const VoiceParams& params,
                   std::function<void()> onEnded = {});
  void setGain(VoiceHandle voice, double gain);
  void stop(VoiceHandle voice);

  // Game thread, once per frame: follows the output going and coming back, then delivers end
  // notices and posted results.
  void poll();
  // Thread-safe: queues `task` to run on the game thread during the next poll().
  void post(std::function<void()> task);

  // Renders the next frames as interleaved stereo floats. The audio callback calls it; with
  // AudioOutput::Manual the owner does.
  void render(float* out, std::size_t frames);

  // Music tracks join and leave the mix (StreamedTrack calls these).
  void attachTrack(std::shared_ptr<TrackStream> track);
  void detachTrack(const TrackStream* track);

 private:
  struct PlayCommand {
    std::uint64_t id;
    std::shared_ptr<const AudioBuffer> buffer;
    VoiceParams params;
  };
  struct GainCommand {
    std::uint64_t id;
    double gain;
  };
  struct StopCommand {
    std::uint64_t id;
  };
  struct MasterCommand {
    double level;
  };
  struct AttachCommand {
    std::shared_ptr<TrackStream> track;
  };
  struct DetachCommand {
    const TrackStream* track;
  };
  using Command =
      std::variant<PlayCommand, GainCommand, StopCommand, MasterCommand, AttachCommand, DetachCommand>;

  static void callback(void* self, std::uint8_t* stream, int bytes);
  static int watchEvents(void* self, SDL_Event* event);
  void openSystemOutput(const AudioDeviceConfig& config);
  bool openOutput(int allowedChanges);
  void followOutput();
  void loseOutput();
  void announceSilence(const std::string& why);
  void send(Command command);
  void apply(Command& command);

  int sampleRate_;
  int bufferFrames_;
  bool manual_;
  bool systemOutput_ = false;  // SDL's audio is up: outputs can be opened and their changes heard
  bool resumed_ = false;       // sound has been allowed; a new output starts running at once
  bool running_ = false;
  bool silenceAnnounced_ = false;
  double masterLevel_ = VoiceMixer::kDefaultMasterLevel;
  std::uint32_t deviceId_ = 0;
  std::uint64_t nextVoiceId_ = 1;
  std::unique_ptr<VoiceMixer> mixer_;
  std::atomic<std::uint64_t> framesMixed_{0};

  // Game thread → callback. The callback holds the lock only to swap the queue out.
  std::mutex commandMutex_;
  std::vector<Command> commands_;
  std::vector<Command> applying_;

  // SDL's event watch (any thread) → game thread.
  std::atomic<std::uint32_t> watchedId_{0};
  std::atomic<bool> outputRemoved_{false};
  std::atomic<bool> outputAdded_{false};

  // Callback and workers → game thread.
  std::mutex noticeMutex_;
  std::vector<EndedVoice> ended_;
  std::vector<std::function<void()>> posted_;

  // Game thread only.
  std::vector<EndedVoice> polledEnded_;
  std::vector<std::function<void()>> polledTasks_;
  std::unordered_map<std::uint64_t, std::function<void()>> endHandlers_;
  TaskWorker worker_;  // last member: joined first, before anything its jobs touch goes away
};

}  // namespace podem
