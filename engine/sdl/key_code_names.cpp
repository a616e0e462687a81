/*
 * Looks scancodes up in a table that is built once. Keys without a pattern are listed one by one;
 * letters, digits and function keys are filled in by loops that rely on SDL numbering each group
 * in one run. SdlEventRouter drops a key when the lookup comes back empty.
 */
#include "engine/sdl/key_code_names.h"

#include <string>
#include <unordered_map>

namespace podem {

namespace {

std::unordered_map<int, std::string> buildNames() {
  std::unordered_map<int, std::string> names{
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_RETURN, "Enter"},
      {SDL_SCANCODE_KP_ENTER, "NumpadEnter"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_TAB, "Tab"},
      {SDL_SCANCODE_BACKSPACE, "Backspace"},
      {SDL_SCANCODE_UP, "ArrowUp"},
      {SDL_SCANCODE_DOWN, "ArrowDown"},
      {SDL_SCANCODE_LEFT, "ArrowLeft"},
      {SDL_SCANCODE_RIGHT, "ArrowRight"},
      {SDL_SCANCODE_LSHIFT, "ShiftLeft"},
      {SDL_SCANCODE_RSHIFT, "ShiftRight"},
      {SDL_SCANCODE_LCTRL, "ControlLeft"},
      {SDL_SCANCODE_RCTRL, "ControlRight"},
      {SDL_SCANCODE_LALT, "AltLeft"},
      {SDL_SCANCODE_RALT, "AltRight"},
      {SDL_SCANCODE_LGUI, "MetaLeft"},
      {SDL_SCANCODE_RGUI, "MetaRight"},
      {SDL_SCANCODE_MINUS, "Minus"},
      {SDL_SCANCODE_EQUALS, "Equal"},
      {SDL_SCANCODE_LEFTBRACKET, "BracketLeft"},
      {SDL_SCANCODE_RIGHTBRACKET, "BracketRight"},
      {SDL_SCANCODE_BACKSLASH, "Backslash"},
      {SDL_SCANCODE_SEMICOLON, "Semicolon"},
      {SDL_SCANCODE_APOSTROPHE, "Quote"},
      {SDL_SCANCODE_GRAVE, "Backquote"},
      {SDL_SCANCODE_COMMA, "Comma"},
      {SDL_SCANCODE_PERIOD, "Period"},
      {SDL_SCANCODE_SLASH, "Slash"},
      {SDL_SCANCODE_DELETE, "Delete"},
      {SDL_SCANCODE_INSERT, "Insert"},
      {SDL_SCANCODE_HOME, "Home"},
      {SDL_SCANCODE_END, "End"},
      {SDL_SCANCODE_PAGEUP, "PageUp"},
      {SDL_SCANCODE_PAGEDOWN, "PageDown"},
      {SDL_SCANCODE_CAPSLOCK, "CapsLock"},
  };
  // SDL numbers the letters in alphabetical order, so i = 2 stores "KeyC" under SDL_SCANCODE_C.
  for (int i = 0; i < 26; ++i) names[SDL_SCANCODE_A + i] = std::string("Key") + static_cast<char>('A' + i);
  // SDL orders the digit row 1..9, 0.
  for (int i = 0; i < 10; ++i) names[SDL_SCANCODE_1 + i] = "Digit" + std::to_string((i + 1) % 10);
  // Stops at F12 because SDL's numbers for F13 and above do not follow on; a higher limit would
  // give other keys wrong names.
  for (int i = 0; i < 12; ++i) names[SDL_SCANCODE_F1 + i] = "F" + std::to_string(i + 1);
  return names;
}

}  // namespace

std::string_view keyCodeName(SDL_Scancode scancode) {
  // Built on the first call and not changed afterwards, so the returned views into its strings
  // stay valid.
  static const std::unordered_map<int, std::string> names = buildNames();
  const auto found = names.find(scancode);
  return found == names.end() ? std::string_view{} : std::string_view(found->second);
}

}  // namespace podem
