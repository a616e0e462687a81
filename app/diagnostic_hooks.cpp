/*
 * Binds the event log's commands and the two pass reports to console names.
 */
#include "app/diagnostic_hooks.h"

namespace podem {

void registerDiagnosticHooks(DiagnosticConsole& console, EventLog& log, PassReports reports) {
  addTelemetryCommands(console, log);
  console.add("podemFog", std::move(reports.fog));
  console.add("podemCrt", std::move(reports.crt));
}

}  // namespace podem
