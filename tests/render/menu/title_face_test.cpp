/*
 * Checks the stroke font of the title: which characters have glyphs, how a text is laid out from
 * their advances, and how far the letters lean. A text is split into characters, each looked up as
 * a glyph, so one unknown character makes the whole layout throw. Glyphs are 5 units tall, and the
 * lean adds 1.4 units to the width of a text.
 */
#include "render/menu/title_face.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace podem {
namespace {

struct LayoutCase {
  const char* text;
  double width;
  double lastOffset;
};

class TitleFaceLayout : public ::testing::TestWithParam<LayoutCase> {};

// For "PODEM 3" the last glyph starts at 21.4, advances 3 and leans 1.4, which makes 25.8. For "I"
// it is 0 + 0.7 + 1.4 = 2.1.
TEST_P(TitleFaceLayout, WidthIsLastOffsetPlusAdvancePlusLean) {
  const auto& c = GetParam();
  const FaceText laid = TitleFace::layoutText(c.text);
  EXPECT_NEAR(laid.width, c.width, 1e-9);
  // Reading the last glyph needs a text with at least one character, which each case has.
  EXPECT_NEAR(laid.glyphs.back().offset, c.lastOffset, 1e-9);
  EXPECT_EQ(laid.height, 5);
}

INSTANTIATE_TEST_SUITE_P(Texts, TitleFaceLayout,
                         ::testing::Values(LayoutCase{"PODEM 3", 25.8, 21.4},
                                           LayoutCase{"V0.8.1", 16.75, 14.65}, LayoutCase{"I", 2.1, 0},
                                           LayoutCase{"\xE2\x96\xB6", 5.1, 0},
                                           LayoutCase{"GAME OVER", 33.5, 29.1}));

TEST(TitleFace, EveryProgramCharacterHasAGlyph) {
  // These are strings rather than single chars because the first one takes three bytes in UTF-8
  // yet counts as one glyph.
  for (const char* c : {"\xE2\x96\xB6",
                        "O",
                        "R",
                        "B",
                        "I",
                        "1",
                        "T",
                        "3",
                        " ",
                        "0",
                        "2",
                        "4",
                        "5",
                        "S",
                        "6",
                        "7",
                        "8",
                        "9",
                        "P",
                        "A",
                        "U",
                        "E",
                        "D",
                        "G",
                        "M",
                        "V",
                        "."}) {
    EXPECT_NO_THROW(TitleFace::glyph(c)) << c;
  }
}

TEST(TitleFace, OneSharesTheSingleStrokeOfIAndThreeHasItsOwnStrokes) {
  const FaceGlyph& one = TitleFace::glyph("1");
  ASSERT_EQ(one.segments.size(), 1u);
  // The stroke stands in the middle of the 0.7 advance, so the digit is much narrower than the
  // others.
  EXPECT_EQ(one.segments[0].x1, 0.35);
  EXPECT_EQ(one.advance, 0.7);
  const FaceGlyph& three = TitleFace::glyph("3");
  // Stops the test here on a wrong count, before the indexes below could run past the end.
  ASSERT_EQ(three.segments.size(), 5u);
  EXPECT_EQ(three.segments[0].x1, 0.35);  // not the seven-segment top bar from 0
  EXPECT_EQ(three.segments[2].x1, 1.15);
}

TEST(TitleFace, SevenSegmentGlyphsUseTheirStrokes) {
  EXPECT_EQ(TitleFace::glyph("8").segments.size(), 7u);
  EXPECT_EQ(TitleFace::glyph("4").segments.size(), 4u);
  // S and 5 are compared with each other, so the test holds whatever their shared number of
  // strokes is.
  EXPECT_EQ(TitleFace::glyph("S").segments.size(), TitleFace::glyph("5").segments.size());
}

TEST(TitleFace, LowerCaseLetterFailsWithTheFaceMessage) {
  for (const char* text : {"Podem", "v0.8.1", "?"}) {
    try {
      TitleFace::layoutText(text);
      // Reached only if nothing was thrown; it fails the test and leaves it at once.
      FAIL() << text;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find("the square title face has no glyph for \""),
                std::string::npos);
    }
  }
  try {
    TitleFace::layoutText("PODEm");
  } catch (const std::invalid_argument& error) {
    // The message names the character that has no glyph, not the whole text.
    EXPECT_STREQ(error.what(), "the square title face has no glyph for \"m\"");
  }
}

TEST(TitleFace, SlantLeansTheTopRight) {
  // The shift falls evenly from 1.4 at the top (y = 0) to nothing at the baseline (y = 5). Halfway
  // down it is 0.7, so x = 3 becomes 3.7.
  EXPECT_DOUBLE_EQ(TitleFace::slantX(0, 0), 1.4);
  EXPECT_DOUBLE_EQ(TitleFace::slantX(0, 5), 0);
  EXPECT_DOUBLE_EQ(TitleFace::slantX(3, 2.5), 3.7);
}

}  // namespace
}  // namespace podem
