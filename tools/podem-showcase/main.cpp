// podem-showcase: renders the drawing-surface showcase headless with the cairo backend and writes
// it as PNG — the quick visual check of the drawing surface.
//
//   podem-showcase [--width=620] [--height=920] [--time=0] [--out=showcase.png]
#include <cairo.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "engine/cairo/cairo_surface.h"
#include "render/showcase/showcase_scene.h"

namespace {

struct Options {
  int width = 620;
  int height = 920;
  double time = 0.0;
  std::string out = "showcase.png";
};

std::optional<double> parseTime(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Applies one --key=value argument; false when it is not understood.
bool apply(std::string_view argument, Options& options) {
  const auto equals = argument.find('=');
  if (argument.substr(0, 2) != "--" || equals == std::string_view::npos) return false;
  const std::string_view key = argument.substr(2, equals - 2);
  const std::string_view value = argument.substr(equals + 1);
  if (key == "out") {
    options.out = std::string(value);
    return !value.empty();
  }
  if (key == "time") {
    const auto time = parseTime(value);
    if (time) options.time = *time;
    return time.has_value();
  }
  const auto size = podem::readWholeNumber(value);
  if (!size || *size < 1 || *size > 8192) return false;
  if (key == "width") options.width = *size;
  if (key == "height") options.height = *size;
  return key == "width" || key == "height";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      std::cout << "usage: podem-showcase [--width=620] [--height=920] [--time=seconds] [--out=file.png]\n";
      return 0;
    }
    if (!apply(argument, options)) {
      std::cerr << "podem-showcase: bad argument '" << argument << "' (see --help)\n";
      return 2;
    }
  }
  podem::CairoSurface surface(options.width, options.height);
  podem::drawShowcaseScene(surface.canvas(), options.width, options.height, options.time);
  surface.pixels();  // lets all drawing land before writing
  const cairo_status_t status = cairo_surface_write_to_png(surface.cairoSurface(), options.out.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::cerr << "podem-showcase: cannot write " << options.out << ": " << cairo_status_to_string(status)
              << "\n";
    return 1;
  }
  std::cout << options.out << "\n";
  return 0;
}
