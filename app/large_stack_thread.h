// LargeStackThread: runs one task on a fresh thread with an 8 MiB stack; join() waits for it and
// hands an exception thrown by the task back to the caller. The desktop host builds its
// application context this way at start, and does its own start-up work meanwhile.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <exception>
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

  // Starts the task; throws ThreadStartError when the thread cannot be made.
  explicit LargeStackThread(std::function<void()> task);
  // Waits for a task that was not joined (its failure is then dropped).
  ~LargeStackThread();
  LargeStackThread(const LargeStackThread&) = delete;
  LargeStackThread& operator=(const LargeStackThread&) = delete;

  // Waits for the task to finish; rethrows what it threw. Call once.
  void join();

  // Starts the task and waits for it.
  static void run(std::function<void()> task);

 private:
  static void* runTask(void* self);

  std::function<void()> task_;
  std::exception_ptr failure_;
  pthread_t thread_{};
  bool joined_ = false;
};

}  // namespace podem
