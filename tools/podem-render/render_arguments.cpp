/*
 * Splits a command line between picture options, handled here, and run options, handed on
 * untouched to parseRunArguments. Each argument is offered to takePictureOption, which stores it,
 * reports an error or declines it. The declined ones are parsed together at the end, and their
 * result is folded into the same RenderArguments. The first error ends the parse and leaves the
 * result without arguments.
 */
#include "tools/podem-render/render_arguments.h"

#include <string_view>

#include "core/number_text.h"

namespace podem {
namespace {

// Splits at the first 'x', so "800x600" gives 800 and 600. Both numbers are checked before either
// is stored, and the range check comes before the narrowing to int.
bool readSize(std::string_view text, RenderArguments& out) {
  std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto width = readWholeNumber(text.substr(0, x));
  auto height = readWholeNumber(text.substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > 8192 || *height > 8192) return false;
  out.width = static_cast<int>(*width);
  out.height = static_cast<int>(*height);
  return true;
}

// Takes one picture option; returns an error text, or empty when taken or not a picture option.
std::string takePictureOption(std::string_view arg, RenderArguments& out, bool& taken) {
  // Set before the checks so that a recognised option with a bad value also counts as taken; only
  // falling past every prefix resets it.
  taken = true;
  auto valueOf = [&](std::string_view prefix) { return arg.substr(prefix.size()); };
  if (arg.starts_with("--size="))
    return readSize(valueOf("--size="), out) ? "" : "--size must be WxH, 1 to 8192 each";
  if (arg.starts_with("--out=")) {
    out.out = std::string(valueOf("--out="));
    return out.out.empty() ? "--out needs a file name" : "";
  }
  if (arg.starts_with("--every=")) {
    auto every = readWholeNumber(valueOf("--every="));
    if (!every || *every < 1) return "--every must be a whole number above 0";
    out.every = *every;
    return "";
  }
  if (arg.starts_with("--out-dir=")) {
    out.outDir = std::string(valueOf("--out-dir="));
    return out.outDir.empty() ? "--out-dir needs a folder" : "";
  }
  if (arg.starts_with("--backend=")) {
    out.backend = std::string(valueOf("--backend="));
    return out.backend == "cairo" || out.backend == "gl" || out.backend == "both"
               ? ""
               : "--backend must be cairo, gl or both";
  }
  if (arg.starts_with("--screen=")) {
    out.screen = std::string(valueOf("--screen="));
    return out.screen == "arena" || out.screen == "menu" ? "" : "--screen must be arena or menu";
  }
  taken = false;
  return "";
}

}  // namespace

RenderArgumentsResult parseRenderArguments(const std::vector<std::string>& args) {
  RenderArguments parsed;
  std::vector<std::string> runArgs;
  for (const std::string& arg : args) {
    bool taken = false;
    std::string error = takePictureOption(arg, parsed, taken);
    // A picture error returns here, before any run option is parsed, so it wins even over a bad
    // run option that stands earlier on the line.
    if (!error.empty()) return {std::nullopt, error};
    if (!taken) runArgs.push_back(arg);
  }
  // Checked after the loop so the two options may come in either order. An accepted --every is at
  // least 1, so 0 still means it was not given.
  if (parsed.every > 0 && parsed.outDir.empty()) return {std::nullopt, "--every needs --out-dir"};
  RunArgumentsResult run = parseRunArguments(runArgs);
  if (!run.arguments) return {std::nullopt, run.error};
  parsed.run = *run.arguments;
  return {std::move(parsed), {}};
}

}  // namespace podem
