#include "app/app_context.h"

#include <system_error>

#include "engine/asset_locator.h"

namespace podem {

namespace {

// Raster icons SDL can show on the window, largest first.
constexpr const char* kWindowIcons[] = {"icons/128x128@2x.png", "icons/128x128.png", "icons/32x32.png"};

}  // namespace

AppContext AppContext::build() {
  AppContext context;
  context.assetDir = AssetLocator::assetDir();
  for (const char* relative : kWindowIcons) {
    std::error_code error;
    const auto icon = context.assetDir / relative;
    if (std::filesystem::is_regular_file(icon, error)) context.icons.push_back(icon);
  }
  return context;
}

}  // namespace podem
