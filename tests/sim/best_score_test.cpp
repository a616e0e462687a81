/*
 * Covers reading and writing the best score in a key-value store, where each pair of orbit count
 * and difficulty name has its own key. Reading falls back to an older single key for one shelf,
 * and gives 0 when there is nothing usable. Failures of the store must not reach the caller.
 */
#include "sim/best_score.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace podem {
namespace {

// A store whose every operation fails, as a broken database would.
class FailingStore : public KeyValueStore {
 public:
  std::optional<std::string> get(const std::string&) override { throw std::runtime_error("read"); }
  void set(const std::string&, const std::string&) override { throw std::runtime_error("write"); }
  void remove(const std::string&) override { throw std::runtime_error("remove"); }
};

TEST(BestScore, KeyNamesTheShelf) {
  EXPECT_EQ(bestKey(3, "pilot"), "podem:best:3:pilot");
  EXPECT_EQ(bestKey(2, "cadet"), "podem:best:2:cadet");
}

TEST(BestScore, ReadsStoredValuesLeniently) {
  struct Case {
    std::string stored;
    int expected;
  };
  // Leading spaces are skipped and digits are read up to the first other character, so "3.9" gives
  // 3. Negative values become 0, and too large ones stop at the largest 32-bit int.
  const std::vector<Case> cases = {
      {"42", 42}, {"42abc", 42}, {"  17", 17},
      {"", 0},    {"abc", 0},    {"-5", 0},
      {"0", 0},   {"3.9", 3},    {"99999999999999", 2147483647},
  };
  for (const auto& c : cases) {
    MemoryKeyValueStore store;
    store.set("podem:best:2:singularity", c.stored);
    EXPECT_EQ(readBest(&store, 2, "singularity"), c.expected) << '"' << c.stored << '"';
  }
}

TEST(BestScore, LegacyKeyServesOnlyTheDefaultShelf) {
  MemoryKeyValueStore store;
  store.set("podem:bestScore", "57");
  EXPECT_EQ(readBest(&store, 3, "pilot"), 57);
  EXPECT_EQ(readBest(&store, 2, "pilot"), 0);
  EXPECT_EQ(readBest(&store, 3, "cadet"), 0);
  // Once the shelf has its own entry it wins, so the 90 put under the old key afterwards is not
  // read.
  writeBest(&store, 3, "pilot", 57);
  store.set("podem:bestScore", "90");
  EXPECT_EQ(readBest(&store, 3, "pilot"), 57);
  EXPECT_EQ(store.get("podem:bestScore"), "90");
}

TEST(BestScore, WritesDecimalText) {
  MemoryKeyValueStore store;
  writeBest(&store, 2, "cadet", 123);
  EXPECT_EQ(store.get("podem:best:2:cadet"), "123");
  EXPECT_EQ(readBest(&store, 2, "cadet"), 123);
}

TEST(BestScore, AbsentOrFailingStoreReadsZeroAndWritesNothing) {
  EXPECT_EQ(readBest(nullptr, 3, "pilot"), 0);
  EXPECT_NO_THROW(writeBest(nullptr, 3, "pilot", 10));
  FailingStore failing;
  // The exception from get is swallowed and counts as no score.
  EXPECT_EQ(readBest(&failing, 3, "pilot"), 0);
  EXPECT_NO_THROW(writeBest(&failing, 3, "pilot", 10));
}

}  // namespace
}  // namespace podem
