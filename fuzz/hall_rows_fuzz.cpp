// Fuzzes a stored hall shelf and a replay file. Rows that load must survive a rewrite unchanged,
// since every placing and signing rewrites the shelf; a replay file's row is checked the same way.
#include "core/json_text.h"
#include "fuzz/fuzz_input.h"
#include "store/hall_of_fame.h"
#include "store/replay_file.h"

namespace {

constexpr const char* kVersion = "fuzz";

// Rows compare by their stored text, members kept from other versions included.
std::string storedText(const std::vector<podem::HallRow>& rows) {
  std::string text;
  for (const podem::HallRow& row : rows) text += podem::jsonText(row.toJson()) + "\n";
  return text;
}

void checkShelfRewrite(const std::string& text) {
  using namespace podem;
  MemoryKeyValueStore store;
  store.set(hallKey(3, "pilot"), text);
  const std::vector<HallRow> rows = readRows(&store, 3, "pilot");
  fuzzCheck(rows.size() <= kHallCapacity, "a shelf keeps at most ten rows");
  writeRows(&store, 3, "pilot", rows);
  fuzzCheck(storedText(readRows(&store, 3, "pilot")) == storedText(rows), "a rewritten shelf reads back the same rows");
  if (!rows.empty()) signRow(&store, Shelf{3, "pilot"}, rows.front().at, rows.front().name);
}

void checkReplayRewrite(const std::string& text) {
  using namespace podem;
  const ReplayLoad load = readReplayText(text, kVersion);
  fuzzCheck(load.row.has_value() != !load.refusal.empty(), "a replay loads or says why not");
  if (!load.row) return;
  replayFileName(*load.row);
  const ReplayLoad again = readReplayText(replayFileText(*load.row), kVersion);
  fuzzCheck(again.row && storedText({*again.row}) == storedText({*load.row}), "a replay file written from a row reads back that row");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = podem::inputText(data, size);
  checkShelfRewrite(text);
  checkReplayRewrite(text);
  return 0;
}
