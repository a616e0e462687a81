#include "app/startup_trace.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace podem {

namespace {

using Clock = std::chrono::steady_clock;

bool enabled() {
  static const bool on = [] {
    const char* value = std::getenv("PODEM_STARTUP_TRACE");
    return value != nullptr && *value != '\0';
  }();
  return on;
}

// Milliseconds between the process's start (field 22 of /proc/self/stat, in clock ticks since
// boot) and now; negative when the kernel does not say.
double msSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto afterName = text.rfind(')');
  if (afterName == std::string::npos) return -1;
  std::istringstream fields(text.substr(afterName + 2));
  std::string field;
  for (int index = 3; index <= 22; ++index) fields >> field;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double ticks = std::strtod(field.c_str(), nullptr);
  return (static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - ticks / sysconf(_SC_CLK_TCK)) * 1000.0;
}

// Processor time of all the process's threads so far, in milliseconds.
double processCpuMs() {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) * 1000.0 + used.tv_nsec / 1e6;
}

double msSince(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

void StartupTrace::mark(std::string_view milestone) {
  if (!enabled()) return;
  static const Clock::time_point first = [] {
    std::fprintf(stderr, "[startup] main began %.0f ms after the process\n", msSinceProcessStart());
    return Clock::now();
  }();
  // The first mark is the origin itself, however long reading the process's start took.
  static bool marked = false;
  static Clock::time_point previous = first;
  const Clock::time_point now = marked ? Clock::now() : first;
  marked = true;
  std::fprintf(stderr, "[startup] %7.1f ms (+%6.1f), processor %7.1f ms: %.*s\n", msSince(first, now),
               msSince(previous, now), processCpuMs(), static_cast<int>(milestone.size()), milestone.data());
  previous = now;
}

}  // namespace podem
