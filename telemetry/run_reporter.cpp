/*
 * Follows one run at a time, held in open_ and copied to the store under kOpenRunKey. runStart
 * opens it, update and progress change it, and runEnd or an accepted closeTab clears both copies.
 * A copy that survives is what recover() reports at the next launch, so recover() has to run
 * before the first runStart, which writes to the same key.
 */
#include "telemetry/run_reporter.h"

#include <cmath>
#include <exception>

#include "core/json_text.h"
#include "store/guarded_store.h"
#include "store/utf8.h"

namespace podem {

namespace {

constexpr size_t kPlayerIdLength = 32;

bool isPlayerId(const std::string& text) {
  if (text.size() != kPlayerIdLength) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Lower-cased and filtered like the reports' collectors expect: a-z, 0-9, "_" and "-" stay, any
// other character becomes "_" (two for characters outside the basic plane, which count as two
// units there). Two non-ASCII letters lower-case into ASCII text.
std::string detailCharacters(char32_t point) {
  if (point >= U'A' && point <= U'Z') point = point - U'A' + U'a';
  if ((point >= U'a' && point <= U'z') || (point >= U'0' && point <= U'9') || point == U'_' ||
      point == U'-') {
    return std::string(1, static_cast<char>(point));
  }
  if (point == U'\u212A') return "k";   // Kelvin sign
  if (point == U'\u0130') return "i_";  // capital I with dot: i and a combining dot
  return point >= 0x10000 ? "__" : "_";
}

// Rounds to tenths: 12.36 becomes floor(124.1) / 10 = 12.4.
double roundedSeconds(double seconds) {
  return std::floor(seconds * 10 + 0.5) / 10;
}

// Reads the stored player id, or draws and stores a new one; empty when no id can be drawn.
std::string playerId(KeyValueStore* store, const RandomHex& randomHex) {
  std::string stored = readGuarded(store, kPlayerKey).value_or("");
  if (isPlayerId(stored)) return stored;
  try {
    // Sixteen bytes give the 32 digits an id needs; the check below turns away a generator that
    // returns less or other characters.
    std::string fresh = randomHex(16).substr(0, kPlayerIdLength);
    if (!isPlayerId(fresh)) return "";
    writeGuarded(store, kPlayerKey, fresh);
    return fresh;
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace

std::string sanitiseDetail(const JsonValue& detail) {
  if (!detail.is_string() || detail.get_ref<const std::string&>().empty()) return "unknown";
  const std::string& raw = detail.get_ref<const std::string&>();
  std::string text;
  // Stops once enough characters are collected. A two-character replacement can overshoot by one,
  // 31 + 2 = 33, hence the final cut.
  for (size_t at = 0; at < raw.size() && text.size() < kDetailLength;) {
    text += detailCharacters(nextCodePoint(raw, at));
  }
  return text.substr(0, kDetailLength);
}

RunReporter::RunReporter(bool enabled, std::string version, std::string platform, ReportSend send,
                         KeyValueStore* store, const RandomHex& randomHex)
    : enabled_(enabled),
      version_(std::move(version)),
      platform_(std::move(platform)),
      send_(std::move(send)),
      store_(store) {
  if (!enabled_) return;
  player_ = playerId(store_, randomHex);
  enabled_ = !player_.empty();  // reports are anonymous but never without an id
}

void RunReporter::recover() {
  if (!enabled_) return;
  auto stored = readGuarded(store_, kOpenRunKey);
  if (!stored || stored->empty()) return;
  // Removed before it is parsed or sent, so a damaged record is not met again at every launch and
  // a run is not recovered twice.
  removeGuarded(store_, kOpenRunKey);
  // With exceptions off, bad text gives a discarded value, which fails the is_object test below.
  JsonValue record = JsonValue::parse(*stored, nullptr, false);
  if (!record.is_object() || !record.contains("seconds") || !record["seconds"].is_number() ||
      !record.contains("mode") || !record["mode"].is_string()) {
    return;
  }
  OpenRun run{record["mode"].get<std::string>(), record["seconds"].get<double>(), std::nullopt, std::nullopt};
  if (!std::isfinite(run.seconds)) return;
  ReportValues values;
  if (record.contains("score") && record["score"].is_number()) values.score = record["score"].get<double>();
  if (record.contains("detail")) values.detail = record["detail"];
  // Stored values pass through the same rounding and filtering as live ones, so a detail that is
  // not text becomes "unknown".
  apply(run, values);
  sendGuarded(endReport("closed", run), false);
}

void RunReporter::runStart(const std::string& mode) {
  if (!enabled_) return;
  open_ = OpenRun{mode, 0, std::nullopt, std::nullopt};
  sinceSave_ = 0;
  JsonValue start = report("run_start");
  start["mode"] = mode;
  sendGuarded(start, false);
  // Saved at once, so a run killed before the first periodic save can still be recovered.
  save();
}

void RunReporter::update(double dt, bool playing) {
  // Written as !(dt > 0) so that NaN is refused too; added once, it would spoil the total for
  // good.
  if (!open_ || !playing || !(dt > 0)) return;
  open_->seconds += dt;
  sinceSave_ += dt;
  // Only playing time counts towards the interval. A run killed at 29 seconds with its last save
  // at 15 is later reported with 15.
  if (sinceSave_ >= kOpenRunSaveInterval) {
    sinceSave_ = 0;
    save();
  }
}

void RunReporter::progress(const ReportValues& values) {
  if (!open_) return;
  apply(*open_, values);
  save();
}

void RunReporter::runEnd(const std::string& outcome, const ReportValues& values) {
  if (!open_) return;
  apply(*open_, values);
  // Copied because open_ is emptied before the report is built. The stored copy also goes first,
  // so an ended run is not reported again as "closed".
  OpenRun ended = *open_;
  open_.reset();
  removeGuarded(store_, kOpenRunKey);
  sendGuarded(endReport(outcome, ended), false);
}

void RunReporter::closeTab(const ReportValues& values) {
  if (!open_) return;
  apply(*open_, values);
  // Stores the final values before the send that may block, so they survive if the process is
  // killed meanwhile.
  save();
  if (!sendGuarded(endReport("closed", *open_), true)) return;  // the saved run is sent next start
  open_.reset();
  removeGuarded(store_, kOpenRunKey);
}

// An absent value or a non-finite score leaves what the run already had. Otherwise 41.5 becomes 42
// and -3 becomes 0.
void RunReporter::apply(OpenRun& run, const ReportValues& values) {
  if (values.score && std::isfinite(*values.score))
    run.score = std::max(0.0, std::floor(*values.score + 0.5));
  if (values.detail) run.detail = sanitiseDetail(*values.detail);
}

void RunReporter::save() {
  if (!open_) return;
  JsonValue record = {{"mode", open_->mode}, {"seconds", roundedSeconds(open_->seconds)}};
  if (open_->score) record["score"] = *open_->score;
  if (open_->detail) record["detail"] = *open_->detail;
  writeGuarded(store_, kOpenRunKey, jsonText(record));
}

JsonValue RunReporter::report(const std::string& event) const {
  return {{"event", event},
          {"game", kReportGameId},
          {"version", version_},
          {"platform", platform_},
          {"player", player_}};
}

// Score and detail are left out, not sent as null, when the run never received them.
JsonValue RunReporter::endReport(const std::string& outcome, const OpenRun& run) const {
  JsonValue end = report("run_end");
  end["outcome"] = outcome;
  end["mode"] = run.mode;
  end["seconds"] = roundedSeconds(run.seconds);
  if (run.score) end["score"] = *run.score;
  if (run.detail) end["detail"] = *run.detail;
  return end;
}

// A standard exception from building the text or from the transport counts as not sent, so
// reporting does not interrupt the caller.
bool RunReporter::sendGuarded(const JsonValue& report, bool closing) {
  try {
    return send_ && send_(jsonText(report), closing);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace podem
