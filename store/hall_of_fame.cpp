/*
 * Keeps a shelf's ranked runs as one JSON array in the store and works out where a new score
 * belongs. Placing and signing both read the whole shelf, change a copy in memory and write the
 * whole shelf back. The time passed as `at` links the two steps: placeRun stamps the new row with
 * it, and signRow later finds the row by the same value, so the caller has to keep it in between.
 */
#include "store/hall_of_fame.h"

#include <algorithm>

#include "core/json_text.h"
#include "store/guarded_store.h"
#include "store/initials.h"

namespace podem {

std::vector<HallRow> readRows(KeyValueStore* store, int orbits, const std::string& difficulty) {
  std::string text = readGuarded(store, hallKey(orbits, difficulty)).value_or("");
  if (text.empty()) return {};
  JsonValue parsed = JsonValue::parse(text, nullptr, false);
  if (!parsed.is_array()) return {};  // also covers text that is not JSON (parsed as discarded)
  std::vector<HallRow> rows;
  for (const JsonValue& element : parsed) {
    auto row = HallRow::fromJson(element);
    if (!row) return {};
    // Rows past the tenth are still checked before they are dropped, so an invalid one there also
    // empties the result.
    if (rows.size() < kHallCapacity) rows.push_back(std::move(*row));
  }
  return rows;
}

void writeRows(KeyValueStore* store, int orbits, const std::string& difficulty,
               const std::vector<HallRow>& rows) {
  JsonValue array = JsonValue::array();
  for (size_t i = 0; i < rows.size() && i < kHallCapacity; ++i) array.push_back(rows[i].toJson());
  writeGuarded(store, hallKey(orbits, difficulty), jsonText(array));
}

std::optional<size_t> placeFor(const std::vector<HallRow>& rows, double score) {
  // Written as a negation so that NaN is refused along with zero and negative scores.
  if (!(score > 0)) return std::nullopt;
  // Relies on the rows being sorted best first. With scores 50, 40, 30, a new 40 stops at the 30
  // and takes index 2, below the earlier 40.
  auto lower = std::find_if(rows.begin(), rows.end(), [&](const HallRow& row) { return row.score < score; });
  if (lower != rows.end()) return static_cast<size_t>(lower - rows.begin());
  if (rows.size() < kHallCapacity) return rows.size();
  return std::nullopt;
}

std::vector<HallRow> insertRow(const std::vector<HallRow>& rows, const HallRow& row) {
  std::vector<HallRow> result = rows;
  auto place = placeFor(rows, row.score);
  if (!place) return result;
  result.insert(result.begin() + static_cast<std::ptrdiff_t>(*place), row);
  // A full shelf holds eleven rows at this point, and the lowest one falls off.
  if (result.size() > kHallCapacity) result.resize(kHallCapacity);
  return result;
}

std::vector<HallRow> renameRow(const std::vector<HallRow>& rows, double at, std::string_view name) {
  std::vector<HallRow> result = rows;
  const std::string initials = normaliseInitials(name);
  for (HallRow& row : result) {
    if (row.at == at) row.name = initials;
  }
  return result;
}

std::optional<int> placeRun(KeyValueStore* store, const RunRecord& record, double at) {
  std::vector<HallRow> rows = readRows(store, record.orbits, record.difficulty);
  auto place = placeFor(rows, record.score);
  if (!place) return std::nullopt;
  writeRows(store, record.orbits, record.difficulty, insertRow(rows, HallRow::fromRecord(record, at)));
  return static_cast<int>(*place) + 1;
}

std::string signRow(KeyValueStore* store, const Shelf& shelf, double at, std::string_view name) {
  const std::string initials = normaliseInitials(name);
  writeRows(store, shelf.orbits, shelf.difficulty,
            renameRow(readRows(store, shelf.orbits, shelf.difficulty), at, initials));
  if (!initials.empty()) writeSignature(store, initials);
  return initials;
}

}  // namespace podem
