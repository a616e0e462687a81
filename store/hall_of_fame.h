// Hall of fame: the ranked, signed rows of each shelf in the persistent store, and the rules for
// placing a finished run and signing its row. The controller places and signs rows through it;
// the hall and signing screens show what readRows gives. Best scores live in sim/best_score.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/key_value_store.h"
#include "core/run_record.h"
#include "store/hall_row.h"
#include "store/shelf.h"

namespace podem {

inline constexpr size_t kHallCapacity = 10;

// The shelf's rows, best first, at most ten. Absent, damaged or partly invalid text reads as no
// rows (the text itself stays until the next write).
std::vector<HallRow> readRows(KeyValueStore* store, int orbits, const std::string& difficulty);
void writeRows(KeyValueStore* store, int orbits, const std::string& difficulty,
               const std::vector<HallRow>& rows);

// Index the score would take (an equal score goes below), or none for a score not above 0 or
// one that does not beat the last of ten rows.
std::optional<size_t> placeFor(const std::vector<HallRow>& rows, double score);
// A copy with the row inserted at its place and cut to ten; unchanged when it takes none.
std::vector<HallRow> insertRow(const std::vector<HallRow>& rows, const HallRow& row);
// A copy in which every row placed at `at` is signed with the normalised name.
std::vector<HallRow> renameRow(const std::vector<HallRow>& rows, double at, std::string_view name);

// Places a finished run on its shelf with an empty name and writes the shelf at once. Gives the
// place counted from 1, or none when the score takes no place (nothing is written then).
std::optional<int> placeRun(KeyValueStore* store, const RunRecord& record, double at);
// Signs the row placed at `at` with the normalised name, rewriting the shelf; a non-empty name
// also becomes the remembered signature. Returns the name as written.
std::string signRow(KeyValueStore* store, const Shelf& shelf, double at, std::string_view name);

}  // namespace podem
