// BundledFonts: makes the Inter files of the asset folder known to fontconfig, once per process,
// before any text is laid out, so "Inter, system-ui, sans-serif" resolves to the bundled Inter.
// When the asset folder holds no Inter it says so in one line on stderr, and text uses the system's
// Inter if there is one, else its sans-serif.
#pragma once

namespace podem {

class BundledFonts {
 public:
  static void ensureRegistered();
  // True when fontconfig resolves the family "Inter" to an Inter face.
  static bool interAvailable();
};

}  // namespace podem
