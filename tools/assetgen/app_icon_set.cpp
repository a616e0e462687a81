/*
 * Draws the icon once per theme size, keeps the PNG bytes in a map keyed by pixel size, and reuses
 * those bytes for the theme files, the window PNGs and the two containers. A size used anywhere
 * must therefore also be in the hicolor list. The SVG is made on its own, and the path list is
 * kept apart from the writes, so a new file has to be added to both.
 */
#include "tools/assetgen/app_icon_set.h"

#include <map>

#include "engine/cairo/cairo_surface.h"
#include "tools/assetgen/app_icon.h"
#include "tools/assetgen/file_output.h"
#include "tools/assetgen/icon_containers.h"
#include "tools/assetgen/icon_svg.h"
#include "tools/assetgen/png_encoding.h"

namespace podem::assetgen {
namespace {

constexpr int kHicolorSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kIcoSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int kIcnsSizes[] = {16, 32, 64, 128, 256, 512};

std::string hicolorPath(int size) {
  const std::string n = std::to_string(size);
  return "icons/hicolor/" + n + "x" + n + "/apps/podem.png";
}

std::vector<std::uint8_t> render(int size) {
  CairoSurface surface(size, size);
  AppIcon::draw(surface.canvas(), size);
  return pngBytes(surface);
}

// Throws std::out_of_range through at() for a size that was not rendered, so a container never
// gets an empty image.
std::vector<SizedPng> pick(const std::map<int, std::vector<std::uint8_t>>& pngs, const int* sizes,
                           std::size_t count) {
  std::vector<SizedPng> chosen;
  for (std::size_t i = 0; i < count; ++i) chosen.push_back({sizes[i], pngs.at(sizes[i])});
  return chosen;
}

}  // namespace

std::vector<std::string> AppIconSet::files() {
  std::vector<std::string> list = {"icons/32x32.png",      "icons/128x128.png",
                                   "icons/128x128@2x.png", "icons/icon.ico",
                                   "icons/icon.icns",      "icons/hicolor/scalable/apps/podem.svg"};
  for (const int size : kHicolorSizes) list.push_back(hicolorPath(size));
  return list;
}

std::string AppIconSet::write(const std::filesystem::path& root) {
  std::map<int, std::vector<std::uint8_t>> pngs;
  for (const int size : kHicolorSizes) pngs[size] = render(size);
  for (const int size : kHicolorSizes) writeFile(root / hicolorPath(size), pngs[size]);
  writeFile(root / "icons/32x32.png", pngs[32]);
  writeFile(root / "icons/128x128.png", pngs[128]);
  // Double density means 2 × 128, hence the 256-pixel image.
  writeFile(root / "icons/128x128@2x.png", pngs[256]);
  writeFile(root / "icons/icon.ico", icoBytes(pick(pngs, kIcoSizes, std::size(kIcoSizes))));
  writeFile(root / "icons/icon.icns", icnsBytes(pick(pngs, kIcnsSizes, std::size(kIcnsSizes))));
  writeFile(root / "icons/hicolor/scalable/apps/podem.svg", iconSvg());
  // Six fixed names and nine theme sizes give "15 files".
  return std::to_string(files().size()) + " files";
}

}  // namespace podem::assetgen
