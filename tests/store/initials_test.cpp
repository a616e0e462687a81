/*
 * Covers the cleaning of typed initials into at most three capital letters or digits, the fallback
 * to a suggestion, and the remembered signature.
 */
#include "store/initials.h"

#include "tests/store/store_fixture.h"

namespace podem {
namespace {

TEST(Initials, Normalise) {
  struct Case {
    std::string typed;
    std::string initials;
  };
  // Capitals are made before the cut to three: the single ligature U+FB03 becomes "FFI" and leaves
  // no room for the x. Accented and full-width letters and broken bytes are dropped.
  const Case cases[] = {
      {"a-b c d", "ABC"},     {"!!!", ""},        {"", ""},           {"stra\u00DFe", "STR"},
      {"\u00DF", "SS"},       {"x\u00DF", "XSS"}, {"\uFB03x", "FFI"}, {"\u0131\u017F9", "IS9"},
      {"\u00E9t\u00E9", "T"}, {"ab1234", "AB1"},  {"\xFF\xC3z", "Z"}, {"\uFF41b", "B"},
  };
  for (const Case& c : cases) EXPECT_EQ(normaliseInitials(c.typed), c.initials) << c.typed;
}

TEST(Initials, FinalFallsBackToTheSuggestion) {
  struct Case {
    std::string typed;
    std::string suggestion;
    std::string initials;
  };
  // The suggestion is cleaned in the same way, so "abc" comes back as "ABC".
  const Case cases[] = {{"zed", "ABC", "ZED"}, {"", "abc", "ABC"}, {"***", "KIM", "KIM"}, {"", "", ""}};
  for (const Case& c : cases) EXPECT_EQ(finalInitials(c.typed, c.suggestion), c.initials) << c.typed;
}

using SignatureTest = StoreFixture;

TEST_F(SignatureTest, RemembersTheLastInitials) {
  EXPECT_EQ(readSignature(store()), "");
  writeSignature(store(), "KIM");
  EXPECT_EQ(readSignature(reopen()), "KIM");
  EXPECT_EQ(readSignature(nullptr), "");
}

}  // namespace
}  // namespace podem
