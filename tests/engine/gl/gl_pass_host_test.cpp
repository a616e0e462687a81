// GlPassHost runs fragment programs over GL canvas surfaces: pictures come out right way up,
// inputs are read after their queued drawing lands, coloured triangles add up, and every misuse
// (a program that does not build, a surface of another backend, reading the target) is refused
// with a reason instead of drawing.
#include "engine/gl/gl_pass_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/cairo/cairo_surface.h"
#include "engine/canvas.h"
#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_surface.h"

namespace podem {
namespace {

constexpr const char* kCopyInput = R"(#version 300 es
precision mediump float;
uniform sampler2D uInput;
uniform vec2 uTargetSize;
uniform float uGain;
out vec4 fragColour;
void main() { fragColour = texture(uInput, gl_FragCoord.xy / uTargetSize) * uGain; }
)";

constexpr const char* kVertexColour = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vec4(vColour.rgb * vColour.a, vColour.a); }
)";

class GlPassHostTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    context = EglHeadlessContext::create(16, 16, reason);
    if (!context) GTEST_SKIP() << "no headless OpenGL ES 3.0 context: " << reason;
    frame = std::make_unique<GlSurface>(40, 30);
    host = std::make_unique<GlPassHost>(*frame);
  }

  std::unique_ptr<ShaderProgram> build(const char* source, ShaderGeometry geometry) {
    std::string error;
    auto program = host->compile(source, geometry, error);
    EXPECT_TRUE(program) << error;
    return program;
  }

  std::unique_ptr<EglHeadlessContext> context;
  std::unique_ptr<GlSurface> frame;
  std::unique_ptr<GlPassHost> host;
};

TEST_F(GlPassHostTest, AProgramReadsItsInputRightWayUpAndTakesUniforms) {
  Canvas& c = frame->canvas();
  c.setFillStyle("#ff0000");
  c.fillRect(0, 0, 40, 10);  // the top rows, still queued when the pass runs
  c.setFillStyle("#0000ff");
  c.fillRect(0, 10, 40, 20);
  auto program = build(kCopyInput, ShaderGeometry::FullSurface);
  auto target = frame->canvas().createSurface(40, 30);
  ShaderDraw draw;
  draw.inputs = {{"uInput", frame.get()}};
  draw.uniforms = {ShaderUniform::of("uGain", {0.5})};
  std::string error;
  ASSERT_TRUE(host->run(*program, *target, draw, error)) << error;
  const PixelBlock top = target->readPixels(20, 2, 1, 1);
  const PixelBlock bottom = target->readPixels(20, 25, 1, 1);
  EXPECT_EQ(top.at(0, 0)[3], 128);
  EXPECT_EQ(top.at(0, 0)[0], 255);  // unpremultiplied red at half alpha
  EXPECT_EQ(top.at(0, 0)[2], 0);
  EXPECT_EQ(bottom.at(0, 0)[2], 255);
  EXPECT_EQ(bottom.at(0, 0)[0], 0);
}

TEST_F(GlPassHostTest, ColouredTrianglesAddUpWhereTheyOverlap) {
  auto program = build(kVertexColour, ShaderGeometry::ColouredTriangles);
  auto target = frame->canvas().createSurface(40, 30);
  ShaderDraw draw;
  draw.blend = ShaderBlend::Add;
  // Two triangles over the left half, the second one again over the top-left corner.
  for (const auto& v :
       {std::array<float, 2>{0, 0}, {20, 0}, {0, 30}, {20, 0}, {20, 30}, {0, 30}, {0, 0}, {10, 0}, {0, 10}})
    for (float value : {v[0], v[1], 0.0f, 1.0f, 0.0f, 0.25f}) draw.triangles.push_back(value);
  std::string error;
  ASSERT_TRUE(host->run(*program, *target, draw, error)) << error;
  EXPECT_EQ(target->readPixels(2, 2, 1, 1).at(0, 0)[3], 128);
  EXPECT_EQ(target->readPixels(15, 20, 1, 1).at(0, 0)[3], 64);
  EXPECT_EQ(target->readPixels(35, 20, 1, 1).at(0, 0)[3], 0);
}

TEST_F(GlPassHostTest, ItsTargetCanBeDrawnBackThroughTheCanvas) {
  auto program = build(kCopyInput, ShaderGeometry::FullSurface);
  auto source = frame->canvas().createSurface(40, 30);
  source->canvas().setFillStyle("#00ff00");
  source->canvas().fillRect(0, 0, 40, 30);
  auto target = frame->canvas().createSurface(40, 30);
  ShaderDraw draw;
  draw.inputs = {{"uInput", source.get()}};
  draw.uniforms = {ShaderUniform::of("uGain", {1})};
  std::string error;
  ASSERT_TRUE(host->run(*program, *target, draw, error)) << error;
  frame->canvas().drawSurface(*target, 0, 0);
  EXPECT_EQ(frame->readPixels(5, 5, 1, 1).at(0, 0)[1], 255);
}

// Triangles drawn on a cleared target tell it where its pixels may be coloured, so drawing it back
// covers only that part; the picture is the same as drawing it whole. Drawing on the target
// through its canvas makes all of it count again.
TEST_F(GlPassHostTest, TrianglesDrawnBackCoverOnlyWhereTheyLie) {
  auto program = build(kVertexColour, ShaderGeometry::ColouredTriangles);
  auto target = frame->canvas().createSurface(40, 30);
  ShaderDraw draw;
  draw.blend = ShaderBlend::Add;
  for (const auto& v : {std::array<float, 2>{10.5f, 5.25f}, {25.0f, 9}, {14, 19.5f}})
    for (float value : {v[0], v[1], 1.0f, 0.6f, 0.2f, 0.8f}) draw.triangles.push_back(value);
  std::string error;
  ASSERT_TRUE(host->run(*program, *target, draw, error)) << error;
  auto& drawn = dynamic_cast<GlSurface&>(*target);
  const PixelBox content = drawn.content();
  EXPECT_TRUE(content.x0 <= 10 && content.y0 <= 5 && content.x1 >= 25 && content.y1 >= 20 &&
              content.x1 - content.x0 <= 18 && content.y1 - content.y0 <= 18);
  const auto drawBack = [&](bool whole) {
    auto back = frame->canvas().createSurface(40, 30);
    back->canvas().setFillStyle("#203040");
    back->canvas().fillRect(0, 0, 40, 30);
    if (whole) drawn.forgetContent();
    back->canvas().rotate(0.1);
    back->canvas().drawSurface(drawn, 3.5, 2.25, 30, 24);
    return back->readPixels(0, 0, 40, 30);
  };
  const PixelBlock trimmed = drawBack(false);
  EXPECT_EQ(trimmed.rgba, drawBack(true).rgba);
  ASSERT_TRUE(host->run(*program, *target, draw, error)) << error;
  target->canvas().fillRect(0, 0, 1, 1);
  EXPECT_EQ(drawn.content().x1 - drawn.content().x0, 40);
}

TEST_F(GlPassHostTest, MisuseIsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(
      host->compile("#version 300 es\nvoid main() { nonsense; }\n", ShaderGeometry::FullSurface, error));
  EXPECT_NE(error.find("does not compile"), std::string::npos) << error;

  auto program = build(kCopyInput, ShaderGeometry::FullSurface);
  CairoSurface foreign(40, 30);
  error.clear();
  EXPECT_FALSE(host->prepare(foreign, error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(host->run(*program, foreign, {}, error));
  EXPECT_FALSE(error.empty());

  auto target = frame->canvas().createSurface(40, 30);
  ShaderDraw readsItself;
  readsItself.inputs = {{"uInput", target.get()}};
  error.clear();
  EXPECT_FALSE(host->run(*program, *target, readsItself, error));
  EXPECT_FALSE(error.empty());

  GlSurface stranger(40, 30);  // resources of its own: another canvas family
  ShaderDraw readsStranger;
  readsStranger.inputs = {{"uInput", &stranger}};
  error.clear();
  EXPECT_FALSE(host->run(*program, *target, readsStranger, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(GlPassHostTest, NamesTheRenderer) {
  EXPECT_FALSE(host->rendererName().empty());
}

}  // namespace
}  // namespace podem
