#include "app/diagnostic_hooks.h"

namespace podem {

std::string passReport(const std::string& pass, bool flag) {
  if (!flag) return pass + ": flag is off";
  return pass + ": flag is on; no GPU pass in this build, the 2D picture stands";
}

void registerDiagnosticHooks(DiagnosticConsole& console, EventLog& log, const LaunchSettings& launch) {
  addTelemetryCommands(console, log);
  console.add("podemFog", [fog = launch.fog] { return passReport("fog", fog); });
  console.add("podemCrt", [crt = launch.crt] { return passReport("crt", crt); });
}

}  // namespace podem
