/*
 * Checks the data folder chosen through an environment variable: a usable one is created, an
 * unusable one gives an empty path. The variable is process-wide, so each test unsets it.
 */
#include "engine/sdl/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace podem {
namespace {

TEST(DataFolderTest, EnvironmentOverrideIsCreatedAndUsed) {
  const auto folder = std::filesystem::temp_directory_path() / "podem-data-folder-test" / "nested";
  // Removing the parent as well makes path() create two levels.
  std::filesystem::remove_all(folder.parent_path());
  setenv(DataFolder::kEnvironmentVariable, folder.c_str(), 1);
  EXPECT_EQ(DataFolder::path(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  unsetenv(DataFolder::kEnvironmentVariable);
  std::filesystem::remove_all(folder.parent_path());
}

TEST(DataFolderTest, UnusableOverrideGivesNoFolder) {
  setenv(DataFolder::kEnvironmentVariable, "/proc/podem-cannot-exist", 1);
  EXPECT_TRUE(DataFolder::path().empty());
  unsetenv(DataFolder::kEnvironmentVariable);
}

}  // namespace
}  // namespace podem
