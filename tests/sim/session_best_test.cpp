#include "sim/session_best.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(SessionBest, RaisesInMemoryAndStoresOnlyWhenAsked) {
  MemoryKeyValueStore store;
  store.set("podem:best:2:cadet", "10");
  SessionBest best(&store, 2, "cadet", std::nullopt);
  EXPECT_EQ(best.value(), 10);
  best.raiseTo(12);
  EXPECT_EQ(best.value(), 12);
  EXPECT_EQ(store.get("podem:best:2:cadet"), "10");
  best.raiseAndStore(11);
  EXPECT_EQ(store.get("podem:best:2:cadet"), "12");
}

// A best given at launch is used as it stands and never stored; a detached copy stores nothing.
TEST(SessionBest, ALaunchBestOrADetachedStoreIsNeverWritten) {
  MemoryKeyValueStore store;
  SessionBest launched(&store, 3, "pilot", 40);
  EXPECT_EQ(launched.value(), 40);
  launched.raiseAndStore(50);
  EXPECT_EQ(launched.value(), 50);
  SessionBest detached(&store, 3, "pilot", std::nullopt);
  detached.detachStore();
  detached.raiseAndStore(7);
  EXPECT_FALSE(store.get("podem:best:3:pilot").has_value());
}

}  // namespace
}  // namespace podem
