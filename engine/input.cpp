/*
 * Host notifications become press marks in the table, a pointer in surface pixels and a parallax
 * deflection. Touches are mapped onto the primary button, and only the oldest finger steers the
 * pointer. endStep wipes the press marks, so it has to follow the update that reads them.
 */
#include "engine/input.h"

#include <algorithm>
#include <utility>

namespace podem {

void Input::setResumeAudio(std::function<void()> resumeAudio) {
  resumeAudio_ = std::move(resumeAudio);
}

void Input::setTouchCapable(bool touchCapable) {
  touchCapable_ = touchCapable;
}

void Input::setFocused(bool focused) {
  focused_ = focused;
  if (!focused) table_.clear();
}

void Input::setSurfaceLayout(const SurfaceLayout& layout) {
  layout_ = layout;
}

void Input::keyDown(std::string_view code, bool repeat) {
  // Without this check a held key would count as newly pressed at each auto-repeat.
  if (!repeat) table_.pressKey(code);
}

void Input::keyUp(std::string_view code) {
  table_.releaseKey(code);
}

void Input::mouseDown(int button, double clientX, double clientY) {
  resumeAudio();
  table_.pressButton(button);
  // A click places the pointer without deflecting the parallax, unlike a move.
  pointAt(clientX, clientY);
}

void Input::mouseUp(int button) {
  table_.releaseButton(button);
}

void Input::mouseMove(double clientX, double clientY) {
  track(clientX, clientY);
}

void Input::touchStart(long long id, double clientX, double clientY) {
  resumeAudio();
  // Read before the finger is added, so later fingers do not press the button again.
  const bool first = touches_.empty();
  touches_.push_back(id);
  if (isFirstTouch(id)) track(clientX, clientY);
  if (first) table_.pressButton(kPrimaryButton);
}

void Input::touchMove(long long id, double clientX, double clientY) {
  resumeAudio();
  if (isFirstTouch(id)) track(clientX, clientY);
}

void Input::touchEnd(long long id) {
  resumeAudio();
  const auto found = std::find(touches_.begin(), touches_.end(), id);
  if (found == touches_.end()) return;
  touches_.erase(found);
  // With fingers 1 and 2 down, lifting 1 makes 2 the steering finger, and the button stays down
  // until 2 lifts.
  if (touches_.empty()) table_.releaseButton(kPrimaryButton);
}

void Input::beginStep() {
  if (!touchCapable_ && !focused_) table_.clear();
}

void Input::endStep(double dt) {
  table_.settleStep();
  deflection_.advance(dt);
}

void Input::resumeAudio() const {
  // Calling an empty std::function throws, so an unset callback is skipped.
  if (resumeAudio_) resumeAudio_();
}

void Input::pointAt(double clientX, double clientY) {
  pointer_ = layout_.toSurfacePixels(clientX, clientY);
}

// A pointer move both places the pointer and deflects the title screen's parallax.
void Input::track(double clientX, double clientY) {
  pointAt(clientX, clientY);
  deflection_.move(clientX, clientY, layout_.display);
}

bool Input::isFirstTouch(long long id) const {
  return !touches_.empty() && touches_.front() == id;
}

}  // namespace podem
