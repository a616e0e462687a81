// The podem executable: separates the host's own options from the launch parameters, builds the
// application context on its large-stack worker while SDL starts, opens the window and runs the
// game in it.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/desktop_host.h"
#include "app/game_session.h"
#include "app/gl_driver_preload.h"
#include "app/host_options.h"
#include "app/large_stack_thread.h"
#include "app/placement_service.h"
#include "app/startup_trace.h"
#include "engine/sdl/data_folder.h"
#include "store/launch_arguments.h"

namespace {

[[noreturn]] void fatal(const std::string& message) {
  std::cerr << message << std::endl;
  std::exit(EXIT_FAILURE);
}

// Builds the application context on the large-stack worker, which then loads the GL driver the
// window is going to need, while the main thread sets up SDL; finish() waits for it. A builder
// left unfinished (the host failed first) waits for its worker when it goes.
class ContextBuilder {
 public:
  ContextBuilder() {
    try {
      worker_ = std::make_unique<podem::LargeStackThread>([this] {
        context_ = podem::AppContext::build();
        podem::GlDriverPreload::load();
      });
    } catch (const podem::ThreadStartError& error) {
      fatal(error.what());
    }
  }

  const podem::AppContext& finish() {
    try {
      worker_->join();
    } catch (const std::exception& error) {
      fatal(std::string("creating the application context failed: ") + error.what());
    }
    return context_;
  }

 private:
  podem::AppContext context_;
  std::unique_ptr<podem::LargeStackThread> worker_;
};

}  // namespace

int main(int argc, char** argv) {
  podem::StartupTrace::mark("main");
  podem::HostOptions options;
  try {
    options = podem::HostOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << "podem: " << error.what() << "\n" << podem::HostOptions::usage();
    return 2;
  }
  const podem::LaunchArguments launch = podem::parseLaunchArguments(options.launchParameters);
  if (podem::announceLaunchArguments(launch, std::cout, std::cerr)) {
    if (launch.help) std::cout << podem::HostOptions::usage();
    return 0;
  }
  try {
    ContextBuilder builder;
    const std::filesystem::path dataFolder = podem::DataFolder::path();
    podem::PlacementService placement(dataFolder);
    podem::DesktopHost host(placement);
    podem::StartupTrace::mark("SDL video");
    const podem::AppContext& context = builder.finish();
    podem::StartupTrace::mark("application context and GL driver");
    host.open(context);
    podem::GameSession game(host, context, dataFolder, launch.pairs);
    podem::StartupTrace::mark("game session");
    return host.run(game.callbacks(), options);
  } catch (const std::exception& error) {
    fatal(std::string("error while running Podem 3: ") + error.what());
  }
}
