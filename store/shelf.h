// Shelf: one orbit count and difficulty, the unit under which the hall of fame and the best
// score are kept. The hall screen steps through the six shelves in their fixed order.
#pragma once

#include <string>
#include <vector>

namespace podem {

struct Shelf {
  int orbits = 3;
  std::string difficulty = "pilot";

  bool operator==(const Shelf&) const = default;
};

// The six shelves, orbit count first: (2, cadet), (2, pilot), ... (3, singularity).
std::vector<Shelf> shelves();

// The shelf `step` places further in shelf order, wrapping both ways; an unknown shelf counts
// as the first.
Shelf stepShelf(const Shelf& shelf, int step);

// "podem:hall:<orbits>:<difficulty>".
std::string hallKey(int orbits, const std::string& difficulty);

}  // namespace podem
