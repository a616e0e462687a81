// Diagnostic hooks: the names the diagnostic console answers to — the event log under
// podemTelemetry, and the reports of the fog pass and of the picture-disturbance (CRT) pass under
// podemFog and podemCrt. The game session registers them once, with the debug launch key.
#pragma once

#include <functional>
#include <string>

#include "telemetry/diagnostic_console.h"
#include "telemetry/event_log.h"

namespace podem {

// Where podemFog and podemCrt take their answers: the renderer's reports of its fog and
// disturbance passes.
struct PassReports {
  std::function<std::string()> fog;
  std::function<std::string()> crt;
};

void registerDiagnosticHooks(DiagnosticConsole& console, EventLog& log, PassReports reports);

}  // namespace podem
