// HallRow: one signed run in a hall of fame shelf, and its stored JSON form. Members are written
// in a fixed order (the run record's fields, then name and at) with integral numbers as
// integers; members written by other versions are carried along unchanged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/run_record.h"
#include "core/telemetry_event.h"

namespace podem {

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
  JsonValue extra = JsonValue::object();  // unknown members, kept through a rewrite

  // An unsigned row for a finished run placed at `at`.
  static HallRow fromRecord(const RunRecord& record, double at);
  // The row check: every field present with its JSON type, score finite; absent otherwise.
  static std::optional<HallRow> fromJson(const JsonValue& value);
  JsonValue toJson() const;
};

}  // namespace podem
