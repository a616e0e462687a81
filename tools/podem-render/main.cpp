// podem-render: plays a run headless exactly as podem-sim does and writes the arena frame after
// the last step as a PNG, drawn by the Renderer on a CairoCanvas; with --every=N --out-dir=DIR it
// writes every Nth frame of the run instead, so a run can be looked at as a strip.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/cairo/bundled_fonts.h"
#include "engine/cairo/cairo_surface.h"
#include "patterns/pattern_library.h"
#include "render/renderer.h"
#include "sim/scripted_run.h"
#include "store/launch_parameters.h"
#include "tools/podem-render/render_arguments.h"

namespace {

using namespace podem;

bool writeFrame(Renderer& renderer, CairoSurface& surface, const RunSnapshot& snapshot,
                const std::string& path) {
  renderer.render(surface.canvas(), surface.width(), surface.height(), snapshot);
  surface.pixels();
  if (cairo_surface_write_to_png(surface.cairoSurface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::cerr << "podem-render: cannot write " << path << "\n";
    return false;
  }
  return true;
}

std::string stripPath(const std::string& folder, long long step) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06lld.png", step);
  return (std::filesystem::path(folder) / name).string();
}

int run(const RenderArguments& args) {
  const LaunchSettings settings = readLaunchSettings(args.run.launchPairs, 0, patternIds());
  ScriptedRunOptions options;
  options.launch = settings;
  options.difficulty = args.run.difficulty;
  options.taps = args.run.taps;
  options.autopilot = args.run.autopilot;
  options.viewport = Viewport{double(args.width), double(args.height), 1};
  ScriptedRun run(std::move(options));
  Renderer renderer(settings, run.config());
  BundledFonts::ensureRegistered();
  CairoSurface surface(args.width, args.height);
  if (args.every > 0) {
    std::error_code error;
    std::filesystem::create_directories(args.outDir, error);
    if (error) {
      std::cerr << "podem-render: cannot create " << args.outDir << "\n";
      return 1;
    }
  }
  while (run.steps() < args.run.steps) {
    run.step();
    const bool stripFrame = args.every > 0 && run.steps() % args.every == 0;
    if (stripFrame &&
        !writeFrame(renderer, surface, run.session().snapshot(), stripPath(args.outDir, run.steps()))) {
      return 1;
    }
  }
  if (args.every > 0) return 0;
  return writeFrame(renderer, surface, run.session().snapshot(), args.out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const RenderArgumentsResult parsed = parseRenderArguments(args);
  if (!parsed.arguments) {
    std::cerr << "podem-render: " << parsed.error << "; usage: podem-render " << kRunOptionsUsage << " "
              << kPictureOptionsUsage << "\n";
    return 2;
  }
  return run(*parsed.arguments);
}
