// LargeStackThread: runs one task on a fresh thread with an 8 MiB stack and waits for it; an
// exception thrown by the task comes back to the caller. The desktop host builds its application
// context this way at start.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace podem {

// The worker thread itself could not be started.
class ThreadStartError : public std::runtime_error {
 public:
  ThreadStartError() : std::runtime_error("unable to create thread with 8MiB stack") {}
};

class LargeStackThread {
 public:
  static constexpr std::size_t kStackBytes = std::size_t{8} << 20;

  static void run(const std::function<void()>& task);
};

}  // namespace podem
