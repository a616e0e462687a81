/*
 * Pins how places and clock times become text, through tables of inputs and expected strings.
 */
#include "render/screens/hall_text.h"

#include <gtest/gtest.h>

#include <string>

namespace podem {
namespace {

// The last two digits decide first: 11, 12, 13, 111 and 112 take TH, while 21 and 102 follow their
// last digit.
TEST(HallTextTest, PlaceOrdinals) {
  const std::pair<long, std::string> cases[] = {
      {1, "1ST"},   {2, "2ND"},   {3, "3RD"},   {4, "4TH"},     {10, "10TH"},   {11, "11TH"},
      {12, "12TH"}, {13, "13TH"}, {21, "21ST"}, {102, "102ND"}, {111, "111TH"}, {112, "112TH"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(placeOrdinal(n), text) << n;
}

// Fractions are cut off, negatives become zero, and minutes don't roll over into hours: 4503 = 75
// * 60 + 3 gives 75:03.
TEST(HallTextTest, ClockTexts) {
  const std::pair<double, std::string> cases[] = {
      {61, "1:01"}, {59.9, "0:59"}, {-3, "0:00"}, {4503, "75:03"}, {0, "0:00"}, {600, "10:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(formatClock(seconds), text) << seconds;
}

}  // namespace
}  // namespace podem
