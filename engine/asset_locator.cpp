#include "engine/asset_locator.h"

#include <cstdlib>
#include <system_error>

#ifndef PODEM_DEFAULT_ASSET_DIR
#define PODEM_DEFAULT_ASSET_DIR "assets"
#endif
// The asset folder relative to the folder holding the installed executable.
#ifndef PODEM_INSTALLED_ASSET_DIR
#define PODEM_INSTALLED_ASSET_DIR "../share/podem/assets"
#endif

namespace podem {

namespace {

const std::filesystem::path& runningExecutable() {
  static const std::filesystem::path executable = [] {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
  }();
  return executable;
}

}  // namespace

std::filesystem::path AssetLocator::choose(const char* environment, const std::filesystem::path& executable) {
  if (environment != nullptr && *environment != '\0') return environment;
  if (!executable.empty()) {
    const auto installed = (executable.parent_path() / PODEM_INSTALLED_ASSET_DIR).lexically_normal();
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) return installed;
  }
  return PODEM_DEFAULT_ASSET_DIR;
}

std::filesystem::path AssetLocator::assetDir() {
  return choose(std::getenv("PODEM_ASSET_DIR"), runningExecutable());
}

std::filesystem::path AssetLocator::path(std::string_view relative) {
  return assetDir() / std::filesystem::path(relative);
}

}  // namespace podem
