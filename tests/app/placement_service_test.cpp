/*
 * Checks that a window's size survives from one launch to the next through a record in a data
 * folder. A launch is played by one PlacementService: restore feeds the creation of the window,
 * and save writes its placement back. A second service on the same folder then stands for the next
 * launch.
 */
#include "app/placement_service.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/sdl/sdl_window.h"

namespace podem {
namespace {

namespace fs = std::filesystem;

// A real window on SDL's dummy video driver and a temporary data folder.
class PlacementServiceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL picks its video driver during initialisation, so the variable has to be set first.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  void SetUp() override {
    // Naming the folder after the running test keeps the tests from seeing each other's records.
    folder = fs::temp_directory_path() /
             ("podem-placement-service-" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An interrupted earlier run may have left a record behind, which would spoil the first-launch
    // checks.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::unique_ptr<SdlWindow> openWindow(const PlacementService& service) {
    std::string reason;
    auto window = SdlWindow::create(WindowSpec{}, service.restore(), false, reason);
    EXPECT_NE(window, nullptr) << reason;
    return window;
  }

  fs::path folder;
};

TEST_F(PlacementServiceTest, FirstLaunchThenRelaunchRestoresTheSize) {
  PlacementService first(folder);
  EXPECT_FALSE(first.restore());
  auto window = openWindow(first);
  SDL_SetWindowSize(window->handle(), 700, 800);
  first.save(*window);
  window.reset();

  PlacementService second(folder);
  const auto remembered = second.restore();
  ASSERT_TRUE(remembered);
  EXPECT_EQ(remembered->width, 700u);
  EXPECT_EQ(remembered->height, 800u);
  EXPECT_EQ(openWindow(second)->clientWidth(), 700);
}

TEST_F(PlacementServiceTest, DamagedRecordIsIgnoredAndReplacedOnTheFirstSave) {
  // The JSON is cut off in the middle of an array, so it cannot be parsed.
  std::ofstream(folder / ".window-state.json") << "{\"main\": [";
  PlacementService service(folder);
  EXPECT_FALSE(service.restore());
  auto window = openWindow(service);
  EXPECT_EQ(window->clientWidth(), 620);
  service.save(*window);
  // A fresh service has to read the record from disk, which proves the damaged file was replaced.
  EXPECT_TRUE(PlacementService(folder).restore());
}

TEST_F(PlacementServiceTest, WithoutADataFolderNothingIsRememberedOrWritten) {
  PlacementService service({});
  EXPECT_FALSE(service.restore());
  auto window = openWindow(service);
  service.save(*window);
  EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace podem
