/*
 * Each key and button has marks for being down and for having been pressed or released since the
 * last settleStep. Presses and releases set the marks, queries read them without changing
 * anything, and settleStep drops the two momentary ones while leaving what is held. Aliases are
 * resolved when a key is written, so a query looks at one entry only.
 */
#include "engine/input_table.h"

#include <array>
#include <utility>

namespace podem {

namespace {

// The mapping runs one way: KeyW also marks ArrowUp, but ArrowUp marks only itself.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kArrowAliases{{
    {"KeyW", "ArrowUp"},
    {"KeyS", "ArrowDown"},
    {"KeyA", "ArrowLeft"},
    {"KeyD", "ArrowRight"},
}};

}  // namespace

void InputTable::Marks::press() {
  down = true;
  pressed = true;
}

// A pressed mark from the same interval survives, so a quick tap between two steps still counts.
void InputTable::Marks::release() {
  down = false;
  released = true;
}

std::string_view InputTable::arrowAlias(std::string_view code) {
  for (const auto& [letter, arrow] : kArrowAliases) {
    if (letter == code) return arrow;
  }
  return {};
}

template <typename Action>
void InputTable::onKeyAndAlias(std::string_view code, Action action) {
  action(keys_[std::string(code)]);
  const std::string_view alias = arrowAlias(code);
  // A code without an alias touches just its own entry.
  if (!alias.empty()) action(keys_[std::string(alias)]);
}

void InputTable::pressKey(std::string_view code) {
  onKeyAndAlias(code, [](Marks& marks) { marks.press(); });
}

void InputTable::releaseKey(std::string_view code) {
  onKeyAndAlias(code, [](Marks& marks) { marks.release(); });
}

void InputTable::pressButton(int button) {
  buttons_[button].press();
}

void InputTable::releaseButton(int button) {
  buttons_[button].release();
}

InputTable::Marks InputTable::keyMarks(std::string_view code) const {
  // find is used because operator[] would add an entry for each code asked about; an unknown code
  // reads as default marks.
  const auto found = keys_.find(code);
  return found == keys_.end() ? Marks{} : found->second;
}

InputTable::Marks InputTable::buttonMarks(int button) const {
  const auto found = buttons_.find(button);
  return found == buttons_.end() ? Marks{} : found->second;
}

bool InputTable::keyDown(std::string_view code) const {
  return keyMarks(code).down;
}
bool InputTable::keyPressed(std::string_view code) const {
  return keyMarks(code).pressed;
}
bool InputTable::keyReleased(std::string_view code) const {
  return keyMarks(code).released;
}
bool InputTable::buttonDown(int button) const {
  return buttonMarks(button).down;
}
bool InputTable::buttonPressed(int button) const {
  return buttonMarks(button).pressed;
}
bool InputTable::buttonReleased(int button) const {
  return buttonMarks(button).released;
}

void InputTable::settleStep() {
  // A tap between two steps has down false but pressed and released true until this runs.
  for (auto& [code, marks] : keys_) marks.pressed = marks.released = false;
  for (auto& [button, marks] : buttons_) marks.pressed = marks.released = false;
}

// Held keys are forgotten as well, with no released mark, so they read as up until a new press
// arrives.
void InputTable::clear() {
  keys_.clear();
  buttons_.clear();
}

}  // namespace podem
