/*
 * Drives a text entry of at most three characters and checks its value along with what its
 * listener hears. The listener is set before each test and keeps every text it is told, so a
 * silent change shows as a list that did not grow. Typing and erasing are told once the entry is
 * open; opening it and setting its value are not.
 */
#include "app/initials_entry.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

class InitialsEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    entry.onChange([this](const std::string& text) { heard.push_back(text); });
  }
  InitialsEntry entry;
  std::vector<std::string> heard;
};

TEST_F(InitialsEntryTest, ClosedEntryIgnoresTyping) {
  entry.type("abc");
  entry.erase();
  EXPECT_EQ(entry.value(), "");
  EXPECT_TRUE(heard.empty());
}

TEST_F(InitialsEntryTest, HoldsAtMostThreeCharactersAndTellsEveryEdit) {
  entry.open("J");
  entry.type("o");
  entry.type("ey");  // only one more fits
  entry.type("z");   // full: nothing changes, nothing is told
  EXPECT_EQ(entry.value(), "Joe");
  EXPECT_EQ(heard, (std::vector<std::string>{"Jo", "Joe"}));
  entry.erase();
  EXPECT_EQ(entry.value(), "Jo");
  EXPECT_EQ(heard.back(), "Jo");
}

TEST_F(InitialsEntryTest, CountsCharactersNotBytes) {
  entry.open("");
  entry.type("\xC3\x9F\xC3\xA9x!");  // ß é x !
  EXPECT_EQ(entry.value(), "\xC3\x9F\xC3\xA9x");
  // Two erases take off the one-byte x and the two-byte é, leaving both bytes of ß.
  entry.erase();
  entry.erase();
  EXPECT_EQ(entry.value(), "\xC3\x9F");
}

TEST_F(InitialsEntryTest, OpenAndSetValueCutWithoutTelling) {
  entry.open("ABCD");
  EXPECT_EQ(entry.value(), "ABC");
  entry.setValue("XY");
  EXPECT_EQ(entry.value(), "XY");
  EXPECT_TRUE(heard.empty());
  entry.close();
  EXPECT_FALSE(entry.isOpen());
}

}  // namespace
}  // namespace podem
