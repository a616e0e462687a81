#include "engine/audio/music_module.h"

#include <iostream>
#include <mutex>
#include <stdexcept>

#include "engine/plugin_module.h"

namespace podem {

namespace {

// A missing or broken module is an installation fault, not a bad file: it is said once.
OpenMusicStream loadEntry() {
  try {
    return reinterpret_cast<OpenMusicStream>(PluginModule::entry(MusicModule::kName, MusicModule::kEntry));
  } catch (const std::runtime_error& error) {
    static std::once_flag told;
    std::call_once(told, [&error] { std::cerr << "podem: music is silent (" << error.what() << ")\n"; });
    throw;
  }
}

}  // namespace

std::unique_ptr<MusicStream> MusicModule::open(const std::string& path, int outputRate) {
  // Loaded once; a failed load throws out of the initialiser, so the next track tries again.
  static const OpenMusicStream openStream = loadEntry();
  return std::unique_ptr<MusicStream>(openStream(path, outputRate));
}

}  // namespace podem
