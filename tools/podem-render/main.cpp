// podem-render: plays a run headless exactly as podem-sim does and writes the arena frame after
// the last step as a PNG, drawn by the Renderer on a CairoCanvas; with --every=N --out-dir=DIR it
// writes every Nth frame of the run instead, so a run can be looked at as a strip.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/cairo/bundled_fonts.h"
#include "engine/cairo/cairo_surface.h"
#include "render/renderer.h"
#include "sim/autopilot.h"
#include "sim/key_value_store.h"
#include "sim/run_session.h"
#include "tools/podem-render/render_arguments.h"

namespace {

using namespace podem;

constexpr double kStep = 1.0 / 60.0;

bool writeFrame(Renderer& renderer, CairoSurface& surface, const RunSnapshot& snapshot, const std::string& path) {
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
  const LaunchSettings settings = readLaunchSettings(args.run.launchPairs, 0);
  MemoryKeyValueStore store;
  SilentAudioFacade audio;
  ManualClock clock;
  RunSessionOptions options;
  options.config = applyPreset(baseConfig(), args.run.difficulty);
  options.inspector = settings;
  options.storage = &store;
  options.audio = &audio;
  options.difficulty = args.run.difficulty;
  options.clock = &clock;
  options.viewport = [&] { return Viewport{double(args.width), double(args.height), 1}; };
  RunSession session(options);
  Renderer renderer(settings, options.config);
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

  session.handlePrimaryInput(0);
  for (long long step = 0; step < args.run.steps; ++step) {
    const double nowMs = static_cast<double>(step) * 1000 / 60;
    clock.set(nowMs);
    if (session.isPlaying()) {
      const auto due = std::count(args.run.taps.begin(), args.run.taps.end(), session.runFrame());
      for (long i = 0; i < due; ++i) session.handlePrimaryInput(nowMs);
      if (args.run.autopilot && autopilotWantsTap(session)) session.handlePrimaryInput(nowMs);
    }
    session.update(kStep);
    bool stripFrame = args.every > 0 && (step + 1) % args.every == 0;
    if (stripFrame && !writeFrame(renderer, surface, session.snapshot(), stripPath(args.outDir, step + 1))) return 1;
  }
  if (args.every > 0) return 0;
  return writeFrame(renderer, surface, session.snapshot(), args.out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const RenderArgumentsResult parsed = parseRenderArguments(args);
  if (!parsed.arguments) {
    std::cerr << "podem-render: " << parsed.error << "; " << kRenderUsage << "\n";
    return 2;
  }
  return run(*parsed.arguments);
}
