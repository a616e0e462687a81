// HttpReportModule: the HTTP report transport, reached through the module that holds it and the
// network libraries it links, loaded when a report endpoint is configured. Also says which endpoint.
#pragma once

#include <memory>
#include <string>

#include "telemetry/report_transport.h"

namespace podem {

// The module's one entry point: a transport posting to `endpoint`, handed over to the caller.
using OpenReportTransport = ReportTransport* (*)(const std::string& endpoint);

class HttpReportModule {
 public:
  static constexpr const char* kName = "podem-http";
  static constexpr const char* kEntry = "podemOpenHttpReportTransport";

  // A transport posting to `endpoint`; throws std::runtime_error when the module cannot be loaded.
  static std::unique_ptr<ReportTransport> open(const std::string& endpoint);
};

// The collection endpoint: the PODEM_REPORT_URL environment variable when set and not empty,
// otherwise the default built in; empty (reporting off) when neither is an http(s) address.
std::string reportEndpoint();

}  // namespace podem
