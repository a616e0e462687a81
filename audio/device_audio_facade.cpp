/*
 * Keeps a map of built sounds by name and a queue of the voices started from them. unlock() fills
 * the map once, and play() does nothing before that. Every voice play() obtains passes through
 * keep(), which enforces the limit.
 */
#include "audio/device_audio_facade.h"

#include <algorithm>

#include "audio/sound_table.h"

namespace podem {

DeviceAudioFacade::DeviceAudioFacade(const AudioSettings& settings, BuildSound build)
    : settings_(settings), build_(std::move(build)) {}

void DeviceAudioFacade::unlock() {
  if (unlocked_) return;
  unlocked_ = true;
  for (const NamedPatch& entry : soundPatches()) sounds_[entry.name] = build_(entry.name, &entry.patch);
  for (const std::string& name : fileSoundNames()) sounds_[name] = build_(name, nullptr);
}

void DeviceAudioFacade::fanfare() {
  play("fanfare");
  play("fanfareSwell");
}

void DeviceAudioFacade::play(std::string_view name) {
  if (!unlocked_ || !settings_.sound()) return;
  const auto found = sounds_.find(std::string(name));
  if (found == sounds_.end()) return;
  if (auto voice = found->second->play()) keep(std::move(voice));
}

std::shared_ptr<const Sound> DeviceAudioFacade::sound(std::string_view name) const {
  const auto found = sounds_.find(std::string(name));
  return found == sounds_.end() ? nullptr : found->second;
}

// Drops finished voices before counting, so keep() measures the limit against voices that still
// sound.
std::size_t DeviceAudioFacade::voices() {
  std::erase_if(voices_, [](const auto& voice) { return !voice->isPlaying(); });
  return voices_.size();
}

void DeviceAudioFacade::keep(std::shared_ptr<SoundInstance> voice) {
  if (!voice->isPlaying()) return;
  if (voices() >= kMaxVoices) {
    // With 32 voices sounding, a 33rd stops the one at the front, leaving 32 after the push.
    voices_.front()->stop();
    voices_.pop_front();
  }
  voices_.push_back(std::move(voice));
}

}  // namespace podem
