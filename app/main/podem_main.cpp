// The podem executable: separates the host's own options from the launch parameters, builds the
// application context on its large-stack worker, opens the window and runs the game in it.
#include <cstdlib>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/desktop_host.h"
#include "app/game_session.h"
#include "app/host_options.h"
#include "app/large_stack_thread.h"
#include "app/placement_service.h"
#include "app/startup_trace.h"
#include "engine/sdl/data_folder.h"
#include "store/launch_arguments.h"
#include "store/launch_parameters.h"
#include "store/sqlite_key_value_store.h"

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
  const std::filesystem::path dataFolder = podem::DataFolder::path();
  // Opening the store (creating it, on a first launch) waits on the disk: on a worker, while the
  // window opens.
  auto store = std::async(std::launch::async, podem::openKeyValueStore, dataFolder);
  podem::PlacementService placement(dataFolder);
  const podem::AppContext context = buildContext();
  podem::StartupTrace::mark("application context");
  try {
    podem::DesktopHost host(context, placement);
    podem::StartupTrace::mark("SDL video");
    // The nogl launch flag keeps the drawing on cairo; the controller reads the settings again.
    host.open(!podem::readLaunchSettings(launch.pairs, 0, {}).noGpuPasses);
    podem::GameSession game(host, context, store.get(), dataFolder, launch.pairs);
    podem::StartupTrace::mark("game session");
    return host.run(game.callbacks(), options);
  } catch (const std::exception& error) {
    fatal(std::string("error while running Podem 3: ") + error.what());
  }
}
