// The music module's entry point: the game loads this module on first use and opens music files
// through it, so the media codecs it links are not loaded with the game.
#include <type_traits>

#include "engine/audio/music_module.h"
#include "engine/media/music_decoder.h"

extern "C" __attribute__((visibility("default"))) podem::MusicStream* podemOpenMusicStream(
    const std::string& path, int outputRate) {
  return new podem::MusicDecoder(path, outputRate);
}

// The loader calls the entry through this type.
static_assert(std::is_same_v<decltype(&podemOpenMusicStream), podem::OpenMusicStream>);
