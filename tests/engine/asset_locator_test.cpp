// Where assets are found: the environment first, then the build tree.
#include "engine/asset_locator.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace podem {
namespace {

class AssetLocatorTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("PODEM_ASSET_DIR"); }
};

TEST_F(AssetLocatorTest, TheEnvironmentVariableWins) {
  setenv("PODEM_ASSET_DIR", "/tmp/podem-assets", 1);
  EXPECT_EQ(AssetLocator::assetDir(), "/tmp/podem-assets");
  EXPECT_EQ(AssetLocator::path("sfx/tap.wav"), "/tmp/podem-assets/sfx/tap.wav");
}

TEST_F(AssetLocatorTest, OtherwiseTheBuildTreeFolderHoldingTheBundledFont) {
  setenv("PODEM_ASSET_DIR", "", 1);  // empty counts as unset
  EXPECT_EQ(AssetLocator::assetDir(), std::filesystem::path(PODEM_BINARY_DIR) / "assets");
  EXPECT_TRUE(std::filesystem::exists(AssetLocator::path("fonts/Inter-Regular.otf")));
}

}  // namespace
}  // namespace podem
