#include "app/diagnostic_hooks.h"

namespace podem {

std::string passReport(const std::string& pass, bool flag) {
  if (!flag) return pass + ": flag is off";
  return pass + ": flag is on; no GPU pass in this build, the 2D picture stands";
}

PassReports flagReports(const LaunchSettings& launch) {
  return {[fog = launch.fog] { return passReport("fog", fog); },
          [crt = launch.crt] { return passReport("crt", crt); }};
}

void registerDiagnosticHooks(DiagnosticConsole& console, EventLog& log, PassReports reports) {
  addTelemetryCommands(console, log);
  console.add("podemFog", std::move(reports.fog));
  console.add("podemCrt", std::move(reports.crt));
}

}  // namespace podem
