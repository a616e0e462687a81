/*
 * Gathers typed input into lines without blocking and answers them from a map of named commands.
 * poll appends what one read delivers to pending_, cuts off the finished lines and passes them to
 * answer, which prints the command's result or the list of known names. Text without a newline
 * stays in pending_ for a later poll.
 */
#include "telemetry/diagnostic_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "core/json_text.h"
#include "telemetry/event_log.h"

namespace podem {

namespace {

// Bounds the work of one poll when a lot of text is pasted at once.
constexpr size_t kReadChunk = 4096;

// Blanks and semicolons go first, so that "podemTelemetry.clear() ;" then ends in the "()" removed
// last.
std::string_view commandName(std::string_view line) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && (isBlank(line.back()) || line.back() == ';')) line.remove_suffix(1);
  if (line.ends_with("()")) line.remove_suffix(2);
  return line;
}

}  // namespace

DiagnosticConsole::DiagnosticConsole(int inputFd, std::ostream& out) : inputFd_(inputFd), out_(out) {}

void DiagnosticConsole::add(const std::string& name, Command command) {
  commands_[name] = std::move(command);
}

void DiagnosticConsole::poll() {
  if (!inputOpen_) return;
  pollfd input{inputFd_, POLLIN, 0};
  // A zero timeout returns at once. A hang-up also goes on to the read, which then reports the end
  // of input.
  if (::poll(&input, 1, 0) <= 0 || !(input.revents & (POLLIN | POLLHUP))) return;
  char buffer[kReadChunk];
  ssize_t count = ::read(inputFd_, buffer, sizeof buffer);
  // These errors are passing ones, so the input stays open for the next poll.
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) {
    inputOpen_ = false;  // end of input (or an unusable descriptor): stop asking
    return;
  }
  pending_.append(buffer, static_cast<size_t>(count));
  for (size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    answer(line);
  }
}

void DiagnosticConsole::answer(std::string_view line) {
  std::string_view name = commandName(line);
  if (name.empty()) return;
  auto found = commands_.find(name);
  if (found != commands_.end()) {
    out_ << found->second() << std::endl;
    return;
  }
  out_ << "[podem] unknown command " << name << "; known:";
  for (const auto& [known, command] : commands_) out_ << " " << known << "()";
  out_ << std::endl;
}

// The commands hold the log by reference, so it must live as long as they can be called.
void addTelemetryCommands(DiagnosticConsole& console, EventLog& log) {
  console.add("podemTelemetry.summary", [&log] { return jsonText(log.summary(), 2); });
  console.add("podemTelemetry.exportJson", [&log] { return log.exportJson(); });
  console.add("podemTelemetry.clear", [&log] {
    log.clear();
    return std::string("[podem] telemetry cleared");
  });
}

}  // namespace podem
