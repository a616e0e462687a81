// Modules load from the build tree's module folder here; a missing module or entry is an error that
// names what is missing, and an installed folder beside the executable wins over the fallback.
#include "engine/plugin_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/audio/music_module.h"
#include "engine/install_layout.h"

namespace podem {
namespace {

namespace fs = std::filesystem;

std::string failureOf(const std::string& module, const char* entry) {
  try {
    PluginModule::entry(module, entry);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(PluginModule, FindsTheMusicModuleEntryInTheBuildTree) {
  EXPECT_EQ(PluginModule::folder(), fs::path(PODEM_BINARY_DIR) / "modules");
  EXPECT_NE(PluginModule::entry(MusicModule::kName, MusicModule::kEntry), nullptr);
}

TEST(PluginModule, AMissingModuleOrEntryIsNamed) {
  const std::string noModule = failureOf("podem-absent", "anything");
  EXPECT_NE(noModule.find("cannot load the module podem-absent: "), std::string::npos) << noModule;
  EXPECT_NE(noModule.find("podem-absent.so"), std::string::npos) << noModule;
  const std::string noEntry = failureOf(MusicModule::kName, "podemAbsentEntry");
  EXPECT_NE(noEntry.find("the module podem-music has no podemAbsentEntry: "), std::string::npos) << noEntry;
}

TEST(InstallLayout, TheFolderBesideTheExecutableWinsWhenItExists) {
  const fs::path root = fs::temp_directory_path() / ("podem-install-layout-" + std::to_string(getpid()));
  fs::create_directories(root / "bin");
  fs::create_directories(root / "lib/podem");
  const fs::path executable = root / "bin/podem";
  EXPECT_EQ(InstallLayout::folderBeside(executable, "../lib/podem", "fallback"), root / "lib/podem");
  EXPECT_EQ(InstallLayout::folderBeside(executable, "../share/podem", "fallback"), "fallback");
  EXPECT_EQ(InstallLayout::folderBeside("", "../lib/podem", "fallback"), "fallback");
  fs::remove_all(root);
}

}  // namespace
}  // namespace podem
