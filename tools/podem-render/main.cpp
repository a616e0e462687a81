// podem-render: plays a run headless exactly as podem-sim does and writes the frame after the
// last step as a PNG, drawn as the game draws it (arena, overlays, notice) on the cairo canvas or,
// with --backend=gl, on the GL canvas with the shader passes (--backend=both draws the two side by
// side, for comparing them); with --every=N --out-dir=DIR it
// writes every Nth frame of the run instead, so a run can be looked at as a strip. --screen=menu
// draws the title menu instead, at the run's time.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "patterns/pattern_library.h"
#include "render/screen_renderer.h"
#include "sim/scripted_run.h"
#include "store/launch_parameters.h"
#include "tools/podem-render/render_arguments.h"
#include "tools/render_backend/render_backend.h"

namespace {

using namespace podem;

// The snapshot to draw: the run as it is, or the title menu waiting at the run's time.
RunSnapshot snapshotOf(const ScriptedRun& run, const RenderArguments& args) {
  RunSnapshot snapshot = run.session().snapshot();
  if (args.screen == "menu") {
    snapshot.state = RunState::Ready;
    snapshot.menuTime = run.steps() / 60.0;
  }
  return snapshot;
}

// One backend with the screen renderer that draws on it.
struct Painter {
  std::unique_ptr<RenderBackend> backend;
  std::unique_ptr<ScreenRenderer> renderer;
};

bool writeFrame(std::vector<Painter>& painters, const RunSnapshot& snapshot, const std::string& path) {
  std::vector<PixelBlock> pictures;
  bool written = true;
  for (Painter& painter : painters) {
    Surface& surface = painter.backend->surface();
    painter.renderer->render(painter.backend->canvas(), surface.width(), surface.height(), snapshot,
                             ScreenState{});
    pictures.push_back(painter.backend->picture());
    if (painters.size() > 1) {
      std::filesystem::path own(path);
      own.replace_filename(own.stem().string() + "-" + RenderBackend::nameOf(painter.backend->kind()) +
                           ".png");
      written = RenderBackend::writePng({pictures.back()}, own.string()) && written;
    }
  }
  written = RenderBackend::writePng(pictures, path) && written;
  if (!written) std::cerr << "podem-render: cannot write " << path << "\n";
  return written;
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
  std::vector<Painter> painters;
  for (BackendKind kind : {BackendKind::Cairo, BackendKind::Gl}) {
    if (args.backend != "both" && args.backend != RenderBackend::nameOf(kind)) continue;
    std::string error;
    Painter painter{RenderBackend::create(kind, args.width, args.height, error),
                    std::make_unique<ScreenRenderer>(settings)};
    if (!painter.backend) {
      std::cerr << "podem-render: no " << RenderBackend::nameOf(kind) << " canvas: " << error << "\n";
      return 1;
    }
    painter.renderer->arena().setPassHost(painter.backend->passHost());
    painters.push_back(std::move(painter));
  }
  if (args.every > 0) {
    std::error_code failure;
    std::filesystem::create_directories(args.outDir, failure);
    if (failure) {
      std::cerr << "podem-render: cannot create " << args.outDir << "\n";
      return 1;
    }
  }
  while (run.steps() < args.run.steps) {
    run.step();
    const bool stripFrame = args.every > 0 && run.steps() % args.every == 0;
    if (stripFrame && !writeFrame(painters, snapshotOf(run, args), stripPath(args.outDir, run.steps()))) {
      return 1;
    }
  }
  if (args.every > 0) return 0;
  return writeFrame(painters, snapshotOf(run, args), args.out) ? 0 : 1;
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
