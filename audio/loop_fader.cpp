/*
 * Holds at most one running loop and moves its volume towards a target. The source is asked for a
 * new loop only while none is held and the target is positive.
 */
#include "audio/loop_fader.h"

#include <algorithm>

namespace podem {

LoopSource loopingSource(std::shared_ptr<Sound> sound) {
  return [sound = std::move(sound)]() -> std::shared_ptr<SoundInstance> {
    auto loop = sound->play(SoundPlay{.loop = true});
    return loop && loop->isPlaying() ? loop : nullptr;
  };
}

LoopFader::LoopFader(LoopSource source, double fadeDuration)
    : source_(std::move(source)), fadeDuration_(fadeDuration) {}

void LoopFader::update(double target, double step) {
  target = std::max(0.0, target);
  if (handle_ && !handle_->isPlaying()) {
    // The mixer refused the voice (every slot taken): start afresh.
    handle_.reset();
    level_ = 0;
  }
  if (target > 0) {
    // Set before the loop exists, so a loop that starts late begins at the current target.
    level_ = target;
    if (!handle_) handle_ = source_();
    if (handle_) handle_->setVolume(level_);
    return;
  }
  if (!handle_) return;
  // With the default fade and steps of 1/60 s the level drops by 1/15 each time: from 0.65 it
  // reaches 0, clamped, on the tenth step.
  level_ = std::max(0.0, level_ - step / fadeDuration_);
  handle_->setVolume(level_);
  if (level_ > 0) return;
  handle_->stop();
  handle_.reset();
}

}  // namespace podem
