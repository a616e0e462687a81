// A pass surface follows the size asked for, and a size the GPU cannot hold is refused with a
// reason instead of failing the frame.
#include "render/passes/pass_surface.h"

#include "render/passes/collapse_pass.h"
#include "tests/render/passes/gl_pass_fixture.h"

namespace podem {
namespace {

using PassSurfaceTest = GlPassFixture;

TEST_F(PassSurfaceTest, FollowsTheSizeAskedFor) {
  PassSurface target;
  Surface* made = target.ensure(frame->canvas(), 30, 20, error);
  ASSERT_NE(made, nullptr) << error;
  EXPECT_EQ(target.ensure(frame->canvas(), 30, 20, error), made) << "kept while the size stays";
  made = target.ensure(frame->canvas(), 64, 0, error);
  ASSERT_NE(made, nullptr) << error;
  EXPECT_EQ(made->width(), 64);
  EXPECT_EQ(made->height(), 1);
}

TEST_F(PassSurfaceTest, ASizeBeyondTheTextureLimitIsRefusedWithAReason) {
  PassSurface target;
  EXPECT_EQ(target.ensure(frame->canvas(), 1 << 20, 8, error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_NE(target.ensure(frame->canvas(), 16, 8, error), nullptr) << error;
}

TEST_F(PassSurfaceTest, APassAskedForTooLargeAPictureDrawsNothingAndSaysWhy) {
  auto pass = CollapsePass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  CollapseInputs in{1 << 20, kHeight, 100, 120, 0.05, 0, 0, 0, 0};
  EXPECT_FALSE(pass->render(*frame, in, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace podem
