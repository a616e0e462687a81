// The renderer with and without the shader passes: fog and disturbance reports, the passes over
// a GL canvas frame, and the 2D forms that stay with the CPU canvas or the nogl flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/cairo/bundled_fonts.h"
#include "engine/cairo/cairo_surface.h"
#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_pass_host.h"
#include "engine/gl/gl_surface.h"
#include "render/renderer.h"
#include "sky/space_visuals.h"

namespace podem {
namespace {

constexpr int kWidth = 310;
constexpr int kHeight = 460;

// The sky time in [from, to] where `presence` is highest.
double peakOf(double (*presence)(double), double from, double to) {
  // Steps through the range by 0.05 and moves on only for a strictly higher value, so the earliest
  // of equal peaks wins. The result can lie up to a step from the true peak, which is why the
  // tests check the presence there before they draw.
  double best = from;
  for (double t = from; t <= to; t += 0.05)
    if (presence(t) > presence(best)) best = t;
  return best;
}

// The run time is what the tests vary: they choose it from the sky functions, so that a fog bank
// or a saucer's signal is present or absent in the frame.
RunSnapshot playingAt(double runTime) {
  RunSnapshot s;
  s.state = RunState::Playing;
  s.lanes = lanesForOrbitCount(3);
  s.runTime = runTime;
  s.seed = "passes";
  s.player.angle = 1;
  s.player.radius = 108;
  s.player.lane = Lane::Outer;
  s.player.nextLane = Lane::Far;
  return s;
}

// The same run after its end. The age is what the collapse is drawn from, and 1.5 is used wherever
// a test needs it under way.
RunSnapshot gameOverAt(double age) {
  RunSnapshot s = playingAt(30);
  s.state = RunState::GameOver;
  s.gameOverAge = age;
  return s;
}

class RendererPassesTest : public testing::Test {
 protected:
  // The context comes first because the surface and the host make GL objects. Without one the skip
  // leaves SetUp early with frame and host still null, and the test body does not run.
  void SetUp() override {
    BundledFonts::ensureRegistered();
    std::string reason;
    context = EglHeadlessContext::create(16, 16, reason);
    if (!context) GTEST_SKIP() << "no headless OpenGL ES 3.0 context: " << reason;
    frame = std::make_unique<GlSurface>(kWidth, kHeight);
    host = std::make_unique<GlPassHost>(*frame);
  }

  // Draws two frames (the passes read a copy one frame old) and returns the renderer.
  std::unique_ptr<Renderer> drawGl(const RunSnapshot& snapshot, LaunchSettings flags = {}) {
    // A new renderer for each call, so no pass, frame copy or remembered failure carries over from
    // an earlier drawing. The host stays with the fixture, which outlives the renderer returned.
    auto renderer = std::make_unique<Renderer>(flags);
    renderer->setPassHost(host.get());
    for (int i = 0; i < 2; ++i) renderer->render(frame->canvas(), kWidth, kHeight, snapshot);
    return renderer;
  }

  // The order matters: members are destroyed from the last to the first, so the host goes before
  // the frame it refers to, and both go while the context still exists.
  std::unique_ptr<EglHeadlessContext> context;
  std::unique_ptr<GlSurface> frame;
  std::unique_ptr<GlPassHost> host;
};

TEST_F(RendererPassesTest, OutsideAFogBankTheFogIsNotApplied) {
  ASSERT_LT(fogPresence(10), 0.004);
  const auto renderer = drawGl(playingAt(10));
  EXPECT_NE(renderer->fogReport().find(R"("applied":false,"path":"none")"), std::string::npos)
      << renderer->fogReport();
}

TEST_F(RendererPassesTest, AtAFogBanksPeakTheFogIsApplied) {
  const double peak = peakOf(fogPresence, 20, 70);
  // Guards the premise: if the fog banks moved out of the range searched, the test would stop here
  // instead of blaming the pass.
  ASSERT_GT(fogPresence(peak), 0.9);
  const auto renderer = drawGl(playingAt(peak));
  EXPECT_NE(renderer->fogReport().find(R"("applied":true,"path":"gl")"), std::string::npos)
      << renderer->fogReport();
  LaunchSettings noFog;
  noFog.fog = false;
  // With the flag off the report is this plain text, not the applied and path fields of the other
  // cases.
  EXPECT_EQ(drawGl(playingAt(peak), noFog)->fogReport(), "flag is off");
}

TEST_F(RendererPassesTest, ASaucersSignalDisturbsThePictureAndItsHullIsExempt) {
  const double peak = peakOf(saucerSignal, 40, 80);
  // Saucers are looked for in a later stretch of sky time than the fog, and the signal has to be
  // near full strength for the reports below to mean anything.
  ASSERT_GT(saucerSignal(peak), 0.9);
  const auto renderer = drawGl(playingAt(peak));
  EXPECT_NE(renderer->crtReport().find(R"("craft":true)"), std::string::npos) << renderer->crtReport();
  EXPECT_NE(renderer->crtReport().find(R"("applied":true)"), std::string::npos) << renderer->crtReport();
  LaunchSettings noTelevision;
  noTelevision.crt = false;
  EXPECT_EQ(drawGl(playingAt(peak), noTelevision)->crtReport(), "flag is off");
}

TEST_F(RendererPassesTest, TheCollapseReplacesTheFrameWithBlackMargins) {
  drawGl(gameOverAt(1.5));
  const PixelBlock picture = frame->readPixels(0, 0, kWidth, kHeight);
  // Opaque black in all channels tells this collapse from the 2D one, which leaves some blue in
  // the same corner.
  EXPECT_EQ(picture.at(1, 1), (std::array<std::uint8_t, 4>{0, 0, 0, 255})) << "a corner of the margin";
  EXPECT_EQ(picture.at(kWidth / 2, 2), (std::array<std::uint8_t, 4>{0, 0, 0, 255})) << "the top margin";
}

TEST_F(RendererPassesTest, WithNoglThePassesAreNeverMadeAndThe2dFormsStay) {
  LaunchSettings flags;
  // The host is still set by drawGl, so it is the flag that makes the passes unavailable, not a
  // lack of GPU.
  flags.noGpuPasses = true;
  const double peak = peakOf(fogPresence, 20, 70);
  const auto renderer = drawGl(playingAt(peak), flags);
  EXPECT_FALSE(renderer->passes().available());
  EXPECT_NE(renderer->fogReport().find(R"("applied":false,"path":"none")"), std::string::npos);
  drawGl(gameOverAt(1.5), flags);
  // Blue is enough to tell the two forms apart: the GL collapse leaves 0 at this pixel.
  EXPECT_GT(frame->readPixels(1, 1, 1, 1).at(0, 0)[2], 0) << "the 2D collapse only dims";
}

// The GL pass host with failures put in on request: programs that the driver will not build, or
// uploads it refuses.
class FaultyHost final : public ShaderPassHost {
 public:
  // Holds only a reference, so the real host has to outlive this one.
  explicit FaultyHost(ShaderPassHost& real) : real_(real) {}
  // The two flags fail at different stages. Refused builds stop a pass from being made at all;
  // refused uploads let it be made and then fail when its input is prepared. Both are read on each
  // call.
  bool refuseBuilds = false;
  bool refuseUploads = false;

  std::unique_ptr<ShaderProgram> compile(std::string_view source, ShaderGeometry geometry,
                                         std::string& error) override {
    if (!refuseBuilds) return real_.compile(source, geometry, error);
    error = "the driver does not link it";
    return nullptr;
  }
  bool prepare(Surface& input, std::string& error) override {
    if (!refuseUploads) return real_.prepare(input, error);
    error = "the upload was refused";
    return false;
  }
  bool run(ShaderProgram& program, Surface& target, const ShaderDraw& draw, std::string& error) override {
    return real_.run(program, target, draw, error);
  }
  void finish() override { real_.finish(); }
  std::string rendererName() override { return real_.rendererName(); }

 private:
  ShaderPassHost& real_;
};

// Counts occurrences of the part, not lines: a part found twice in one line counts twice. Given a
// line break it yields the number of lines told.
int linesWith(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(RendererPassesTest, AFailedUploadLeavesThe2dPictureAndIsToldOnce) {
  const RunSnapshot foggy = playingAt(peakOf(fogPresence, 20, 70));
  LaunchSettings nogl;
  nogl.noGpuPasses = true;
  drawGl(foggy, nogl);
  // Read now, because the faulty renderer below draws over the same frame.
  const PixelBlock flat = frame->readPixels(0, 0, kWidth, kHeight);

  FaultyHost faulty(*host);
  faulty.refuseUploads = true;
  // Made by hand, since drawGl would connect the real host and draw only two frames.
  Renderer renderer{LaunchSettings{}};
  renderer.setPassHost(&faulty);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 4; ++i) renderer.render(frame->canvas(), kWidth, kHeight, foggy);
  const std::string told = testing::internal::GetCapturedStderr();
  // The total is checked as well as the fog line, so four failing frames may not add any other
  // message.
  EXPECT_EQ(linesWith(told, "\n"), 1) << told;
  EXPECT_EQ(linesWith(told, "fog pass failed: the upload was refused"), 1) << told;
  EXPECT_NE(renderer.fogReport().find(R"("applied":false,"path":"none")"), std::string::npos);
  const PixelBlock picture = frame->readPixels(0, 0, kWidth, kHeight);
  // Byte for byte equal, so a pass that fails must not leave part of its work on the frame.
  EXPECT_EQ(picture.rgba, flat.rgba) << "the frame is the 2D picture, as with nogl";
}

TEST_F(RendererPassesTest, PassesThatDoNotBuildAreToldOnceAndThe2dFormsStay) {
  FaultyHost faulty(*host);
  faulty.refuseBuilds = true;
  Renderer renderer{LaunchSettings{}};
  renderer.setPassHost(&faulty);
  testing::internal::CaptureStderr();
  // Fog and collapse take turns, so each is asked for in three separate frames and would be told
  // three times if its failure were not remembered.
  for (int i = 0; i < 3; ++i) {
    renderer.render(frame->canvas(), kWidth, kHeight, playingAt(peakOf(fogPresence, 20, 70)));
    renderer.render(frame->canvas(), kWidth, kHeight, gameOverAt(1.5));
  }
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesWith(told, "fog pass cannot be made: the driver does not link it"), 1) << told;
  EXPECT_EQ(linesWith(told, "collapse pass cannot be made"), 1) << told;
  // Further passes may be asked for and fail too. This allows any number of them, as long as every
  // line told is of this kind.
  EXPECT_EQ(linesWith(told, "\n"), linesWith(told, "cannot be made")) << told;
  EXPECT_NE(renderer.fogReport().find(R"("applied":false,"path":"none")"), std::string::npos);
  EXPECT_GT(frame->readPixels(1, 1, 1, 1).at(0, 0)[2], 0) << "the 2D collapse only dims";
}

// Needs no GL context, so it runs where the fixture's tests are skipped. No host is set, which
// alone makes the passes unavailable.
TEST(RendererCairoTest, TheCpuCanvasKeepsThe2dForms) {
  BundledFonts::ensureRegistered();
  CairoSurface surface(kWidth, kHeight);
  Renderer renderer{LaunchSettings{}};
  const double peak = peakOf(fogPresence, 20, 70);
  for (int i = 0; i < 2; ++i) renderer.render(surface.canvas(), kWidth, kHeight, playingAt(peak));
  EXPECT_FALSE(renderer.passes().available());
  EXPECT_NE(renderer.fogReport().find(R"("applied":false,"path":"none")"), std::string::npos);
  renderer.render(surface.canvas(), kWidth, kHeight, gameOverAt(1.5));
  EXPECT_GT(surface.readPixels(1, 1, 1, 1).at(0, 0)[2], 0) << "the 2D collapse only dims";
}

}  // namespace
}  // namespace podem
