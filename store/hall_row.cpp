/*
 * Turns a finished run into a hall row and converts rows to and from their stored JSON. Reading
 * first checks the shape of the whole object, then copies the fields, then tries the replay
 * members, and finally gathers whatever is left into `extra`. Writing puts out the same groups in
 * the same order, so a row that is read and written again keeps members this code does not
 * understand. A damaged replay costs only the replay, while a damaged basic field rejects the row.
 */
#include "store/hall_row.h"

#include <array>
#include <climits>
#include <cmath>

#include "core/json_text.h"
#include "store/run_rules.h"

namespace podem {

namespace {

// The names toJson writes for any row. A new field has to be added here too: otherwise fromJson
// would also put it in `extra`, and toJson, which writes `extra` last, would replace the current
// value with the old one. The replay members are left out because their handling depends on
// whether the replay could be read.
constexpr std::array<const char*, 12> kKnownMembers = {"score",   "seed",    "orbits",   "difficulty",
                                                       "version", "runTime", "patterns", "stars",
                                                       "death",   "taps",    "name",     "at"};

bool isKnown(const std::string& member) {
  for (const char* known : kKnownMembers) {
    if (member == known) return true;
  }
  return false;
}

bool hasShape(const JsonValue& value) {
  if (!value.is_object()) return false;
  for (const char* text : {"name", "seed", "difficulty", "version", "death"}) {
    // The contains test has to come first, since indexing a const JSON object needs a key that
    // exists.
    if (!value.contains(text) || !value[text].is_string()) return false;
  }
  for (const char* number : {"score", "at", "orbits", "runTime", "patterns", "stars"}) {
    if (!value.contains(number) || !value[number].is_number()) return false;
  }
  if (!value.contains("taps") || !value["taps"].is_array()) return false;
  for (const JsonValue& tap : value["taps"]) {
    if (!tap.is_number()) return false;
  }
  // Ranking compares scores with `<`, which gives no usable order for NaN.
  return std::isfinite(value["score"].get<double>());
}

// A count of frames: a whole number from 0 to the largest int.
std::optional<int> frameCount(const JsonValue& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // The range is checked before the cast because converting an out-of-range double to int is
  // undefined. 120.0 passes as 120, while 120.5, -1 and NaN are refused.
  if (!(number >= 0 && number <= INT_MAX) || std::floor(number) != number) return std::nullopt;
  return static_cast<int>(number);
}

// Both replay members, well formed; absent otherwise (they then stay among the unknown members,
// and the row is kept but cannot be replayed). A rule this version does not know could change
// how the run plays, so it makes the replay unusable too.
std::optional<HallRowReplay> replayOf(const JsonValue& value) {
  if (!value.contains("frames") || !value.contains("rules") || !value["rules"].is_object())
    return std::nullopt;
  const auto frames = frameCount(value["frames"]);
  if (!frames) return std::nullopt;
  HallRowReplay replay{*frames, {}};
  for (const auto& [key, text] : value["rules"].items()) {
    if (!isRuleKey(key) || !text.is_string()) return std::nullopt;
    replay.rules.emplace_back(key, text.get<std::string>());
  }
  return replay;
}

}  // namespace

HallRow HallRow::fromRecord(const RunRecord& record, double at) {
  HallRow row;
  row.score = record.score;
  row.seed = record.seed;
  row.orbits = record.orbits;
  row.difficulty = record.difficulty;
  row.version = record.version;
  row.runTime = record.runTime;
  row.patterns = record.patterns;
  row.stars = record.stars;
  row.death = record.death;
  row.taps.assign(record.taps.begin(), record.taps.end());
  row.at = at;
  row.replay = HallRowReplay{record.frames, record.rules};
  return row;
}

std::optional<HallRow> HallRow::fromJson(const JsonValue& value) {
  if (!hasShape(value)) return std::nullopt;
  HallRow row;
  row.score = value["score"].get<double>();
  row.seed = value["seed"].get<std::string>();
  row.orbits = value["orbits"].get<double>();
  row.difficulty = value["difficulty"].get<std::string>();
  row.version = value["version"].get<std::string>();
  row.runTime = value["runTime"].get<double>();
  row.patterns = value["patterns"].get<double>();
  row.stars = value["stars"].get<double>();
  row.death = value["death"].get<std::string>();
  for (const JsonValue& tap : value["taps"]) row.taps.push_back(tap.get<double>());
  row.name = value["name"].get<std::string>();
  row.at = value["at"].get<double>();
  row.replay = replayOf(value);
  for (const auto& [member, content] : value.items()) {
    // Frames and rules leave `extra` only when they became a replay. With frames 12.5 the replay
    // is absent, so both members go to `extra` and are written back as they were found.
    const bool replayMember = member == "frames" || member == "rules";
    if (!isKnown(member) && !(replayMember && row.replay)) row.extra[member] = content;
  }
  return row;
}

JsonValue HallRow::toJson() const {
  JsonValue taps = JsonValue::array();
  for (double tap : this->taps) taps.push_back(tap);
  JsonValue json = {
      {"score", score},     {"seed", seed},       {"orbits", orbits},     {"difficulty", difficulty},
      {"version", version}, {"runTime", runTime}, {"patterns", patterns}, {"stars", stars},
      {"death", death},     {"taps", taps},       {"name", name},         {"at", at}};
  if (replay) {
    JsonValue rules = JsonValue::object();
    // Rules become object members, so if a key occurs twice in the list the later text wins.
    for (const auto& [key, text] : replay->rules) rules[key] = text;
    json["frames"] = replay->frames;
    json["rules"] = rules;
  }
  // For a row from fromJson these names differ from the ones written above, so nothing is
  // overwritten. Setting a replay on a row whose `extra` still holds frames or rules would break
  // that.
  for (const auto& [member, content] : extra.items()) json[member] = content;
  return json;
}

}  // namespace podem
