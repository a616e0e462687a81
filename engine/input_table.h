// InputTable: the down / pressed / released marks of every key and pointer button.
// Input fills it from the host's notifications between steps; the game reads the pressed marks
// during an update step; EngineFrame clears the pressed and released marks after each step, so
// every press is seen by exactly one step. Keys are named by their physical key codes ("Space",
// "KeyW", "ArrowUp"); "KeyW", "KeyA", "KeyS" and "KeyD" also act on their arrow keys.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace podem {

class InputTable {
 public:
  void pressKey(std::string_view code);
  void releaseKey(std::string_view code);
  void pressButton(int button);
  void releaseButton(int button);

  bool keyDown(std::string_view code) const;
  bool keyPressed(std::string_view code) const;
  bool keyReleased(std::string_view code) const;
  bool buttonDown(int button) const;
  bool buttonPressed(int button) const;
  bool buttonReleased(int button) const;

  // After a step: pressed and released marks go, down marks stay.
  void settleStep();
  // Focus loss: nothing counts as down, pressed or released any more.
  void clear();

  // The arrow key a letter also drives, or an empty view.
  static std::string_view arrowAlias(std::string_view code);

 private:
  struct Marks {
    bool down = false;
    bool pressed = false;
    bool released = false;
    void press();
    void release();
  };

  // Applies an action to a key and to its arrow alias.
  template <typename Action>
  void onKeyAndAlias(std::string_view code, Action action);
  Marks keyMarks(std::string_view code) const;
  Marks buttonMarks(int button) const;

  std::map<std::string, Marks, std::less<>> keys_;
  std::map<int, Marks> buttons_;
};

}  // namespace podem
