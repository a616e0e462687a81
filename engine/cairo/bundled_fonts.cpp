/*
 * Registers the asset folder's fonts with fontconfig and reports on stderr when that fails.
 * ensureRegistered does its work on the first call only; interAvailable asks fontconfig for a
 * match and serves the message.
 */
#include "engine/cairo/bundled_fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>

#include "engine/asset_locator.h"

namespace podem {

bool BundledFonts::interAvailable() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Inter"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = false;
  FcChar8* family = nullptr;
  // Fontconfig answers with its closest font even when the family is missing, so the name has to
  // be compared. The string belongs to match and must be read before match is destroyed.
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
    found = std::strcmp(reinterpret_cast<const char*>(family), "Inter") == 0;
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

void BundledFonts::ensureRegistered() {
  static std::once_flag once;
  std::call_once(once, [] {
    FcInit();
    const auto folder = AssetLocator::path("fonts");
    std::error_code error;
    // The error_code form does not throw; a failed lookup counts as missing.
    const bool bundled = std::filesystem::exists(folder / "Inter-Regular.otf", error) &&
                         FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str()));
    if (bundled) return;
    std::cerr << "podem: font Inter not found in " << folder.string() << "; "
              << (interAvailable() ? "using the system's Inter" : "text falls back to the system sans-serif")
              << "\n";
  });
}

}  // namespace podem
