// VoiceMixer: the pure mixing core behind AudioDevice. It renders interleaved stereo float frames at
// the device rate from the playing voices (each a buffer with gain, playback rate, pan, loop and start
// offset, resampled by linear interpolation), applies the master level to the voices only, then adds
// the music tracks. It has no threads and no device: the audio callback drives it, and so do tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_buffer.h"
#include "engine/audio/track_stream.h"

namespace podem {

struct VoiceParams {
  double gain = 1.0;
  double rate = 1.0;    // 1 plays at the recorded pitch; 2 an octave up in half the time
  double pan = 0.0;     // -1 left … 1 right, clamped
  bool loop = false;    // loops the whole buffer
  double offset = 0.0;  // start offset in seconds of the buffer
};

// A voice that finished by itself. It carries the buffer back so the last reference to a sound
// is never dropped inside the audio callback.
struct EndedVoice {
  std::uint64_t id = 0;
  std::shared_ptr<const AudioBuffer> buffer;
};

class VoiceMixer {
 public:
  static constexpr std::size_t kMaxVoices = 64;
  static constexpr double kDefaultMasterLevel = 0.3;
  // Playback rates are held to this range so that no voice can stall or skip its whole buffer.
  static constexpr double kMinRate = 1.0 / 16.0;
  static constexpr double kMaxRate = 16.0;

  explicit VoiceMixer(double deviceRate);

  // False when every voice slot is taken: the voice is not played and counts as ended at once.
  bool play(std::uint64_t id, std::shared_ptr<const AudioBuffer> buffer, const VoiceParams& params);
  void setGain(std::uint64_t id, double gain);
  void stop(std::uint64_t id);
  void setMasterLevel(double level);
  void addTrack(std::shared_ptr<TrackStream> track);
  void removeTrack(const TrackStream* track);

  // Overwrites `frames` interleaved stereo frames of `out`.
  void render(float* out, std::size_t frames);
  void drainEnded(std::vector<EndedVoice>& into);
  // Ends every voice as if it had played out (its owner hears of it through drainEnded): the
  // output they were sounding on has gone.
  void endAll();

  std::uint64_t framesRendered() const { return framesRendered_; }
  std::size_t activeVoices() const { return voices_.size(); }

 private:
  struct Voice {
    std::uint64_t id;
    std::shared_ptr<const AudioBuffer> buffer;
    double gain;
    double step;      // buffer frames advanced per device frame
    double position;  // in buffer frames
    float leftGain;
    float rightGain;
    bool loop;
  };

  static Voice makeVoice(std::uint64_t id, std::shared_ptr<const AudioBuffer> buffer,
                         const VoiceParams& params, double deviceRate);
  static bool renderVoice(Voice& voice, float* out, std::size_t frames);
  Voice* find(std::uint64_t id);

  double deviceRate_;
  double masterLevel_ = kDefaultMasterLevel;
  std::uint64_t framesRendered_ = 0;
  std::vector<Voice> voices_;
  std::vector<EndedVoice> ended_;
  std::vector<std::shared_ptr<TrackStream>> tracks_;
};

}  // namespace podem
