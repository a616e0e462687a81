// ShaderPasses makes each pass once, on first need, only with a GPU facility and without nogl,
// and tells of a failure once.
#include "render/passes/shader_passes.h"

#include <gtest/gtest.h>

#include "engine/cairo/cairo_surface.h"

namespace podem {
namespace {

// Empty, because the tests only need a program to exist: the fake facility's run ignores the one
// it is given.
class Program : public ShaderProgram {};

// A facility that records what it is asked and builds only when told to.
class FakeHost : public ShaderPassHost {
 public:
  // Read on every compile call, so it has to be set before a pass is first asked for; a pass
  // already made is kept whatever the flag says later.
  bool builds = true;
  int compiles = 0;
  std::unique_ptr<ShaderProgram> compile(std::string_view, ShaderGeometry, std::string& error) override {
    ++compiles;
    if (builds) return std::make_unique<Program>();
    error = "no compiler";
    return nullptr;
  }
  bool prepare(Surface&, std::string&) override { return true; }
  bool run(ShaderProgram&, Surface&, const ShaderDraw&, std::string&) override { return true; }
  void finish() override {}
  std::string rendererName() override { return "fake GPU"; }
};

// The host is declared here but not connected; each test hands it to its own ShaderPasses with
// setHost.
class ShaderPassesTest : public testing::Test {
 protected:
  FrameTimer timer{false, [] { return 0.0; }};
  FakeHost host;
  CairoSurface frame{20, 20};
};

TEST_F(ShaderPassesTest, WithoutAFacilityOrWithNoglNothingIsMade) {
  ShaderPasses none(false, timer);
  EXPECT_FALSE(none.available());
  EXPECT_EQ(none.fog(frame), nullptr);
  // The first argument is the nogl flag. A working host is set here, so the flag alone has to keep
  // the passes away.
  ShaderPasses off(true, timer);
  off.setHost(&host);
  EXPECT_EQ(off.fog(frame), nullptr);
  EXPECT_EQ(off.collapse(frame), nullptr);
  EXPECT_EQ(off.rings(frame), nullptr);
  // Zero compiles shows that the flag is obeyed before the host is asked, not after a program was
  // built.
  EXPECT_EQ(host.compiles, 0);
}

TEST_F(ShaderPassesTest, EachPassIsMadeOnceAndKept) {
  ShaderPasses passes(false, timer);
  passes.setHost(&host);
  FogPass* fog = passes.fog(frame);
  ASSERT_NE(fog, nullptr);
  // Read after the first call instead of being fixed at a number, so the fog pass may compile as
  // many programs as it likes; only a further compile on the second call fails.
  const int compiles = host.compiles;
  EXPECT_EQ(passes.fog(frame), fog);
  EXPECT_EQ(host.compiles, compiles);
  EXPECT_NE(passes.disturbance(frame), nullptr);
  EXPECT_NE(passes.skyLight(frame), nullptr);
  EXPECT_NE(passes.collapse(frame), nullptr);
  EXPECT_NE(passes.rings(frame), nullptr);
}

TEST_F(ShaderPassesTest, APassThatCannotBeMadeIsToldOnceAndNotTriedAgain) {
  host.builds = false;
  ShaderPasses passes(false, timer);
  passes.setHost(&host);
  testing::internal::CaptureStderr();
  for (int frameCount = 0; frameCount < 3; ++frameCount) EXPECT_EQ(passes.collapse(frame), nullptr);
  passes.reportFailure("fog", "upload refused");
  passes.reportFailure("fog", "upload refused");
  const std::string told = testing::internal::GetCapturedStderr();
  // Three asks lead to one compile, so the failure itself is remembered.
  EXPECT_EQ(host.compiles, 1);
  // Three failed asks and two equal reports make two lines: one for collapse, one for fog.
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 2) << told;
  EXPECT_NE(told.find("collapse pass cannot be made: no compiler"), std::string::npos) << told;
  EXPECT_NE(told.find("fog pass failed: upload refused"), std::string::npos) << told;
}

TEST_F(ShaderPassesTest, TheFirstPassGivesTheTimerTheGpusName) {
  // Built with true, unlike the fixture's timer, and its lines are read only after a pass was
  // made.
  FrameTimer running(true, [] { return 0.0; });
  ShaderPasses passes(false, running);
  passes.setHost(&host);
  ASSERT_NE(passes.rings(frame), nullptr);
  bool named = false;
  for (const std::string& line : running.lines()) named = named || line.find("fake GPU") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace podem
