// The bundled font: Inter is found from the asset folder; without it, one line on stderr and the
// system's sans-serif draws the text.
#include "engine/cairo/bundled_fonts.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/cairo/cairo_surface.h"
#include "engine/canvas.h"

namespace podem {
namespace {

TEST(BundledFontsTest, InterResolvesFromTheAssetFolder) {
  BundledFonts::ensureRegistered();
  EXPECT_TRUE(BundledFonts::interAvailable());
}

// Registration happens once per process, so the missing-folder case runs in a fresh one.
TEST(BundledFontsDeathTest, AMissingFontFolderIsReportedOnceAndTextStillDraws) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("PODEM_ASSET_DIR", "/nonexistent/podem-assets", 1);
        CairoSurface surface(60, 30);
        Canvas& canvas = surface.canvas();
        canvas.setFont("20px Inter, system-ui, sans-serif");
        canvas.fillText("Hi", 5, 22);
        CairoSurface other(10, 10);  // a second canvas says nothing more
        other.canvas().fillText("x", 0, 9);
        std::exit(canvas.measureText("Hi") > 5 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "^podem: font Inter not found in /nonexistent/podem-assets/fonts; [^\n]*\n$");
}

}  // namespace
}  // namespace podem
