// The podem executable: reads the host's own options, builds the application context on its
// large-stack worker, opens the window and runs the loop. Until the game's screens exist it
// shows the drawing surface's showcase picture, animated on the engine's clock.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/desktop_host.h"
#include "app/host_options.h"
#include "app/large_stack_thread.h"
#include "app/placement_service.h"
#include "engine/sdl/data_folder.h"
#include "render/showcase_scene.h"

namespace {

[[noreturn]] void fatal(const std::string& message) {
  std::cerr << message << std::endl;
  std::exit(EXIT_FAILURE);
}

podem::AppContext buildContext() {
  podem::AppContext context;
  try {
    podem::LargeStackThread::run([&context] { context = podem::AppContext::build(); });
  } catch (const podem::ThreadStartError& error) {
    fatal(error.what());
  } catch (const std::exception& error) {
    fatal(std::string("creating the application context failed: ") + error.what());
  }
  return context;
}

podem::EngineCallbacks showcaseCallbacks(podem::DesktopHost& host) {
  podem::EngineCallbacks callbacks;
  callbacks.postRender = [&host] {
    const podem::EngineFrame& engine = host.engine();
    if (engine.surfaceWidth() <= 0 || engine.surfaceHeight() <= 0) return;
    podem::drawShowcaseScene(host.surface().canvas(), engine.surfaceWidth(), engine.surfaceHeight(),
                             engine.stepCount() * podem::EngineFrame::kFixedStep);
  };
  return callbacks;
}

}  // namespace

int main(int argc, char** argv) {
  podem::HostOptions options;
  try {
    options = podem::HostOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << "podem: " << error.what() << "\n" << podem::HostOptions::usage();
    return 2;
  }
  if (options.help) {
    std::cout << podem::HostOptions::usage();
    return 0;
  }
  if (options.version) {
    std::cout << podem::AppIdentity{}.productName << " " << podem::AppIdentity{}.version << "\n";
    return 0;
  }
  podem::PlacementService placement(podem::DataFolder::path());
  const podem::AppContext context = buildContext();
  try {
    podem::DesktopHost host(context, placement);
    host.open();
    return host.run(showcaseCallbacks(host), options);
  } catch (const std::exception& error) {
    fatal(std::string("error while running Podem 3: ") + error.what());
  }
}
