// MusicModule: opens music files through the music module, which holds the decoder and the media
// codecs it links. The module is loaded by the first track that opens a file, on that track's decoder
// thread, so neither the game's start nor its frames wait for the codecs to load.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/music_stream.h"

namespace podem {

// The module's one entry point: opens `path` for decoding at `outputRate` and hands the stream over,
// throwing std::runtime_error naming the file and the reason when it cannot.
using OpenMusicStream = MusicStream* (*)(const std::string& path, int outputRate);

class MusicModule {
 public:
  static constexpr const char* kName = "podem-music";
  static constexpr const char* kEntry = "podemOpenMusicStream";

  // Throws std::runtime_error when the module cannot be loaded or the file cannot be opened.
  static std::unique_ptr<MusicStream> open(const std::string& path, int outputRate);
};

}  // namespace podem
