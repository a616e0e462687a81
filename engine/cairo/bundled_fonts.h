// BundledFonts: makes the Inter files of the asset folder known to fontconfig, once per process,
// before any text is laid out, so "Inter, system-ui, sans-serif" resolves to the bundled Inter.
// When Inter cannot be found it says so in one line on stderr and text uses the system sans-serif.
#pragma once

namespace podem {

class BundledFonts {
 public:
  static void ensureRegistered();
  // True when fontconfig resolves the family "Inter" to an Inter face.
  static bool interAvailable();
};

}  // namespace podem
