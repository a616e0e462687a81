// RemoteReporting: the desktop wiring of run reports, owned by the application controller. It
// opens the HTTP report transport for the configured endpoint, the RunReporter (off when the launch
// keys debug/seed/pattern are given or no endpoint is configured) and the RunReportSink, and
// moves the network on from the game thread each update step.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/key_value_store.h"
#include "core/launch_settings.h"
#include "telemetry/http_report_module.h"
#include "telemetry/run_report_sink.h"
#include "telemetry/run_reporter.h"

namespace podem {

class RemoteReporting {
 public:
  // `mode` gives the current mode text ("3-pilot") when a run starts. Sends any run left open by
  // the previous launch.
  RemoteReporting(const LaunchSettings& launch, KeyValueStore* store, std::function<std::string()> mode,
                  std::string endpoint = reportEndpoint());

  RunReporter& reporter() { return reporter_; }
  TelemetrySink& sink() { return sink_; }

  // Called at the start of every update step.
  void update(double dt, bool playing);

 private:
  std::unique_ptr<ReportTransport> sender_;  // none without an endpoint
  RunReporter reporter_;
  RunReportSink sink_;
};

}  // namespace podem
