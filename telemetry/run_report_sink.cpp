/*
 * Translates the two run events into reporter calls and ignores all others; a score that is
 * missing, not a number or not finite is left out.
 */
#include "telemetry/run_report_sink.h"

#include <cmath>

namespace podem {

void RunReportSink::record(const TelemetryEvent& event) {
  if (event.type == "run_start") {
    reporter_.runStart(mode_());
    return;
  }
  if (event.type != "run_end") return;
  ReportValues values;
  const JsonValue& payload = event.payload;
  if (payload.contains("score") && payload["score"].is_number()) {
    double score = payload["score"].get<double>();
    if (std::isfinite(score)) values.score = score;
  }
  // Without a reason a null value is still passed, which is reported as "unknown".
  values.detail = payload.contains("deathReason") ? payload["deathReason"] : JsonValue();
  reporter_.runEnd("over", values);
}

std::string reportMode(int orbits, const std::string& difficulty) {
  return std::to_string(orbits) + "-" + difficulty;
}

}  // namespace podem
