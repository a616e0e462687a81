// InstallLayout: where the installed game's folders are, found from the running executable so an
// installed tree still works after it is moved (<prefix>/bin/podem finds <prefix>/share/podem and
// <prefix>/lib/podem); a program run from the build tree falls back to the build tree's folders.
// Used by the asset locator and the module loader.
#pragma once

#include <filesystem>
#include <string_view>

namespace podem {

class InstallLayout {
 public:
  // The running program's path; empty when the system does not say.
  static const std::filesystem::path& runningExecutable();
  // `relative` to the executable's folder when that folder exists, otherwise `fallback`.
  static std::filesystem::path folderBeside(const std::filesystem::path& executable,
                                            std::string_view relative, const std::filesystem::path& fallback);
};

}  // namespace podem
