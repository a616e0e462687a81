/*
 * Chooses the address for run reports and obtains the transport that posts there. A non-empty
 * environment value wins over the built-in default, and the choice then has to pass the prefix
 * test.
 */
#include "telemetry/http_report_module.h"

#include <cstdlib>
#include <iostream>

#include "engine/plugin_module.h"

#ifndef PODEM_DEFAULT_REPORT_URL
#define PODEM_DEFAULT_REPORT_URL ""
#endif

namespace podem {

namespace {

bool isWebAddress(const std::string& url) {
  return url.starts_with("https://") || url.starts_with("http://");
}

}  // namespace

std::unique_ptr<ReportTransport> HttpReportModule::open(const std::string& endpoint) {
  // Looked up once; if the lookup throws, the next call tries again.
  static const OpenReportTransport openTransport =
      reinterpret_cast<OpenReportTransport>(PluginModule::entry(kName, kEntry));
  return std::unique_ptr<ReportTransport>(openTransport(endpoint));
}

std::string reportEndpoint() {
  const char* fromEnvironment = std::getenv("PODEM_REPORT_URL");
  std::string endpoint = fromEnvironment && *fromEnvironment ? fromEnvironment : PODEM_DEFAULT_REPORT_URL;
  if (endpoint.empty() || isWebAddress(endpoint)) return endpoint;
  std::cerr << "podem: PODEM_REPORT_URL is not an http(s) address; run reports are off\n";
  return "";
}

}  // namespace podem
