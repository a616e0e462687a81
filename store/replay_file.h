// Replay files: one hall row exported as a JSON document, so a run can be shared and watched (or
// checked with podem-sim) elsewhere, and the rules for which rows can be replayed at all. The
// controller writes a file for a chosen hall row and reads one given by the "replay" launch
// parameter; whatever cannot be replayed is refused with one line saying why.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/hall_row.h"

namespace podem {

inline constexpr const char* kReplayFormat = "podem-replay";
inline constexpr int kReplayFormatVersion = 1;

// The file's text: {"format", "formatVersion", "row"}, indented by two spaces.
std::string replayFileText(const HallRow& row);
// A file name that tells the shelf, score and signer, unique per row:
// podem-replay-3-pilot-345-ABC-<at>.json (the initials normalised, so a stored name cannot
// reach outside the folder).
std::string replayFileName(const HallRow& row);
// Writes the row's file into `folder`, creating the folder when missing; the file's path, or none
// when it cannot be written.
std::optional<std::filesystem::path> writeReplayFile(const std::filesystem::path& folder, const HallRow& row);

// A row that can be replayed, or the line refusing it.
struct ReplayLoad {
  std::optional<HallRow> row;
  std::string refusal;
};

// `version`: the configuration version this game plays.
ReplayLoad readReplayText(std::string_view text, const std::string& version);
ReplayLoad readReplayFile(const std::filesystem::path& file, const std::string& version);

// Why the row's stored fields cannot be replayed here, or none. Whether the taps really reach the
// score is only known by playing them (app/replay_run.h).
std::optional<std::string> replayRefusal(const HallRow& row, const std::string& version);

}  // namespace podem
