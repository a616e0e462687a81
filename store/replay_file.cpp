/*
 * Turns a hall row into JSON text and a file, and turns such text back into a row that has passed
 * the replay checks. Reading runs from file to text to row: readReplayFile hands the bytes to
 * readReplayText, which checks the format tag, the format version and the row's shape, then asks
 * replayRefusal about the row's values. The first check that fails ends the reading with no row
 * and one line of reason; success carries the row and an empty line.
 */
#include "store/replay_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>

#include "core/json_text.h"
#include "store/initials.h"
#include "store/shelf.h"

namespace podem {

namespace {

// Larger files are not replays this game wrote (an hour of frantic tapping is well below it).
constexpr std::streamsize kMostFileBytes = 8 << 20;

// Taps are stored as doubles, so 12.5 and -1 are turned down here, and so is NaN, for which every
// comparison is false.
bool isFrame(double tap) {
  return tap >= 0 && tap <= INT_MAX && std::floor(tap) == tap;
}

bool onKnownShelf(const HallRow& row) {
  const auto all = shelves();
  // The whole-number test comes first, because the cast below would turn 3.5 into 3 and match a
  // real shelf.
  return std::floor(row.orbits) == row.orbits &&
         std::find(all.begin(), all.end(), Shelf{static_cast<int>(row.orbits), row.difficulty}) != all.end();
}

ReplayLoad refused(std::string line) {
  return {std::nullopt, std::move(line)};
}

}  // namespace

std::string replayFileText(const HallRow& row) {
  const JsonValue document = {
      {"format", kReplayFormat}, {"formatVersion", kReplayFormatVersion}, {"row", row.toJson()}};
  return jsonText(document, 2) + "\n";
}

std::string replayFileName(const HallRow& row) {
  // The row's difficulty text enters the name only when it equals a known one.
  const std::string shelf = onKnownShelf(row) ? formatJsonNumber(row.orbits) + "-" + row.difficulty : "shelf";
  std::string name = "podem-replay-" + shelf + "-" + formatJsonNumber(std::round(row.score));
  const std::string initials = normaliseInitials(row.name);
  if (!initials.empty()) name += "-" + initials;
  return name + "-" + formatJsonNumber(std::round(row.at)) + ".json";
}

std::optional<std::filesystem::path> writeReplayFile(const std::filesystem::path& folder,
                                                     const HallRow& row) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = folder / replayFileName(row);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << replayFileText(row);
  // Closing flushes the buffered text, so a write error that shows up only now still reaches the
  // test below.
  out.close();
  if (!out) return std::nullopt;
  return file;
}

std::optional<std::string> replayRefusal(const HallRow& row, const std::string& version) {
  // A row without taps passes, as all_of is true for an empty list.
  if (!onKnownShelf(row) || !std::all_of(row.taps.begin(), row.taps.end(), isFrame))
    return "Replay refused: the run is damaged";
  if (!row.replay) return "Replay refused: this run was kept before replays were";
  if (row.version != version)
    return "Replay refused: played under " + row.version + ", this game is " + version;
  return std::nullopt;
}

ReplayLoad readReplayText(std::string_view text, const std::string& version) {
  // With exceptions off, malformed text yields a discarded value, which is no object and so fails
  // the tag test.
  const JsonValue document = JsonValue::parse(text, nullptr, false);
  const bool tagged = document.is_object() && document.value("format", JsonValue()) == kReplayFormat;
  if (!tagged || !document.contains("row")) return refused("Replay refused: the file is damaged");
  if (document.value("formatVersion", JsonValue()) != kReplayFormatVersion)
    return refused("Replay refused: the file's format is newer than this game");
  std::optional<HallRow> row = HallRow::fromJson(document["row"]);
  if (!row) return refused("Replay refused: the file is damaged");
  if (auto refusal = replayRefusal(*row, version)) return refused(std::move(*refusal));
  return {std::move(row), ""};
}

ReplayLoad readReplayFile(const std::filesystem::path& file, const std::string& version) {
  std::ifstream in(file, std::ios::binary);
  // One byte above the limit, so that a file of exactly the limit can be told from a larger one.
  std::string text(static_cast<std::size_t>(kMostFileBytes) + 1, '\0');
  if (in) in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets both the fail and eof bits, which is the normal case;
  // failure without eof means it could not be opened or read.
  if (!in && !in.eof()) return refused("Replay refused: cannot read " + file.string());
  if (in.gcount() > kMostFileBytes) return refused("Replay refused: the file is damaged");
  text.resize(static_cast<std::size_t>(in.gcount()));
  return readReplayText(text, version);
}

}  // namespace podem
