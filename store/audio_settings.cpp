/*
 * Holds the music mode and the effects switch, writing each change to the store as it is made. The
 * mode list drives reading, cycling and labelling through one index lookup, whose out-of-range
 * result marks an unknown mode.
 */
#include "store/audio_settings.h"

#include <algorithm>

#include "store/guarded_store.h"

namespace podem {

namespace {

// Runs parallel to kMusicModes: a mode added or moved there needs the same change here.
constexpr std::array<const char*, 4> kMusicLabels = {"ALL", "DEEP SPACE", "PULSAR", "OFF"};

// Gives 4, the size of the list, for an unknown mode, so callers must compare before indexing.
size_t modeIndex(std::string_view mode) {
  auto found = std::find_if(kMusicModes.begin(), kMusicModes.end(), [&](const char* m) { return mode == m; });
  return static_cast<size_t>(found - kMusicModes.begin());
}

}  // namespace

AudioSettings::AudioSettings(KeyValueStore* storage)
    : storage_(storage), soundOn_(readGuarded(storage, kSoundKey) != "0"), mode_(readMode(storage)) {}

bool AudioSettings::toggle(std::string_view which) {
  if (which == "sound") {
    soundOn_ = !soundOn_;
    writeGuarded(storage_, kSoundKey, soundOn_ ? "1" : "0");
    return soundOn_;
  }
  // The mode in use is not remembered: "deep" switched off comes back as "all".
  mode_ = mode_ == "off" ? "all" : "off";
  writeGuarded(storage_, kMusicKey, mode_);
  return music();
}

const std::string& AudioSettings::nextMusic() {
  mode_ = kMusicModes[(modeIndex(mode_) + 1) % kMusicModes.size()];
  writeGuarded(storage_, kMusicKey, mode_);
  return mode_;
}

std::string AudioSettings::readMode(KeyValueStore* storage) {
  std::string stored = readGuarded(storage, kMusicKey).value_or("");
  if (stored == "0") return "off";
  return modeIndex(stored) < kMusicModes.size() ? stored : "all";
}

bool AudioSettings::playsMood(std::string_view mode, std::string_view mood) {
  if (mode == "off") return false;
  if (mode == "pulsar") return mood == "drive";
  // A track without a mood also plays here, since empty text is not "drive".
  if (mode == "deep") return mood != "drive";
  return true;
}

const char* AudioSettings::label(std::string_view mode) {
  size_t index = modeIndex(mode);
  return index < kMusicLabels.size() ? kMusicLabels[index] : kMusicLabels[0];
}

}  // namespace podem
