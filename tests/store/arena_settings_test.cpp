/*
 * Exercises the saved orbit count and difficulty, from reading stored text to stepping through the
 * choices. Values written through one store are read back through a reopened one, and the last
 * test shows that a choice still holds when it cannot be saved.
 */
#include "store/arena_settings.h"

#include "tests/store/store_fixture.h"

namespace podem {
namespace {

using ArenaSettingsTest = StoreFixture;

TEST_F(ArenaSettingsTest, ReadsStoredValues) {
  struct Case {
    std::string orbits;
    std::string difficulty;
    int expectedOrbits;
    std::string expectedDifficulty;
  };
  // Orbits come from the leading integer, so "2.9" gives 2, while "1", "4" and "x2" fall back to
  // 3. Difficulty must match exactly: "CADET" becomes "pilot".
  const Case cases[] = {
      {"2", "cadet", 2, "cadet"}, {"4", "CADET", 3, "pilot"},   {"1", "singularity", 3, "singularity"},
      {"2.9", "", 2, "pilot"},    {"3x", " pilot", 3, "pilot"}, {"x2", "hard", 3, "pilot"},
  };
  for (const Case& c : cases) {
    store()->set(kOrbitsKey, c.orbits);
    store()->set(kDifficultyKey, c.difficulty);
    ArenaSettings settings(reopen());
    EXPECT_EQ(settings.orbits(), c.expectedOrbits) << c.orbits;
    EXPECT_EQ(settings.difficulty(), c.expectedDifficulty) << c.difficulty;
  }
}

TEST_F(ArenaSettingsTest, DefaultsWithNothingStored) {
  ArenaSettings settings(store());
  EXPECT_EQ(settings.orbits(), 3);
  EXPECT_EQ(settings.difficulty(), "pilot");
}

TEST_F(ArenaSettingsTest, CyclesAreStoredAndSurviveReopening) {
  ArenaSettings settings(store());
  // Stepping starts from the default 3, so the first step wraps round to 2.
  const int orbitCycle[] = {2, 3, 2};
  for (int expected : orbitCycle) EXPECT_EQ(settings.nextOrbits(), expected);
  const char* difficultyCycle[] = {"singularity", "cadet", "pilot", "singularity"};
  for (const char* expected : difficultyCycle) EXPECT_EQ(settings.nextDifficulty(), expected);
  ArenaSettings next(reopen());
  EXPECT_EQ(next.orbits(), 2);
  EXPECT_EQ(next.difficulty(), "singularity");
}

// A store whose writes fail: the new value stays in effect for the launch.
class RefusingStore : public MemoryKeyValueStore {
 public:
  void set(const std::string&, const std::string&) override { throw std::runtime_error("disk full"); }
};

TEST(ArenaSettingsFailures, FailingWritesKeepTheValueInMemory) {
  RefusingStore refusing;
  ArenaSettings settings(&refusing);
  EXPECT_EQ(settings.nextOrbits(), 2);
  EXPECT_EQ(settings.orbits(), 2);
  // Nothing reached the store, so the 2 read above comes from memory alone.
  EXPECT_FALSE(refusing.get(kOrbitsKey));
  // A null store is accepted too, and stepping starts from the default "pilot".
  ArenaSettings absent(nullptr);
  EXPECT_EQ(absent.nextDifficulty(), "singularity");
}

}  // namespace
}  // namespace podem
