/*
 * Feeds typed commands through a pipe and compares the exact text the console prints, then does
 * the same for events printed by the sink. Tests write to one end of the pipe, poll() reads the
 * other, and answers collect in a string stream. Input may arrive in pieces, so a command runs
 * only once its newline has come.
 */
#include "telemetry/diagnostic_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "telemetry/console_event_sink.h"
#include "telemetry/event_log.h"

namespace podem {
namespace {

class DiagnosticConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void type(const std::string& text) {
    ASSERT_EQ(write(fds_[1], text.data(), text.size()), ssize_t(text.size()));
  }
  // Closing the write end is what makes the reader see end of input; the -1 keeps TearDown from
  // closing the same descriptor twice.
  void endInput() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  int input() const { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
};

TEST_F(DiagnosticConsoleTest, AnswersTelemetryCommandsTypedOnInput) {
  std::ostringstream out;
  DiagnosticConsole console(input(), out);
  EventLog log(nullptr);
  addTelemetryCommands(console, log);
  log.record({"pattern_enter", 5, {{"patternId", "bridge"}}});

  console.poll();  // nothing typed yet: returns at once
  EXPECT_EQ(out.str(), "");
  type("podemTelemetry.summary");
  console.poll();
  EXPECT_EQ(out.str(), "");  // waits for the end of the line
  // The first bytes finish the command left half typed above. The second command shows that
  // leading spaces and a trailing semicolon are accepted.
  type("()\n  podemTelemetry.exportJson();\n");
  console.poll();
  EXPECT_EQ(out.str(), log.summary().dump(2) + "\n" + log.exportJson() + "\n");

  out.str("");
  // The unknown command is reported without its parentheses, and the blank last line prints
  // nothing.
  type("podemTelemetry.clear()\nwhatever()\n\n");
  console.poll();
  EXPECT_TRUE(log.allEvents().empty());
  EXPECT_EQ(out.str(),
            "[podem] telemetry cleared\n[podem] unknown command whatever; known: podemTelemetry.clear() "
            "podemTelemetry.exportJson() podemTelemetry.summary()\n");
}

TEST_F(DiagnosticConsoleTest, OtherAccessorsJoinTheRegistryAndEndOfInputStopsReading) {
  std::ostringstream out;
  DiagnosticConsole console(input(), out);
  console.add("podemFog.report", [] { return std::string("fog: 3 layers"); });
  type("podemFog.report()\n");
  endInput();
  console.poll();
  // Polling again after the input has ended must neither block nor repeat the answer.
  console.poll();
  EXPECT_EQ(out.str(), "fog: 3 layers\n");
}

TEST(ConsoleEventSink, PrintsOneLinePerEvent) {
  std::ostringstream out;
  ConsoleEventSink sink(out);
  // The timestamp 12.5 is not printed, payload keys keep the order given, and the whole number 3.0
  // comes out as 3.
  sink.record({"death", 12.5, {{"reason", "LATE_INPUT"}, {"patternId", "gauntlet"}, {"at", 3.0}}});
  sink.record({"run_start", 0, JsonValue::object()});
  EXPECT_EQ(out.str(),
            "[podem] death {\"reason\":\"LATE_INPUT\",\"patternId\":\"gauntlet\",\"at\":3}\n"
            "[podem] run_start {}\n");
}

}  // namespace
}  // namespace podem
