// Diagnostic hooks: the names the diagnostic console answers to — the event log under
// podemTelemetry, and the fog and CRT pass reports under podemFog and podemCrt. The shader passes
// are not part of this build, so those two report the launch flag and that the 2D picture stands.
#pragma once

#include <string>

#include "core/launch_settings.h"
#include "telemetry/diagnostic_console.h"
#include "telemetry/event_log.h"

namespace podem {

// The report of a GPU pass that this build draws without: its flag, and that the pass is absent.
std::string passReport(const std::string& pass, bool flag);

void registerDiagnosticHooks(DiagnosticConsole& console, EventLog& log, const LaunchSettings& launch);

}  // namespace podem
