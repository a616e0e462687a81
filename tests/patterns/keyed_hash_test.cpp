/*
 * Pins keyedUnit, which maps a string to a repeatable number from 0 up to but not including 1, and
 * keyedRange, which stretches such a number over a range.
 */
#include "patterns/keyed_hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace podem {
namespace {

TEST(KeyedHash, ReferenceValueForAbc) {
  // A 32-bit value divided by 2 to the power 32 stays below 1 even at its largest.
  EXPECT_DOUBLE_EQ(keyedUnit("abc"), 744983074.0 / 4294967296.0);
  EXPECT_NEAR(keyedUnit("abc"), 0.173454888, 1e-9);
}

TEST(KeyedHash, StaysInUnitIntervalAndIsStable) {
  const std::vector<std::string> keys = {"", "far:12", "saucer-3", "comet-2", "p7:shatter-angle"};
  for (const auto& key : keys) {
    const double v = keyedUnit(key);
    EXPECT_GE(v, 0.0) << key;
    EXPECT_LT(v, 1.0) << key;
    EXPECT_EQ(v, keyedUnit(key)) << key;
  }
  EXPECT_NE(keyedUnit("far:12"), keyedUnit("far:13"));
}

TEST(KeyedHash, RangeHashesNameKeyAndIndex) {
  struct Case {
    double min, max;
  };
  for (const Case c : {Case{0, 1}, Case{2, 5}, Case{-3, 3}}) {
    // The hashed text is name, key and index joined by colons, so the last 7 is the index.
    EXPECT_DOUBLE_EQ(keyedRange("mid:7", 7, "radius", c.min, c.max),
                     c.min + (c.max - c.min) * keyedUnit("radius:mid:7:7"));
  }
  EXPECT_DOUBLE_EQ(keyedRange("k", -4, "n", 0, 1), keyedUnit("n:k:-4"));
}

}  // namespace
}  // namespace podem
