/*
 * Checks that randomHex(16) gives 32 lower-case hex characters, two per unit asked for, and
 * differs between calls.
 */
#include "telemetry/random_hex.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(RandomHex, GivesLowerCaseHexOfTheRequestedLength) {
  std::string first = randomHex(16);
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(first, randomHex(16));
}

}  // namespace
}  // namespace podem
