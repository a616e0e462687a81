// podem-showcase: renders the drawing-surface showcase headless with the cairo backend (or, with
// --backend=gl, the GL canvas) and writes it as PNG — the quick visual check of a drawing surface.
//
//   podem-showcase [--width=620] [--height=920] [--time=0] [--backend=cairo|gl] [--out=showcase.png]
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "render/showcase/showcase_scene.h"
#include "tools/render_backend/render_backend.h"

namespace {

// The defaults stand for each option that is absent from the command line.
struct Options {
  int width = 620;
  int height = 920;
  double time = 0.0;
  podem::BackendKind backend = podem::BackendKind::Cairo;
  std::string out = "showcase.png";
};

// Accepts the text only if the number uses all of it: "1.5" passes, while "1.5s" stops at the 's'
// and gives nothing.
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
  // For "--width=800" the '=' is at index 7, so the key is the 5 characters from index 2 and the
  // value is "800".
  const std::string_view key = argument.substr(2, equals - 2);
  const std::string_view value = argument.substr(equals + 1);
  if (key == "out") {
    options.out = std::string(value);
    // An empty file name is stored but refused, and main then exits before using it.
    return !value.empty();
  }
  if (key == "backend") {
    const auto backend = podem::RenderBackend::parse(value);
    if (backend) options.backend = *backend;
    return backend.has_value();
  }
  if (key == "time") {
    const auto time = parseTime(value);
    if (time) options.time = *time;
    return time.has_value();
  }
  // Whatever key is left is treated as a size, so the number is checked before the key is known to
  // be valid. The limit of 8192 also keeps the value within int.
  const auto size = podem::readWholeNumber(value);
  if (!size || *size < 1 || *size > 8192) return false;
  if (key == "width") options.width = *size;
  if (key == "height") options.height = *size;
  // Refuses an unknown key that came with a valid number, such as "--depth=5", which has changed
  // nothing by this point.
  return key == "width" || key == "height";
}

}  // namespace

// Exits with 2 for a bad argument and 1 when the canvas cannot be made or the file cannot be
// written. Arguments are applied in order, so a repeated option keeps its last value, and --help
// takes effect only if no bad argument precedes it.
int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      std::cout << "usage: podem-showcase [--width=620] [--height=920] [--time=seconds] [--backend=cairo|gl] "
                   "[--out=file.png]\n";
      return 0;
    }
    if (!apply(argument, options)) {
      std::cerr << "podem-showcase: bad argument '" << argument << "' (see --help)\n";
      return 2;
    }
  }
  std::string error;
  // All arguments are applied before this call because the canvas gets its kind and size at
  // creation.
  auto backend = podem::RenderBackend::create(options.backend, options.width, options.height, error);
  if (!backend) {
    std::cerr << "podem-showcase: no " << podem::RenderBackend::nameOf(options.backend)
              << " canvas: " << error << "\n";
    return 1;
  }
  podem::drawShowcaseScene(backend->canvas(), options.width, options.height, options.time);
  if (!backend->writePng(options.out)) {
    std::cerr << "podem-showcase: cannot write " << options.out << "\n";
    return 1;
  }
  // Only the path goes to standard output, with failures on standard error, so a script can read
  // the name of the finished file.
  std::cout << options.out << "\n";
  return 0;
}
