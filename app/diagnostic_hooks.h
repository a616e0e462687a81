// Diagnostic hooks: the names the diagnostic console answers to — the event log under
// podemTelemetry, and the reports of the fog pass and of the picture-disturbance (CRT) pass under
// podemFog and podemCrt. The game session registers them once, with the debug launch key.
#pragma once

#include <functional>
#include <string>

#include "core/launch_settings.h"
#include "telemetry/diagnostic_console.h"
#include "telemetry/event_log.h"

namespace podem {

// Where podemFog and podemCrt take their answers. This is the one place the shader passes' reports
// plug in: once the renderer offers its fogReport and crtReport, the game session hands those in
// here instead of flagReports().
struct PassReports {
  std::function<std::string()> fog;
  std::function<std::string()> crt;
};

// Reports that know only the launch flags: a pass whose flag is off says so; a pass whose flag is
// on says that there is no pass report to give, and the 2D picture stands.
PassReports flagReports(const LaunchSettings& launch);

// The report of a pass that this build draws without: its flag, and that the pass is absent.
std::string passReport(const std::string& pass, bool flag);

void registerDiagnosticHooks(DiagnosticConsole& console, EventLog& log, PassReports reports);

}  // namespace podem
