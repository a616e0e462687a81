/*
 * Looks up the name of a physical key from its SDL scancode. The names follow the web's
 * KeyboardEvent.code values, so they tell where a key sits, not which character the layout gives
 * it.
 */
#include "engine/sdl/key_code_names.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(KeyCodeNamesTest, PhysicalKeysHaveTheirCodeNames) {
  struct Case {
    SDL_Scancode scancode;
    const char* name;
  };
  // Digits, letters and arrows carry a prefix: the 1 key is Digit1, P is KeyP.
  for (const Case c :
       {Case{SDL_SCANCODE_SPACE, "Space"}, Case{SDL_SCANCODE_RETURN, "Enter"},
        Case{SDL_SCANCODE_ESCAPE, "Escape"}, Case{SDL_SCANCODE_P, "KeyP"}, Case{SDL_SCANCODE_O, "KeyO"},
        Case{SDL_SCANCODE_M, "KeyM"}, Case{SDL_SCANCODE_S, "KeyS"}, Case{SDL_SCANCODE_A, "KeyA"},
        Case{SDL_SCANCODE_Z, "KeyZ"}, Case{SDL_SCANCODE_UP, "ArrowUp"}, Case{SDL_SCANCODE_DOWN, "ArrowDown"},
        Case{SDL_SCANCODE_LEFT, "ArrowLeft"}, Case{SDL_SCANCODE_RIGHT, "ArrowRight"},
        Case{SDL_SCANCODE_1, "Digit1"}, Case{SDL_SCANCODE_0, "Digit0"}, Case{SDL_SCANCODE_F12, "F12"},
        Case{SDL_SCANCODE_TAB, "Tab"}, Case{SDL_SCANCODE_BACKSPACE, "Backspace"}}) {
    EXPECT_EQ(keyCodeName(c.scancode), c.name) << c.name;
  }
}

TEST(KeyCodeNamesTest, UnnamedKeysAreEmpty) {
  // A key without a name gives an empty string, which callers can test for.
  EXPECT_TRUE(keyCodeName(SDL_SCANCODE_UNKNOWN).empty());
}

}  // namespace
}  // namespace podem
