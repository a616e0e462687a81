// HallRow: one signed run in a hall of fame shelf, and its stored JSON form. Members are written
// in a fixed order (the run record's fields, then name and at, then the replay's frames and
// rules) with integral numbers as integers; members written by other versions are carried along
// unchanged. Rows kept before replays existed have no frames or rules: they still load and show,
// they just cannot be watched again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/run_record.h"
#include "core/telemetry_event.h"

namespace podem {

// What a replay needs beyond the seed, shelf and taps: how many run frames the run lasted and the
// launch rules it was played under (see store/run_rules.h).
struct HallRowReplay {
  int frames = 0;
  LaunchPairs rules;

  bool operator==(const HallRowReplay&) const = default;
};

struct HallRow {
  double score = 0;
  std::string seed;
  double orbits = 3;
  std::string difficulty = "pilot";
  std::string version;
  double runTime = 0;
  double patterns = 0;
  double stars = 0;
  std::string death = "UNKNOWN";
  std::vector<double> taps;
  std::string name;  // 0 to 3 characters A-Z and 0-9; empty until signed
  double at = 0;     // milliseconds since 1970 when placed; identifies the row in its shelf
  std::optional<HallRowReplay> replay;    // absent on rows kept before replays
  JsonValue extra = JsonValue::object();  // unknown members, kept through a rewrite

  // An unsigned row for a finished run placed at `at`.
  static HallRow fromRecord(const RunRecord& record, double at);
  // The row check: every field present with its JSON type, score finite; absent otherwise.
  static std::optional<HallRow> fromJson(const JsonValue& value);
  JsonValue toJson() const;
};

}  // namespace podem
