// Conformance of whole frames: every scene is drawn by the cairo canvas (the reference) and by
// the GL canvas, with the same renderer and no shader passes (cairo has none), and the pictures
// compared pixel by pixel. Scenes: the showcase, real arena frames of a played run (pickups, a
// saucer, a death, the collapse), the title menu, the guide, hall and signing cards and the pause
// and game-over overlays. A failing scene leaves expected (cairo), actual (GL) and difference
// pictures under the build folder and names them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/cairo/bundled_fonts.h"
#include "engine/cairo/cairo_surface.h"
#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_surface.h"
#include "patterns/pattern_library.h"
#include "render/screen_renderer.h"
#include "render/showcase/showcase_scene.h"
#include "sim/scripted_run.h"
#include "store/launch_parameters.h"
#include "tests/engine/gl/pixel_comparison.h"

namespace podem {
namespace {

constexpr int kWidth = 620;
constexpr int kHeight = 920;

// Whole frames hold 570,000 pixels and thousands of anti-aliased edges, glyphs and wide blurred
// glows. Where both canvases draw a frame right they agree within 24 levels on all but a few
// hundred pixels, and the two blurs' small differences spread over the glows keep the mean
// difference under one level. A frame may differ beyond 24 levels in at most 0.1 % of its pixels
// (570) and by one level on average: a lost layer, a wrong blend, a misplaced text or a missing
// glow moves thousands of pixels or the mean by whole levels.
constexpr PixelTolerance kTolerance{24, kWidth* kHeight / 1000, 1.0};

using Scene = std::function<void(Canvas&)>;

struct SceneCase {
  std::string name;
  Scene scene;
};

std::ostream& operator<<(std::ostream& out, const SceneCase& c) {
  return out << c.name;
}

// A run played to `steps` with the given launch keys, as podem-render plays it.
RunSnapshot playedTo(long long steps, const LaunchPairs& launch = {}, bool autopilot = false) {
  ScriptedRunOptions options;
  options.launch = readLaunchSettings(launch, 0, patternIds());
  options.autopilot = autopilot;
  options.viewport = Viewport{kWidth, kHeight, 1};
  ScriptedRun run(std::move(options));
  while (run.steps() < steps) run.step();
  return run.session().snapshot();
}

RunSnapshot menuAt(double t) {
  RunSnapshot s = playedTo(1);
  s.state = RunState::Ready;
  s.menuTime = t;
  return s;
}

Scene screen(RunSnapshot snapshot, ScreenState state = {}) {
  return [snapshot = std::move(snapshot), state = std::move(state)](Canvas& c) {
    ScreenRenderer renderer{LaunchSettings{}};
    renderer.render(c, kWidth, kHeight, snapshot, state);
  };
}

ScreenState withHall() {
  ScreenState state;
  HallView hall;
  for (int i = 0; i < 5; ++i)
    hall.entries.push_back({900.0 - 70 * i, i == 1 ? "" : "ACE", 61.0 + i, 1000.0 + i});
  hall.age = 4;
  hall.shelves = HallShelfPosition{4, 6};
  state.hall = hall;
  return state;
}

ScreenState withSigning() {
  ScreenState state;
  state.sign = SignView{2, "AB", "XYZ", true};
  state.overlayTime = 1.3;
  return state;
}

ScreenState withGuide() {
  ScreenState state;
  state.guide = GuideView{"pickups", std::nullopt};
  return state;
}

RunSnapshot pausedAt(long long steps) {
  RunSnapshot s = playedTo(steps);
  s.state = RunState::Paused;
  s.pausedTime = 1.2;
  return s;
}

std::vector<SceneCase> allScenes() {
  std::vector<SceneCase> cases;
  for (double t : {0.0, 1.7, 4.2})
    cases.push_back({"showcase-" + std::to_string(static_cast<int>(t * 10)),
                     [t](Canvas& c) { drawShowcaseScene(c, kWidth, kHeight, t); }});
  cases.push_back({"arena-early", screen(playedTo(30))});
  cases.push_back({"arena-autopilot", screen(playedTo(2342, {}, true))});
  cases.push_back({"arena-pickup-bonus", screen(playedTo(114, {{"force", "bonus"}}))});
  cases.push_back({"arena-pickup-shield", screen(playedTo(102, {{"force", "shield"}}))});
  cases.push_back({"arena-pickup-fire", screen(playedTo(146, {{"hold", "fire"}}))});
  cases.push_back({"arena-slowmo", screen(playedTo(90, {{"hold", "slowmo"}}))});
  cases.push_back({"arena-saucer", screen(playedTo(60, {{"skyAt", "53"}}))});
  cases.push_back({"arena-death", screen(playedTo(448))});
  cases.push_back({"arena-game-over", screen(playedTo(534))});
  cases.push_back({"arena-paused", screen(pausedAt(400))});
  cases.push_back({"menu", screen(menuAt(3.5))});
  cases.push_back({"guide", screen(menuAt(2), withGuide())});
  cases.push_back({"hall", screen(menuAt(2), withHall())});
  cases.push_back({"signing", screen(menuAt(2), withSigning())});
  return cases;
}

class SceneConformanceTest : public testing::TestWithParam<SceneCase> {
 protected:
  static void SetUpTestSuite() {
    BundledFonts::ensureRegistered();
    context_ = EglHeadlessContext::create(16, 16, reason_);
  }
  static void TearDownTestSuite() { context_.reset(); }
  void SetUp() override {
    if (!context_) GTEST_SKIP() << "no headless OpenGL ES 3.0 context: " << reason_;
  }

  static std::unique_ptr<EglHeadlessContext> context_;
  static std::string reason_;
};

std::unique_ptr<EglHeadlessContext> SceneConformanceTest::context_;
std::string SceneConformanceTest::reason_;

TEST_P(SceneConformanceTest, GlCanvasDrawsTheSceneAsCairoDoes) {
  CairoSurface reference(kWidth, kHeight);
  GetParam().scene(reference.canvas());
  GlSurface gl(kWidth, kHeight);
  GetParam().scene(gl.canvas());
  const PixelBlock expected = reference.readPixels(0, 0, kWidth, kHeight);
  const PixelBlock actual = gl.readPixels(0, 0, kWidth, kHeight);
  const PixelComparison result = comparePixels(expected, actual, kTolerance);
  if (!result.matches) {
    const std::string pictures = writeComparisonImages(std::string(PODEM_BINARY_DIR) + "/scene-conformance",
                                                       GetParam().name, expected, actual);
    FAIL() << GetParam().name << ": " << result.describe() << "\n" << pictures;
  }
  RecordProperty("differingPixels", result.differingPixels);
}

std::string sceneName(const testing::TestParamInfo<SceneCase>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Frames, SceneConformanceTest, testing::ValuesIn(allScenes()), sceneName);

}  // namespace
}  // namespace podem
