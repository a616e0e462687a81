// DiagnosticConsole: a registry of named diagnostic commands answered on standard output while
// the debug launch key is on. Lines typed on the input (e.g. "podemTelemetry.summary()") are
// collected without blocking each time the game thread polls, and each known command's answer is
// printed. The controller registers the event log here and, when the renderer exists, the fog
// and CRT reports.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

namespace podem {

class EventLog;

class DiagnosticConsole {
 public:
  using Command = std::function<std::string()>;

  // Reads lines from the file descriptor (standard input: 0), answers on `out`.
  DiagnosticConsole(int inputFd, std::ostream& out);

  // A command named like "podemTelemetry.summary"; typed with or without "()" and ";".
  void add(const std::string& name, Command command);

  // Answers every complete line that has arrived; never waits for input.
  void poll();

  // Answers one line as if it had been typed.
  void answer(std::string_view line);

 private:
  int inputFd_;
  std::ostream& out_;
  std::map<std::string, Command, std::less<>> commands_;
  std::string pending_;
  bool inputOpen_ = true;
};

// podemTelemetry.summary(), podemTelemetry.exportJson() and podemTelemetry.clear().
void addTelemetryCommands(DiagnosticConsole& console, EventLog& log);

}  // namespace podem
