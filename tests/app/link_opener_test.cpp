/*
 * Checks which addresses count as openable web links and that a refused one makes open report
 * failure.
 */
#include "app/link_opener.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(LinkOpenerTest, OnlyPlainWebAddressesAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The refused cases cover a scheme with nothing after it, other schemes, an upper-case scheme,
  // and a space or line break inside the address.
  for (const Case c :
       {Case{"https://example.org/studio", true}, Case{"http://example.org", true}, Case{"https://", false},
        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
        Case{"https://example.org/a b", false}, Case{"https://example.org/\n--x", false},
        Case{"HTTPS://example.org", false}, Case{"", false}, Case{"ftp://example.org", false}}) {
    EXPECT_EQ(LinkOpener::isOpenable(c.url), c.openable) << c.url;
  }
}

TEST(LinkOpenerTest, RefusedAddressIsNotOpened) {
  EXPECT_FALSE(LinkOpener{}.open("file:///etc/passwd"));
}

}  // namespace
}  // namespace podem
