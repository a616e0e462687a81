// The HTTP report module's entry point: the game loads this module only when reporting is on, so
// the network and TLS libraries it links are not loaded with the game.
#include <type_traits>

#include "telemetry/http/http_report_sender.h"
#include "telemetry/http_report_module.h"

extern "C" __attribute__((visibility("default"))) podem::ReportTransport* podemOpenHttpReportTransport(
    const std::string& endpoint) {
  return new podem::HttpReportSender(endpoint);
}

// The loader calls the entry through this type.
static_assert(std::is_same_v<decltype(&podemOpenHttpReportTransport), podem::OpenReportTransport>);
