// Physical key code names ("KeyA", "Space", "ArrowUp", "Enter", ...) for SDL scancodes, so the
// input table is keyed the same way whatever the keyboard layout. Used by SdlEventRouter.
#pragma once

#include <string_view>

#include <SDL_scancode.h>

namespace podem {

// Empty for keys the game has no name for.
std::string_view keyCodeName(SDL_Scancode scancode);

}  // namespace podem
