#include "app/frame_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/gl/egl_headless_context.h"

namespace podem {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr const char* kColours[] = {"#2040c0", "#c08020", "#30a050"};
constexpr std::uint32_t kWords[] = {0xFF2040C0u, 0xFFC08020u, 0xFF30A050u};

// A headless OpenGL ES 3.0 context whose framebuffer stands for the window's drawable.
class FrameBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    context = EglHeadlessContext::create(kWidth, kHeight, reason);
    ASSERT_NE(context, nullptr) << reason;
  }

  std::unique_ptr<FrameBackend> glBackend(GlFaults faults = {}, bool glCanvas = true) {
    auto backend = std::make_unique<FrameBackend>(errors, faults);
    backend->presentWithGl(std::make_unique<GlPresenter>(nullptr), glCanvas);
    return backend;
  }

  // One displayed frame as the engine and the host run it: size, draw, present. The colour
  // shown in the middle of the window.
  static std::uint32_t frame(FrameBackend& backend, const std::function<void(Canvas&)>& paint) {
    backend.resize(kWidth, kHeight);
    backend.beginRender();
    backend.render([&] { paint(backend.canvas()); });
    backend.present(PresentTarget{kWidth, kHeight, 0, 0, kWidth, kHeight});
    const CapturedFrame shot = backend.capture();
    return shot.pixels.at(static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2);
  }
  static std::uint32_t fill(FrameBackend& backend, int colour) {
    return frame(backend, [colour](Canvas& c) {
      c.setFillStyle(kColours[colour]);
      c.fillRect(0, 0, kWidth, kHeight);
    });
  }
  long lines() const {
    const std::string text = errors.str();
    return std::count(text.begin(), text.end(), '\n');
  }

  std::unique_ptr<EglHeadlessContext> context;
  std::ostringstream errors;
};

TEST_F(FrameBackendTest, DrawsWithTheGlCanvasAndPresentsItsTexture) {
  auto backend = glBackend();
  ASSERT_TRUE(backend->drawsWithGl());
  EXPECT_EQ(backend->name().rfind("gl ", 0), 0u) << backend->name();
  EXPECT_GT(backend->name().size(), 3u);
  for (int i : {0, 1, 2}) EXPECT_EQ(fill(*backend, i), kWords[i]);
  EXPECT_TRUE(backend->drawsWithGl());
  EXPECT_EQ(errors.str(), "");
}

TEST_F(FrameBackendTest, WithoutTheGlCanvasCairoFramesAreUploaded) {
  auto backend = glBackend({}, false);
  EXPECT_FALSE(backend->drawsWithGl());
  EXPECT_EQ(backend->name(), "cairo");
  EXPECT_EQ(fill(*backend, 1), kWords[1]);
  EXPECT_EQ(errors.str(), "");
}

// Each fault, asked for on the second frame (the texture limit from the first sizing): that very
// frame is shown, drawn with cairo; one line says why; later frames stay on cairo without more.
TEST_F(FrameBackendTest, AFailingGlCanvasIsGivenUpForCairoWithinTheFrame) {
  struct Case {
    const char* faults;
    const char* said;
    int firstCairoFrame;
  };
  for (const Case& c : {Case{"compile@2", "does not compile", 1}, Case{"link@2", "does not link", 1},
                        Case{"upload@2", "GL error 0x0501", 1},
                        Case{"limit=32", "40x30 surface is larger than the GL texture limit of 32", 0}}) {
    errors.str("");
    auto backend = glBackend(GlFaults::parse(c.faults));
    int fallbacks = 0;
    backend->onCanvasChanged([&] { ++fallbacks; });
    for (int i : {0, 1, 2}) {
      EXPECT_EQ(fill(*backend, i), kWords[i]) << c.faults << " frame " << i;
      EXPECT_EQ(backend->drawsWithGl(), i < c.firstCairoFrame) << c.faults << " frame " << i;
    }
    EXPECT_EQ(backend->name(), "cairo");
    EXPECT_EQ(fallbacks, 1) << c.faults;
    EXPECT_EQ(lines(), 1) << errors.str();
    EXPECT_NE(errors.str().find("podem: the GL canvas failed ("), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find(c.said), std::string::npos) << errors.str();
  }
}

TEST_F(FrameBackendTest, PicturesAreCopiedToTheGpuOnceAndHandedBackAfterAFallback) {
  auto backend = glBackend(GlFaults::parse("upload@2"));
  CairoSurface picture(4, 4);
  picture.canvas().setFillStyle(kColours[2]);
  picture.canvas().fillRect(0, 0, 4, 4);
  Surface* copy = backend->pictureFor(&picture);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &picture);
  EXPECT_EQ(backend->pictureFor(&picture), copy);
  Surface* shown = nullptr;
  backend->onCanvasChanged([&] { shown = backend->pictureFor(&picture); });
  const auto drawPicture = [&](Canvas& c) {
    c.drawSurface(*backend->pictureFor(&picture), 0, 0, kWidth, kHeight);
  };
  EXPECT_EQ(frame(*backend, drawPicture), kWords[2]);
  EXPECT_EQ(frame(*backend, drawPicture), kWords[2]);
  EXPECT_EQ(shown, &picture);
  EXPECT_EQ(backend->pictureFor(nullptr), nullptr);
}

// A game that starts on cairo (presented without the GL canvas) and is switched over between frames.
class FrameBackendSwitchTest : public FrameBackendTest {
 protected:
  void SetUp() override {
    FrameBackendTest::SetUp();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawable);
  }
  // A presenter takes the framebuffer bound when it is made for the window's.
  std::unique_ptr<GlPresenter> presenter() const {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawable));
    return std::make_unique<GlPresenter>(nullptr);
  }
  std::unique_ptr<FrameBackend> cairoBackend(GlFaults faults = {}) {
    auto backend = std::make_unique<FrameBackend>(errors, faults);
    backend->presentWithoutGl(presenter());
    backend->onCanvasChanged([this] { ++changes; });
    return backend;
  }
  void switchOver(FrameBackend& backend) const {
    auto shower = presenter();
    backend.switchToGl(std::move(shower), std::make_unique<GlSurface>(kWidth, kHeight));
  }

  GLint drawable = 0;
  int changes = 0;
};

TEST_F(FrameBackendSwitchTest, FramesBeforeTheSwitchAreCairosAndAfterItTheGlCanvass) {
  auto backend = cairoBackend();
  EXPECT_EQ(fill(*backend, 0), kWords[0]);
  EXPECT_EQ(backend->name(), "cairo");
  EXPECT_EQ(changes, 0);
  switchOver(*backend);
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(backend->drawsWithGl());
  EXPECT_EQ(backend->name().rfind("gl ", 0), 0u) << backend->name();
  for (int i : {1, 2}) EXPECT_EQ(fill(*backend, i), kWords[i]);
  EXPECT_TRUE(backend->drawsWithGl());
  EXPECT_EQ(errors.str(), "");
}

// Faults count the frames drawn with the GL canvas, not those drawn with cairo before the switch;
// a texture limit the surface exceeds gives the switch up at once. Either way the frame shown is
// right and one line says why.
TEST_F(FrameBackendSwitchTest, FaultsAfterTheSwitchFallBackToCairo) {
  struct Case {
    const char* faults;
    const char* said;
    int glFrames;
    int changes;
  };
  for (const Case& c : {Case{"compile@2", "does not compile", 1, 2},
                        Case{"limit=32", "40x30 surface is larger than the GL texture limit of 32", 0, 1}}) {
    errors.str("");
    changes = 0;
    auto backend = cairoBackend(GlFaults::parse(c.faults));
    for (int i : {0, 1, 2}) EXPECT_EQ(fill(*backend, i), kWords[i]) << c.faults;
    switchOver(*backend);
    for (int i : {0, 1, 2}) {
      EXPECT_EQ(fill(*backend, i), kWords[i]) << c.faults << " frame " << i;
      EXPECT_EQ(backend->drawsWithGl(), i < c.glFrames) << c.faults << " frame " << i;
    }
    EXPECT_EQ(changes, c.changes) << c.faults;
    EXPECT_EQ(lines(), 1) << errors.str();
    EXPECT_NE(errors.str().find(c.said), std::string::npos) << errors.str();
  }
}

}  // namespace
}  // namespace podem
