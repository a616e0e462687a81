// Input: the game's view of the keyboard, mouse and touch. The host forwards its notifications
// (already translated to key code names and window coordinates) at any time between steps;
// EngineFrame calls beginStep and endStep around every update, and the controller polls
// keyPressed, primaryPressed, pointer and pointerDeflection during its update.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input_table.h"
#include "engine/pointer_deflection.h"
#include "engine/surface_layout.h"

namespace podem {

class Input {
 public:
  static constexpr int kPrimaryButton = 0;

  // Called on every pointer press and touch, so suspended audio can resume on a user gesture.
  void setResumeAudio(std::function<void()> resumeAudio);
  void setTouchCapable(bool touchCapable);
  void setFocused(bool focused);
  void setSurfaceLayout(const SurfaceLayout& layout);

  void keyDown(std::string_view code, bool repeat);
  void keyUp(std::string_view code);
  void mouseDown(int button, double clientX, double clientY);
  void mouseUp(int button);
  void mouseMove(double clientX, double clientY);
  void touchStart(long long id, double clientX, double clientY);
  void touchMove(long long id, double clientX, double clientY);
  void touchEnd(long long id);

  // Before the game's update: without focus (and without touch) nothing counts.
  void beginStep();
  // After the game's update: settle the marks and age the pointer deflection.
  void endStep(double dt);

  bool keyPressed(std::string_view code) const { return table_.keyPressed(code); }
  bool primaryPressed() const { return table_.buttonPressed(kPrimaryButton); }
  SurfacePoint pointer() const { return pointer_; }
  std::optional<PointerDeflection::Value> pointerDeflection() const { return deflection_.value(); }
  const InputTable& table() const { return table_; }

 private:
  void resumeAudio() const;
  void pointAt(double clientX, double clientY);
  void track(double clientX, double clientY);
  bool isFirstTouch(long long id) const;

  InputTable table_;
  PointerDeflection deflection_;
  SurfaceLayout layout_;
  SurfacePoint pointer_;
  std::vector<long long> touches_;  // active touches, oldest first
  std::function<void()> resumeAudio_;
  bool touchCapable_ = false;
  bool focused_ = true;
};

}  // namespace podem
