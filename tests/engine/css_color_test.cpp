// Colour texts the drawing surface accepts.
#include "engine/css_color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace podem {
namespace {

struct ColorCase {
  std::string text;
  CssColor expected;
};

// Short hex digits are doubled: "#0f08" reads as 00 ff 00 88, so its alpha is 0x88 / 255 = 136 /
// 255. The functional form takes commas or spaces, numbers or percentages, and holds each
// component to its range: 300 becomes 1, -4 becomes 0 and an alpha of 2 becomes 1.
TEST(CssColorTest, ReadsTheHexAndRgbaForms) {
  const std::vector<ColorCase> cases{
      {"#090a0f", {9 / 255.0, 10 / 255.0, 15 / 255.0, 1}},
      {"#F7FBFF", {247 / 255.0, 251 / 255.0, 1, 1}},
      {"#fff", {1, 1, 1, 1}},
      {"#ff000080", {1, 0, 0, 128 / 255.0}},
      {"#0f08", {0, 1, 0, 136 / 255.0}},
      {"rgba(238, 246, 255, 0.86)", {238 / 255.0, 246 / 255.0, 1, 0.86}},
      {"rgb(90, 214, 255)", {90 / 255.0, 214 / 255.0, 1, 1}},
      {"rgba(255,208,112,.5)", {1, 208 / 255.0, 112 / 255.0, 0.5}},
      {"rgb(255 0 0 / 50%)", {1, 0, 0, 0.5}},
      {"rgba(300, -4, 100%, 2)", {1, 0, 1, 1}},  // clamped
      {"  transparent ", {0, 0, 0, 0}},
      {"WHITE", {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = CssColor::parse(c.text);
    // Fatal, because the checks below dereference the optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_NEAR(parsed->r, c.expected.r, 1e-9);
    EXPECT_NEAR(parsed->g, c.expected.g, 1e-9);
    EXPECT_NEAR(parsed->b, c.expected.b, 1e-9);
    EXPECT_NEAR(parsed->a, c.expected.a, 1e-9);
  }
}

// A text has to be whole to count: "#12345" has a digit count no hex form uses, and "rgba(1, 2, 3,
// 0.5" lacks its closing parenthesis.
TEST(CssColorTest, RejectsTextThatIsNotAColour) {
  for (const char* text : {"", "#12", "#ggg", "#12345", "rgba(1, 2)", "rgba(1, 2, 3, 4, 5)", "rgb(a, b, c)",
                           "hsl(0, 50%, 50%)", "rgba(1, 2, 3, 0.5", "nonsense"})
    EXPECT_FALSE(CssColor::parse(text).has_value()) << text;
}

}  // namespace
}  // namespace podem
