/*
 * Reads the two clocks as fractional milliseconds; the steady one suits measuring intervals, since
 * changing the system time does not move it.
 */
#include "app/desktop_controller_host.h"

#include <chrono>

namespace podem {

double DesktopControllerHost::monotonicMs() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double DesktopControllerHost::wallClockMs() const {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace podem
