#include "audio/playlist_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace podem {
namespace {

struct ModeCase {
  const char* mode;
  std::size_t size;
  std::set<std::string_view> moods;
};

TEST(PlaylistOrderTest, EachModeTakesTheTracksOfItsMoods) {
  const ModeCase cases[] = {
      {"all", 11, {"drive", "ambient"}},
      {"deep", 5, {"ambient"}},
      {"pulsar", 6, {"drive"}},
      {"off", 11, {"drive", "ambient"}},  // admits none, so it takes all (and never plays)
  };
  std::mt19937 engine(7);
  const UniformSource random = [&] { return std::uniform_real_distribution<double>(0, 1)(engine); };
  for (const ModeCase& c : cases) {
    const auto order = playlistOrder(runTracks(), c.mode, random);
    EXPECT_EQ(order.size(), c.size) << c.mode;
    EXPECT_EQ(std::set<std::size_t>(order.begin(), order.end()).size(), c.size) << c.mode << ": no repeats";
    for (const std::size_t index : order) EXPECT_TRUE(c.moods.count(runTracks().at(index).mood)) << c.mode;
  }
}

struct ShuffleCase {
  double draw;
  std::vector<std::size_t> order;
};

TEST(PlaylistOrderTest, ShuffleSwapsFromTheBackWithClampedDraws) {
  const std::vector<RunTrack> three(3, RunTrack{"t", "t.m4a", TrackPreload::None, "drive"});
  const ShuffleCase cases[] = {
      {0.0, {1, 2, 0}},   // swaps 2↔0 then 1↔0
      {0.99, {0, 1, 2}},  // every position keeps its own
      {-3.0, {1, 2, 0}},  // below 0 counts as 0
      {7.0, {0, 1, 2}},   // beyond 1 counts as the last position
  };
  for (const ShuffleCase& c : cases) {
    EXPECT_EQ(playlistOrder(three, "all", [&] { return c.draw; }), c.order) << c.draw;
  }
}

// Pearson's statistic of observed counts against an equal expectation.
double chiSquare(const std::vector<int>& counts, double expected) {
  double sum = 0;
  for (const int count : counts) sum += (count - expected) * (count - expected) / expected;
  return sum;
}

TEST(PlaylistOrderTest, EveryOrderIsEquallyLikely) {
  const std::vector<RunTrack> four(4, RunTrack{"t", "t.m4a", TrackPreload::None, "ambient"});
  std::mt19937 engine(20240611);
  const UniformSource random = [&] { return std::uniform_real_distribution<double>(0, 1)(engine); };
  std::map<std::vector<std::size_t>, int> seen;
  const int draws = 24000;
  for (int i = 0; i < draws; ++i) ++seen[playlistOrder(four, "deep", random)];
  ASSERT_EQ(seen.size(), 24U);
  std::vector<int> counts;
  for (const auto& [order, count] : seen) counts.push_back(count);
  // 23 degrees of freedom: 49.7 is exceeded by chance once in a thousand.
  EXPECT_LT(chiSquare(counts, draws / 24.0), 49.7);
}

TEST(PlaylistOrderTest, EveryTrackIsEquallyLikelyInEveryPlace) {
  std::mt19937 engine(99);
  const UniformSource random = [&] { return std::uniform_real_distribution<double>(0, 1)(engine); };
  const int draws = 11000;
  std::vector<int> counts(11 * 11);
  for (int i = 0; i < draws; ++i) {
    const auto order = playlistOrder(runTracks(), "all", random);
    for (std::size_t place = 0; place < order.size(); ++place) ++counts[order[place] * 11 + place];
  }
  // 100 degrees of freedom: 149.4 is exceeded by chance once in a thousand.
  EXPECT_LT(chiSquare(counts, draws / 11.0), 149.4);
}

}  // namespace
}  // namespace podem
