/*
 * Mixes playing voices and music tracks into one stereo block. play turns a request into a Voice
 * with its step and side gains worked out in advance; render advances the voices and moves
 * finished ones to ended_, from where drainEnded hands them to the owner. The class takes no lock,
 * so its caller must keep render from overlapping with calls that change the voices or tracks.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podem {
namespace {

double finiteOr(double value, double fallback) {
  return std::isfinite(value) ? value : fallback;
}

// Reads channel `c` at a fractional position; past the end the signal is silent unless it loops.
float sampleAt(const AudioBuffer& buffer, std::size_t c, double position, bool loop) {
  const std::vector<float>& data = buffer.channel(c);
  const std::size_t frames = data.size();
  const auto index = static_cast<std::size_t>(position);
  const auto fraction = static_cast<float>(position - static_cast<double>(index));
  // The position must lie inside the buffer, which renderVoice checks first. Position 2.25 gives
  // data[2] plus a quarter of the step to data[3].
  const float a = data[index];
  const std::size_t next = index + 1;
  const float b = next < frames ? data[next] : (loop ? data[0] : 0.0F);
  return a + (b - a) * fraction;
}

}  // namespace

VoiceMixer::VoiceMixer(double deviceRate) : deviceRate_(deviceRate) {
  // play refuses a voice beyond kMaxVoices, so voices_ does not reallocate after this.
  voices_.reserve(kMaxVoices);
  ended_.reserve(kMaxVoices);
}

VoiceMixer::Voice VoiceMixer::makeVoice(std::uint64_t id, std::shared_ptr<const AudioBuffer> buffer,
                                        const VoiceParams& params, double deviceRate) {
  // std::clamp lets NaN through, so finiteOr has to come first. An infinite rate becomes 1, not
  // kMaxRate.
  const double rate = std::clamp(finiteOr(params.rate, 1.0), kMinRate, kMaxRate);
  const double pan = std::clamp(finiteOr(params.pan, 0.0), -1.0, 1.0);
  const double frames = static_cast<double>(buffer->frameCount());
  // Seconds become buffer frames: 0.5 s at 44100 Hz is frame 22050. Without looping, an offset
  // past the end makes the voice end in its first render.
  double position = std::max(0.0, finiteOr(params.offset, 0.0)) * buffer->sampleRate();
  if (params.loop && frames > 0) {
    position = std::fmod(position, frames);
  }
  // A stereo buffer pans as a balance control: the far side fades, the near side stays.
  double left = std::min(1.0, 1.0 - pan);
  double right = std::min(1.0, 1.0 + pan);
  if (buffer->channelCount() == 1) {
    // Constant-power pan, scaled so that a centred mono voice plays at unity on both sides.
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    // At pan 0 the angle is a quarter of pi and both gains are 1; at -1 the left gain is about
    // 1.41 and the right 0.
    left = std::numbers::sqrt2 * std::cos(angle);
    right = std::numbers::sqrt2 * std::sin(angle);
  }
  // A 22050 Hz buffer at rate 1 on a 44100 Hz device advances 0.5 frames per output frame.
  const double step = rate * buffer->sampleRate() / deviceRate;
  const double gain = std::max(0.0, finiteOr(params.gain, 0.0));
  return Voice{id,
               std::move(buffer),
               gain,
               step,
               position,
               static_cast<float>(left),
               static_cast<float>(right),
               params.loop};
}

bool VoiceMixer::play(std::uint64_t id, std::shared_ptr<const AudioBuffer> buffer,
                      const VoiceParams& params) {
  if (voices_.size() >= kMaxVoices) {
    ended_.push_back(EndedVoice{id, std::move(buffer)});  // no slot: the voice ends at once
    return false;
  }
  voices_.push_back(makeVoice(id, std::move(buffer), params, deviceRate_));
  return true;
}

VoiceMixer::Voice* VoiceMixer::find(std::uint64_t id) {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void VoiceMixer::setGain(std::uint64_t id, double gain) {
  if (Voice* voice = find(id)) {
    voice->gain = std::max(0.0, finiteOr(gain, 0.0));
  }
}

void VoiceMixer::stop(std::uint64_t id) {
  // A stopped voice leaves no EndedVoice, and its buffer reference is released right here.
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void VoiceMixer::setMasterLevel(double level) {
  masterLevel_ = std::max(0.0, finiteOr(level, 0.0));
}

void VoiceMixer::addTrack(std::shared_ptr<TrackStream> track) {
  tracks_.push_back(std::move(track));
}

void VoiceMixer::removeTrack(const TrackStream* track) {
  std::erase_if(tracks_, [track](const auto& t) { return t.get() == track; });
}

// Adds the voice into `out`; returns false once it has played to its end.
bool VoiceMixer::renderVoice(Voice& voice, float* out, std::size_t frames) {
  const AudioBuffer& buffer = *voice.buffer;
  const double length = static_cast<double>(buffer.frameCount());
  // A mono buffer feeds channel 0 to both sides; channels after the second are not heard.
  const std::size_t right = buffer.channelCount() > 1 ? 1 : 0;
  const auto gain = static_cast<float>(voice.gain);
  for (std::size_t i = 0; i < frames; ++i) {
    if (voice.position >= length) {
      if (!voice.loop || length == 0) {
        return false;
      }
      // Keeps the overshoot so that loops do not drift: with 100 frames, position 100.5 continues
      // at 0.5.
      voice.position = std::fmod(voice.position, length);
    }
    out[i * 2] += gain * voice.leftGain * sampleAt(buffer, 0, voice.position, voice.loop);
    out[i * 2 + 1] += gain * voice.rightGain * sampleAt(buffer, right, voice.position, voice.loop);
    voice.position += voice.step;
  }
  // Reports a one-shot voice that has just reached its end now, not one block later.
  return voice.loop || voice.position < length;
}

void VoiceMixer::render(float* out, std::size_t frames) {
  std::fill(out, out + frames * 2, 0.0F);
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (renderVoice(*it, out, frames)) {
      ++it;
      continue;
    }
    // The buffer is moved out before the erase, so erasing does not drop a reference.
    ended_.push_back(EndedVoice{it->id, std::move(it->buffer)});
    it = voices_.erase(it);
  }
  const auto master = static_cast<float>(masterLevel_);
  for (std::size_t i = 0; i < frames * 2; ++i) {
    out[i] *= master;
  }
  for (const auto& track : tracks_) {
    track->mixInto(out, frames);
  }
  for (std::size_t i = 0; i < frames * 2; ++i) {
    // Sums of voices and tracks can pass full scale, so the limit comes after everything is added.
    out[i] = std::clamp(out[i], -1.0F, 1.0F);
  }
  framesRendered_ += frames;
}

void VoiceMixer::endAll() {
  // Moving the buffers out leaves the voices without one, so they must be cleared before the next
  // render.
  for (Voice& voice : voices_) ended_.push_back(EndedVoice{voice.id, std::move(voice.buffer)});
  voices_.clear();
}

void VoiceMixer::drainEnded(std::vector<EndedVoice>& into) {
  for (EndedVoice& voice : ended_) {
    into.push_back(std::move(voice));
  }
  ended_.clear();
}

}  // namespace podem
