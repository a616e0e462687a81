// Font texts the drawing surface accepts.
#include "engine/css_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace podem {
namespace {

struct FontCase {
  std::string text;
  CssFont expected;
  // What toString must give back. It is normalised, not echoed: bold becomes 700, weight 400 and
  // the word normal are left out, and the /1.2 line height is dropped.
  std::string canonical;
};

TEST(CssFontTest, ReadsStyleWeightSizeAndFamilyList) {
  const std::vector<FontCase> cases{
      {"700 24px Inter, system-ui, sans-serif",
       {false, 700, 24, "Inter, system-ui, sans-serif"},
       "700 24px Inter, system-ui, sans-serif"},
      {"12.5px Inter", {false, 400, 12.5, "Inter"}, "12.5px Inter"},
      {"bold 10px sans-serif", {false, 700, 10, "sans-serif"}, "700 10px sans-serif"},
      {"italic 600 30px/1.2 Inter, sans-serif",
       {true, 600, 30, "Inter, sans-serif"},
       "italic 600 30px Inter, sans-serif"},
      {"normal normal 8px serif", {false, 400, 8, "serif"}, "8px serif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = CssFont::parse(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.expected);
    EXPECT_EQ(parsed->toString(), c.canonical);
  }
}

// A positive size in px and a family are both required: "24px" lacks the family, "0px" and "-3px"
// fail on the size, "24pt" on its unit, and "heavy" is neither a style nor a weight.
TEST(CssFontTest, RejectsTextThatIsNotAFont) {
  for (const char* text :
       {"", "Inter", "24px", "700 Inter", "heavy 24px Inter", "-3px Inter", "0px Inter", "24pt Inter"})
    EXPECT_FALSE(CssFont::parse(text).has_value()) << text;
}

}  // namespace
}  // namespace podem
