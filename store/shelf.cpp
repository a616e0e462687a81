/*
 * Builds the shelf list by pairing each orbit count with each difficulty, and finds a shelf's
 * neighbours by index in that list.
 */
#include "store/shelf.h"

#include <algorithm>

#include "store/arena_settings.h"

namespace podem {

std::vector<Shelf> shelves() {
  std::vector<Shelf> all;
  for (int orbits : kOrbitCounts) {
    for (const char* difficulty : kDifficultyIds) all.push_back({orbits, difficulty});
  }
  return all;
}

Shelf stepShelf(const Shelf& shelf, int step) {
  const std::vector<Shelf> all = shelves();
  const int count = static_cast<int>(all.size());
  auto found = std::find(all.begin(), all.end(), shelf);
  int index = found == all.end() ? 0 : static_cast<int>(found - all.begin());
  // Adding count again lifts a negative remainder: with six shelves, index 0 and step -1 give -1,
  // then 5.
  return all[static_cast<size_t>(((index + step) % count + count) % count)];
}

std::string hallKey(int orbits, const std::string& difficulty) {
  return "podem:hall:" + std::to_string(orbits) + ":" + difficulty;
}

}  // namespace podem
