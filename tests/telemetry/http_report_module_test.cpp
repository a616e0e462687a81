/*
 * Checks that reportEndpoint() passes on an https address from PODEM_REPORT_URL unchanged and
 * gives an empty string for ftp and file addresses.
 */
#include "telemetry/http_report_module.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace podem {
namespace {

TEST(HttpReportModule, EndpointComesFromTheEnvironment) {
  const std::pair<const char*, std::string> cases[] = {
      {"https://reports.example.org/run", "https://reports.example.org/run"},
      {"ftp://reports.example.org/run", ""},
      {"file:///etc/passwd", ""}};
  for (const auto& [value, expected] : cases) {
    setenv("PODEM_REPORT_URL", value, 1);
    EXPECT_EQ(reportEndpoint(), expected) << value;
  }
  // Keeps the last value from reaching later tests in this process.
  unsetenv("PODEM_REPORT_URL");
}

}  // namespace
}  // namespace podem
