// Physical key code names ("KeyA", "Space", "ArrowUp", "Enter", ...) for SDL scancodes, so the
// input table is keyed the same way whatever the keyboard layout. Used by SdlEventRouter.
#pragma once

#include <SDL_scancode.h>

#include <string_view>

namespace podem {

// Empty for keys the game has no name for.
std::string_view keyCodeName(SDL_Scancode scancode);

}  // namespace podem
