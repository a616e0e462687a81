// Best scores per shelf (orbit count and difficulty) in the persistent store. The run session
// reads and raises the best through these, and the hall of fame reuses them. The default shelf
// (3 orbits, "pilot") falls back to the legacy "podem:bestScore" until its own key exists.
#pragma once

#include <string>

#include "core/key_value_store.h"

namespace podem {

// "podem:best:<orbits>:<difficulty>", e.g. "podem:best:3:pilot".
std::string bestKey(int orbits, const std::string& difficulty);

// 0 for a null store, an absent or damaged value, or a value not above 0. A store that throws
// on reading counts as absent.
int readBest(KeyValueStore* store, int orbits, const std::string& difficulty);

// Writes the best as decimal text; nothing for a null store, and a failing write is ignored
// (the session keeps the value in memory).
void writeBest(KeyValueStore* store, int orbits, const std::string& difficulty, int best);

}  // namespace podem
