/*
 * Works out the asset folder afresh on each call: assetDir gathers the environment value and
 * executable path, and choose picks from them.
 */
#include "engine/asset_locator.h"

#include <cstdlib>

#include "engine/install_layout.h"

#ifndef PODEM_DEFAULT_ASSET_DIR
#define PODEM_DEFAULT_ASSET_DIR "assets"
#endif
// The asset folder relative to the folder holding the installed executable.
#ifndef PODEM_INSTALLED_ASSET_DIR
#define PODEM_INSTALLED_ASSET_DIR "../share/podem/assets"
#endif

namespace podem {

std::filesystem::path AssetLocator::choose(const char* environment, const std::filesystem::path& executable) {
  // getenv gives null for an unset variable, so that test comes first; the folder named here is
  // not checked for existence.
  if (environment != nullptr && *environment != '\0') return environment;
  return InstallLayout::folderBeside(executable, PODEM_INSTALLED_ASSET_DIR, PODEM_DEFAULT_ASSET_DIR);
}

std::filesystem::path AssetLocator::assetDir() {
  return choose(std::getenv("PODEM_ASSET_DIR"), InstallLayout::runningExecutable());
}

std::filesystem::path AssetLocator::path(std::string_view relative) {
  return assetDir() / std::filesystem::path(relative);
}

}  // namespace podem
