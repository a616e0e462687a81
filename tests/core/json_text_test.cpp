/*
 * Pins the exact text that formatJsonNumber and jsonText produce, comparing whole strings so that
 * a change in digits, spacing or member order fails.
 */
#include "core/json_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace podem {
namespace {

TEST(JsonText, NumbersInShortestRoundTripForm) {
  struct Case {
    double value;
    std::string text;
  };
  // 1e20 is written out in full while 1e21 takes an exponent; 0.000001 stays plain while 1.5e-7
  // does not. Negative zero loses its sign, and infinity, which JSON cannot express, becomes null.
  const std::vector<Case> cases = {
      {0, "0"},
      {-0.0, "0"},
      {2, "2"},
      {-7, "-7"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.19999999999999998, "0.19999999999999998"},
      {123.456, "123.456"},
      {1e21, "1e+21"},
      {1e20, "100000000000000000000"},
      {0.000001, "0.000001"},
      {1.5e-7, "1.5e-7"},
      {-2.5e-9, "-2.5e-9"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatJsonNumber(c.value), c.text) << c.text;
}

TEST(JsonText, CompactDocumentKeepsMemberOrder) {
  JsonValue value = JsonValue::object();
  value["z"] = 1;
  value["a"] = 2.0;
  value["list"] = JsonValue::array({0.5, true, nullptr, "x\"y"});
  value["nested"] = JsonValue::object();
  EXPECT_EQ(jsonText(value), R"({"z":1,"a":2,"list":[0.5,true,null,"x\"y"],"nested":{}})");
}

}  // namespace
}  // namespace podem
