// AssetLocator: where the game's asset folder (fonts, sounds, music, images, icons) is. In order:
// the environment variable PODEM_ASSET_DIR when set and not empty; the installed folder found
// from the running executable (<prefix>/bin/podem reads <prefix>/share/podem/assets, so an
// installed tree still works after it is moved) when that folder exists; otherwise the build
// tree's assets folder, compiled in. Used by the font setup, the audio and image loaders, the
// tools and the tests.
#pragma once

#include <filesystem>
#include <string_view>

namespace podem {

class AssetLocator {
 public:
  static std::filesystem::path assetDir();
  // `relative` (such as "fonts" or "sfx/tap.wav") inside the asset folder.
  static std::filesystem::path path(std::string_view relative);

  // The rule behind assetDir: `environment` is PODEM_ASSET_DIR's value (null when unset) and
  // `executable` the running program's path (empty when unknown).
  static std::filesystem::path choose(const char* environment, const std::filesystem::path& executable);
};

}  // namespace podem
