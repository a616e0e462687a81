// Fuzzes the diagnostic console's input: the bytes arrive on a pipe, as typed, and are answered
// with the telemetry commands registered over a log holding one event.
#include <unistd.h>

#include <sstream>

#include "fuzz/fuzz_input.h"
#include "telemetry/diagnostic_console.h"
#include "telemetry/event_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace podem;
  int ends[2];
  fuzzCheck(::pipe(ends) == 0, "a pipe opens");
  // libFuzzer's default limit on an input (4096 bytes) fits a pipe's buffer, so this never blocks.
  fuzzCheck(::write(ends[1], data, size) == static_cast<ssize_t>(size), "the input fits the pipe");
  ::close(ends[1]);
  EventLog log(nullptr);
  log.record(TelemetryEvent{"run_start", 0, JsonValue::object()});
  std::ostringstream out;
  DiagnosticConsole console(ends[0], out);
  addTelemetryCommands(console, log);
  for (std::size_t read = 0; read <= size; read += 4096) console.poll();
  ::close(ends[0]);
  return 0;
}
