/*
 * Asks Linux's /proc for the executable's path once per process and resolves folders against it.
 */
#include "engine/install_layout.h"

#include <system_error>

namespace podem {

const std::filesystem::path& InstallLayout::runningExecutable() {
  static const std::filesystem::path executable = [] {
    std::error_code error;
    // The error overload returns an empty path instead of throwing.
    return std::filesystem::read_symlink("/proc/self/exe", error);
  }();
  return executable;
}

std::filesystem::path InstallLayout::folderBeside(const std::filesystem::path& executable,
                                                  std::string_view relative,
                                                  const std::filesystem::path& fallback) {
  if (executable.empty()) return fallback;
  // For /opt/podem/bin/podem, "../share/podem" gives /opt/podem/share/podem.
  const auto installed = (executable.parent_path() / relative).lexically_normal();
  std::error_code error;
  return std::filesystem::is_directory(installed, error) ? installed : fallback;
}

}  // namespace podem
