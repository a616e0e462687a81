// AssetLocator: where the game's asset folder (fonts, sounds, music, images) is. The environment
// variable PODEM_ASSET_DIR wins when set and not empty; otherwise the build tree's assets folder,
// compiled in. Used by the font setup, the audio and image loaders, the tools and the tests.
#pragma once

#include <filesystem>
#include <string_view>

namespace podem {

class AssetLocator {
 public:
  static std::filesystem::path assetDir();
  // `relative` (such as "fonts" or "sfx/tap.wav") inside the asset folder.
  static std::filesystem::path path(std::string_view relative);
};

}  // namespace podem
