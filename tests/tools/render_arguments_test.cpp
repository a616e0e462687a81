/*
 * Checks how podem-render's options are parsed. A result holds either the arguments or, on
 * refusal, none and a reason in error. Options that describe the run, such as --steps and --taps,
 * end up in the nested run member, while those for the picture sit beside it.
 */
#include "tools/podem-render/render_arguments.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(RenderArgumentsTest, PictureOptionsBesideTheRunOptions) {
  RenderArgumentsResult parsed = parseRenderArguments(
      {"--seed=abc", "--steps=90", "--taps=10,20", "--size=1458x1080", "--out=a.png", "--launch=warp=3"});
  ASSERT_TRUE(parsed.arguments) << parsed.error;
  EXPECT_EQ(parsed.arguments->width, 1458);
  EXPECT_EQ(parsed.arguments->height, 1080);
  EXPECT_EQ(parsed.arguments->out, "a.png");
  EXPECT_EQ(parsed.arguments->run.steps, 90);
  EXPECT_EQ(parsed.arguments->run.taps, (std::vector<int>{10, 20}));
  // Zero is the value when --every is absent; giving --every=0 is refused below.
  EXPECT_EQ(parsed.arguments->every, 0);
}

TEST(RenderArgumentsTest, DefaultsAndStrips) {
  RenderArgumentsResult plain = parseRenderArguments({});
  ASSERT_TRUE(plain.arguments);
  EXPECT_EQ(plain.arguments->width, 620);
  EXPECT_EQ(plain.arguments->height, 920);
  EXPECT_EQ(plain.arguments->backend, "cairo");
  EXPECT_EQ(plain.arguments->screen, "arena");
  EXPECT_EQ(parseRenderArguments({"--backend=both"}).arguments->backend, "both");
  RenderArgumentsResult chosen = parseRenderArguments({"--backend=gl", "--screen=menu"});
  ASSERT_TRUE(chosen.arguments) << chosen.error;
  EXPECT_EQ(chosen.arguments->backend, "gl");
  EXPECT_EQ(chosen.arguments->screen, "menu");
  // A strip needs both options: --every=3 without a directory is among the refused cases.
  RenderArgumentsResult strip = parseRenderArguments({"--every=5", "--out-dir=frames"});
  ASSERT_TRUE(strip.arguments);
  EXPECT_EQ(strip.arguments->every, 5);
  EXPECT_EQ(strip.arguments->outDir, "frames");
}

TEST(RenderArgumentsTest, BadArgumentsAreRefusedWithAReason) {
  // Among the sizes, 620 lacks a height, 0x10 is read as a width of zero and not as a hex number,
  // and 9000 is too wide.
  const std::vector<std::vector<std::string>> cases = {
      {"--size=620"},
      {"--size=0x10"},
      {"--size=9000x10"},
      {"--size=axb"},
      {"--every=0", "--out-dir=d"},
      {"--every=3"},
      {"--out="},
      {"--out-dir="},
      {"--wobble"},
      {"--steps=many"},
      {"--backend=vulkan"},
      {"--screen=hall"},
  };
  for (const auto& args : cases) {
    RenderArgumentsResult parsed = parseRenderArguments(args);
    EXPECT_FALSE(parsed.arguments) << args.front();
    EXPECT_FALSE(parsed.error.empty()) << args.front();
  }
}

}  // namespace
}  // namespace podem
