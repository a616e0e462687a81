// The music module's entry point: the game loads this module on first use and opens music files
// through it, so the media codecs it links are not loaded with the game.
#include "engine/audio/music_module.h"
#include "engine/media/music_decoder.h"

extern "C" __attribute__((visibility("default"))) podem::MusicStream* podemOpenMusicStream(
    const std::string& path, int outputRate) {
  return new podem::MusicDecoder(path, outputRate);
}
