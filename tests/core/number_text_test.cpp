/*
 * Checks two readers that take a number from the start of a text and ignore what follows, and a
 * strict one that refuses the whole text over one stray character.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace podem {
namespace {

TEST(NumberText, LeadingNumberReaders) {
  struct Case {
    std::string text;
    std::optional<double> integer;
    std::optional<double> decimal;
  };
  const double inf = HUGE_VAL;
  // The integer reader stops at a point or exponent, so 1e3 gives 1 against 1000, and .5 gives it
  // nothing. An unfinished exponent is dropped: 1e reads as 1. Overflow yields infinity and
  // underflow 0, not an empty result.
  const Case cases[] = {
      {"3x", 3, 3},
      {"x3", std::nullopt, std::nullopt},
      {"2.9", 2, 2.9},
      {"  -12abc", -12, -12},
      {"+7", 7, 7},
      {".5", std::nullopt, 0.5},
      {"5.", 5, 5},
      {"1e3", 1, 1000},
      {"1e", 1, 1},
      {"2E-1", 2, 0.2},
      {"-", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"0x10", 0, 0},
      {"Infinity", std::nullopt, std::nullopt},
      {"1e400", 1, inf},
      {"1e-400", 1, 0},
      {std::string(400, '9'), inf, inf},
      {"0." + std::string(400, '0') + "1", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readLeadingInteger(c.text), c.integer) << c.text;
    EXPECT_EQ(readLeadingDecimal(c.text), c.decimal) << c.text;
  }
}

TEST(NumberText, WholeNumbersTakeDigitsAndNothingElse) {
  struct Case {
    std::string text;
    std::optional<long long> value;
  };
  // Signs and leading blanks, which the other readers accept, are refused here. Twenty nines
  // exceed long long and give no value.
  const Case cases[] = {{"0", 0},
                        {"12", 12},
                        {"12x", std::nullopt},
                        {"-1", std::nullopt},
                        {"+3", std::nullopt},
                        {"", std::nullopt},
                        {" 4", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(readWholeNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace podem
