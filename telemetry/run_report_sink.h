// RunReportSink: the telemetry sink that turns a session's "run_start" and "run_end" events into
// RunReporter calls. The mode text (orbit count, hyphen, difficulty) is asked for when a run
// starts, because the controller resolves it at that moment.
#pragma once

#include <functional>
#include <string>

#include "core/telemetry_event.h"
#include "telemetry/run_reporter.h"

namespace podem {

class RunReportSink : public TelemetrySink {
 public:
  RunReportSink(RunReporter& reporter, std::function<std::string()> mode)
      : reporter_(reporter), mode_(std::move(mode)) {}
  void record(const TelemetryEvent& event) override;

 private:
  RunReporter& reporter_;
  std::function<std::string()> mode_;
};

// "3-pilot" for three orbits on pilot.
std::string reportMode(int orbits, const std::string& difficulty);

}  // namespace podem
