// LoopFader: drives one looping bed from a target level each update step. A positive level starts
// the loop (retrying each step while the device or the file is not ready) and is followed at once,
// upward too; a target of 0 fades the loop out at a fixed rate and then stops it, so the next start
// plays the loop file from its beginning. GameAudio runs the fire, bolt, static and tractor beds.
#pragma once

#include <functional>
#include <memory>

#include "audio/sound.h"
#include "audio/sound_instance.h"

namespace podem {

// Starts the loop; nothing when it cannot start now.
using LoopSource = std::function<std::shared_ptr<SoundInstance>()>;

// The source of a bed: plays `sound` looping at volume 1 and rate 1; nothing while the sound has
// not loaded or the device refuses the voice.
LoopSource loopingSource(std::shared_ptr<Sound> sound);

class LoopFader {
 public:
  static constexpr double kDefaultFade = 0.25;  // seconds from level 1 to silence

  explicit LoopFader(LoopSource source, double fadeDuration = kDefaultFade);

  void update(double target, double step);

  double level() const { return level_; }
  bool playing() const { return handle_ != nullptr; }

 private:
  LoopSource source_;
  double fadeDuration_;
  std::shared_ptr<SoundInstance> handle_;
  double level_ = 0;
};

}  // namespace podem
