// RunReporter: anonymous remote run reports (a run started; how, when and with what score it
// ended). The open run is saved in the store while it lasts, so a run cut short by a crash or a
// kill is reported with outcome "closed" at the next start. The controller drives it every
// step and at hide and close; the RunReportSink turns session events into its calls. When
// disabled (debug/seed/pattern launch keys, or no endpoint) it never opens a run: no player id
// is created, nothing is stored or sent.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/key_value_store.h"
#include "core/telemetry_event.h"

namespace podem {

inline constexpr const char* kReportGameId = "podem3";
inline constexpr const char* kPlayerKey = "podem:player";
inline constexpr const char* kOpenRunKey = "podem:open";
inline constexpr double kOpenRunSaveInterval = 15;
inline constexpr size_t kDetailLength = 32;
// What the desktop build reports as its platform.
inline constexpr const char* kDesktopPlatform = "windows";

// Posts a report body; with closing true it may block briefly and tells whether the report was
// accepted, otherwise it only starts the request and reports success.
using ReportSend = std::function<bool(const std::string& body, bool closing)>;
// Hexadecimal text of that many cryptographically random bytes.
using RandomHex = std::function<std::string(size_t bytes)>;

// Optional facts applied to the open run: a score, and a detail (any JSON value; a missing,
// non-text or empty detail reads as "unknown").
struct ReportValues {
  std::optional<double> score;
  std::optional<JsonValue> detail;
};

// Lower case, characters other than a-z 0-9 _ - replaced by "_", cut to 32; "unknown" for a
// value that is not text or is empty.
std::string sanitiseDetail(const JsonValue& detail);

class RunReporter {
 public:
  RunReporter(bool enabled, std::string version, std::string platform, ReportSend send, KeyValueStore* store,
              const RandomHex& randomHex);

  void recover();
  void runStart(const std::string& mode);
  void update(double dt, bool playing);
  void progress(const ReportValues& values);
  void runEnd(const std::string& outcome, const ReportValues& values);
  void closeTab(const ReportValues& values);
  bool isOpen() const { return open_.has_value(); }

  bool enabled() const { return enabled_; }
  const std::string& player() const { return player_; }

 private:
  struct OpenRun {
    std::string mode;
    double seconds = 0;
    std::optional<double> score;
    std::optional<std::string> detail;
  };

  // A finite score becomes max(0, round(score)); a given detail is sanitised.
  static void apply(OpenRun& run, const ReportValues& values);
  void save();
  JsonValue report(const std::string& event) const;
  JsonValue endReport(const std::string& outcome, const OpenRun& run) const;
  bool sendGuarded(const JsonValue& report, bool closing);

  bool enabled_;
  std::string version_;
  std::string platform_;
  ReportSend send_;
  KeyValueStore* store_;
  std::string player_;
  std::optional<OpenRun> open_;
  double sinceSave_ = 0;
};

}  // namespace podem
