#include "engine/asset_locator.h"

#include <cstdlib>

#ifndef PODEM_DEFAULT_ASSET_DIR
#define PODEM_DEFAULT_ASSET_DIR "assets"
#endif

namespace podem {

std::filesystem::path AssetLocator::assetDir() {
  const char* fromEnvironment = std::getenv("PODEM_ASSET_DIR");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  return PODEM_DEFAULT_ASSET_DIR;
}

std::filesystem::path AssetLocator::path(std::string_view relative) {
  return assetDir() / std::filesystem::path(relative);
}

}  // namespace podem
