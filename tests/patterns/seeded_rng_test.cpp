/*
 * Pins the seeded random generator to exact numbers, so that the same seed text gives the same
 * sequence. A seed string is hashed into the initial state, each draw advances that state, and
 * integers, floats and picks are built on such draws. Twin generators with equal seeds show how
 * many draws a call uses. Forks and derived seeds add names to the seed text, and weighted choice
 * takes its random number as an argument.
 */
#include "patterns/seeded_rng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace podem {
namespace {

struct HashCase {
  std::string text;
  std::uint32_t hash;
};

TEST(SeedHash, MatchesFnv1aOverUtf16Units) {
  // Each unit is XORed in and the result multiplied by 16777619 modulo 2^32. Empty text therefore
  // keeps the starting value 2166136261.
  const std::vector<HashCase> cases = {
      {"", 2166136261u},
      {"abc", 440920331u},
      // U+00E9 is one UTF-16 unit 0xE9, hashed whole rather than as its two UTF-8 bytes.
      {"\xC3\xA9", (2166136261u ^ 0xE9u) * 16777619u},
      // U+1F600 is the surrogate pair D83D DE00.
      {"\xF0\x9F\x98\x80", ((2166136261u ^ 0xD83Du) * 16777619u ^ 0xDE00u) * 16777619u},
  };
  for (const auto& c : cases) EXPECT_EQ(seedHash(c.text), c.hash) << c.text;
}

TEST(SeededRng, ReferenceSequenceForAbc) {
  SeededRng rng("abc");
  EXPECT_EQ(rng.state(), 440920331u);
  EXPECT_EQ(rng.nextUint32(), 196718008u);
  EXPECT_EQ(rng.nextUint32(), 4292404575u);
  EXPECT_EQ(rng.nextUint32(), 2367547430u);
  SeededRng fresh("abc");
  // A new generator is needed because the first has already advanced: its first draw, 196718008 /
  // 2^32, gives 0.0458019.
  EXPECT_NEAR(fresh.nextFloat(), 0.0458019, 1e-7);
}

TEST(SeededRng, ZeroStateIsReplaced) {
  // An explicit state of 0 is swapped for a fixed nonzero constant, while any other given state
  // overrides the hash of the seed.
  EXPECT_EQ(SeededRng("x", 0u).state(), 2654435769u);
  EXPECT_EQ(SeededRng("x", 7u).state(), 7u);
  EXPECT_EQ(SeededRng("").state(), 2166136261u);
}

TEST(SeededRng, IntegerBoundsAndAdvance) {
  SeededRng rng("bounds");
  for (int i = 0; i < 2000; ++i) {
    // Both bounds are inclusive.
    const int v = rng.nextInt(2, 3);
    EXPECT_TRUE(v == 2 || v == 3) << v;
  }
  SeededRng one("one");
  SeededRng twin("one");
  // A range with one possible value still uses a draw, so narrowing a range does not shift the
  // numbers that follow.
  EXPECT_EQ(one.nextInt(1, 1), 1);
  twin.nextUint32();
  EXPECT_EQ(one.state(), twin.state());
}

TEST(SeededRng, PickUsesOneDrawAndRejectsEmpty) {
  SeededRng rng("pick");
  SeededRng twin("pick");
  const std::vector<std::string> items = {"a", "b", "c"};
  const std::string& chosen = rng.pick(items);
  // pick equals indexing with nextInt(0, size - 1), and the equal states afterwards show that it
  // takes a single draw.
  EXPECT_EQ(chosen, items[static_cast<std::size_t>(twin.nextInt(0, 2))]);
  EXPECT_EQ(rng.state(), twin.state());
  try {
    rng.pick(std::vector<int>{});
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "SeededRng.pick requires at least one item");
  }
}

TEST(SeededRng, ForkDerivesChildWithoutTouchingParent) {
  SeededRng parent("s");
  SeededRng control("s");
  SeededRng child = parent.fork("phrases");
  SeededRng expected("s:phrases");
  EXPECT_EQ(child.seed(), "s:phrases");
  EXPECT_EQ(child.nextUint32(), expected.nextUint32());
  // Forking uses no draw, so adding a fork does not disturb the parent's later numbers.
  EXPECT_EQ(parent.nextUint32(), control.nextUint32());
}

TEST(DerivedSeed, JoinsPiecesWithColons) {
  EXPECT_EQ(derivedSeed("podem-demo", "salt"), "podem-demo:salt");
  EXPECT_EQ(derivedSeed("podem-demo", "salt", "spawn-arbiter"), "podem-demo:salt:spawn-arbiter");
}

struct WeightedCase {
  std::vector<double> weights;
  double u;
  std::size_t index;
};

TEST(ChooseWeighted, WalksChoicesInOrder) {
  // r starts at u times the total and each weight is subtracted in turn; the first choice that
  // takes r below 0 wins. For u = 0.7, r = 0.7 * 0.8 = 0.56, then 0.07 after the first weight and
  // -0.24 after the second, so index 1. When nothing goes below 0 the last choice is taken.
  const std::vector<WeightedCase> cases = {
      {{0.49, 0.31}, 0.5, 0},                           // r = 0.4, -0.09 after the first
      {{0.49, 0.31}, 0.7, 1},                           // r = 0.56
      {{0.0, 0.0, 0.0}, 0.3, 2},                        // total 0: last
      {{-1.0, 2.0}, 0.0, 1},                            // a negative weight never wins
      {{-1.0, 2.0}, 0.999, 1},   {{1.0, 1.0}, 0.5, 1},  // r = 1 - 1 = 0 is not below 0
      {{1.0, 0.0, 1.0}, 0.5, 2},                        // a zero weight cannot win either
  };
  for (const auto& c : cases) EXPECT_EQ(chooseWeightedIndex(c.weights, c.u), c.index) << c.u;
}

TEST(ChooseWeighted, ReturnsValueAndRejectsEmpty) {
  const std::vector<std::pair<double, std::string>> choices = {{0.49, "first"}, {0.31, "second"}};
  EXPECT_EQ(chooseWeighted(choices, 0.5), "first");
  try {
    // The fallback to the last choice needs at least one entry, so an empty list has to throw.
    chooseWeighted(std::vector<std::pair<double, int>>{}, 0.5);
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "chooseWeighted needs at least one choice");
  }
}

}  // namespace
}  // namespace podem
