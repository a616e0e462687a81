// LargeStackThread: runs one task on a fresh thread with an 8 MiB stack and waits for it, doing
// other work alongside if asked; an exception thrown by the task comes back to the caller. The
// executable builds its application context this way at start, and the desktop host draws the
// first frame this way while the window shows.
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
  // Runs `alongside` on the calling thread while the task runs; returns when both are done.
  static void run(const std::function<void()>& task, const std::function<void()>& alongside);
};

}  // namespace podem
