// AudioSettings: the player's music mode and sound-effects switch, read once from the store at
// start and written back on every change. The controller creates it, the menu and overlays
// cycle it, the audio facade asks whether effects play and the playlist asks which moods play.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/key_value_store.h"

namespace podem {

inline constexpr const char* kMusicKey = "podem:music";
inline constexpr const char* kSoundKey = "podem:sound";

// Music modes in cycling order.
inline constexpr std::array<const char*, 4> kMusicModes = {"all", "deep", "pulsar", "off"};

class AudioSettings {
 public:
  // The store may be null: defaults are used and nothing is written.
  explicit AudioSettings(KeyValueStore* storage);

  bool music() const { return mode_ != "off"; }
  const std::string& musicMode() const { return mode_; }
  bool sound() const { return soundOn_; }

  // "sound" flips the effects switch and returns it; anything else switches music between
  // "off" and "all" and returns music().
  bool toggle(std::string_view which);
  // The next mode in the cycle all, deep, pulsar, off; stored and returned.
  const std::string& nextMusic();

  // The stored mode: legacy "0" is "off", a known mode itself, anything else "all".
  static std::string readMode(KeyValueStore* storage);
  // Whether a mode plays a track of this mood (empty text for a track without one).
  static bool playsMood(std::string_view mode, std::string_view mood);
  // The menu's name for a mode: "ALL", "DEEP SPACE", "PULSAR", "OFF".
  static const char* label(std::string_view mode);

 private:
  KeyValueStore* storage_;
  bool soundOn_;
  std::string mode_;
};

}  // namespace podem
