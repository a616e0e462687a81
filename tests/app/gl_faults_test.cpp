/*
 * Pins down how a comma-separated request string becomes a set of optional fault settings, and
 * which text leaves them unset.
 */
#include "app/gl_faults.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(GlFaultsTest, ReadsEachFaultWithItsFrame) {
  const GlFaults faults = GlFaults::parse("compile@12,link,upload@3,limit=512,context");
  EXPECT_TRUE(faults.refuseContext);
  // An entry without an @ part, such as link, falls to frame 1.
  EXPECT_EQ(faults.compileAtFrame, 12);
  EXPECT_EQ(faults.linkAtFrame, 1);
  EXPECT_EQ(faults.uploadAtFrame, 3);
  EXPECT_EQ(faults.textureLimit, 512);
}

TEST(GlFaultsTest, NothingOrUnreadableTextAsksForNoFault) {
  // The list includes contexts and compiled because a longer word that merely begins with a known
  // keyword must not match it.
  for (const char* text : {"", "compile@0", "compile@x", "upload@-2", "limit=", "limit=0", "limit=9x",
                           "contexts", "compiled", ",,"}) {
    const GlFaults faults = GlFaults::parse(text);
    EXPECT_FALSE(faults.refuseContext) << text;
    EXPECT_FALSE(faults.compileAtFrame) << text;
    EXPECT_FALSE(faults.linkAtFrame) << text;
    EXPECT_FALSE(faults.uploadAtFrame) << text;
    EXPECT_FALSE(faults.textureLimit) << text;
  }
}

}  // namespace
}  // namespace podem
