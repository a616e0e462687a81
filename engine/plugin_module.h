// PluginModule: a part of the game built as a shared module of its own (<name>.so) and loaded on
// first use, so the heavy libraries it links (the media codecs) are loaded when they are needed
// instead of before the first frame. Modules are read from the installed module folder beside the
// running executable, otherwise from the build tree's. A loaded module stays for the process's life.
#pragma once

#include <filesystem>
#include <string>

namespace podem {

class PluginModule {
 public:
  // The address of `entry` in the module `name`; throws std::runtime_error naming the module and the
  // loader's reason when the module cannot be loaded or does not define `entry`.
  static void* entry(const std::string& name, const char* entry);
  static std::filesystem::path folder();
};

}  // namespace podem
