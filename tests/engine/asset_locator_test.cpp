// Where assets are found: the environment first, then the installed folder beside the running
// executable, then the build tree.
#include "engine/asset_locator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace podem {
namespace {

namespace fs = std::filesystem;

class AssetLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("podem-asset-locator-" + std::to_string(getpid()));
    fs::create_directories(root / "installed/bin");
    fs::create_directories(root / "installed/share/podem/assets");
    fs::create_directories(root / "bare/bin");
  }
  void TearDown() override {
    unsetenv("PODEM_ASSET_DIR");
    fs::remove_all(root);
  }

  fs::path root;
};

TEST_F(AssetLocatorTest, TheEnvironmentVariableWins) {
  setenv("PODEM_ASSET_DIR", "/tmp/podem-assets", 1);
  EXPECT_EQ(AssetLocator::assetDir(), "/tmp/podem-assets");
  EXPECT_EQ(AssetLocator::path("sfx/tap.wav"), "/tmp/podem-assets/sfx/tap.wav");
}

TEST_F(AssetLocatorTest, OtherwiseTheBuildTreeFolderHoldingTheBundledFont) {
  setenv("PODEM_ASSET_DIR", "", 1);  // empty counts as unset
  EXPECT_EQ(AssetLocator::assetDir(), fs::path(PODEM_BINARY_DIR) / "assets");
  EXPECT_TRUE(fs::exists(AssetLocator::path("fonts/Inter-Regular.otf")));
}

TEST_F(AssetLocatorTest, ChoosesByEnvironmentThenInstalledFolderThenBuildTree) {
  const fs::path buildTree = fs::path(PODEM_BINARY_DIR) / "assets";
  struct Case {
    const char* environment;
    fs::path executable;
    fs::path expected;
  };
  const Case cases[] = {
      {"/opt/assets", root / "installed/bin/podem", "/opt/assets"},
      {nullptr, root / "installed/bin/podem", root / "installed/share/podem/assets"},
      {"", root / "installed/bin/podem", root / "installed/share/podem/assets"},
      {nullptr, root / "bare/bin/podem", buildTree},
      {nullptr, fs::path(), buildTree},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AssetLocator::choose(c.environment, c.executable), c.expected)
        << (c.environment ? c.environment : "(unset)") << " " << c.executable;
  }
}

}  // namespace
}  // namespace podem
