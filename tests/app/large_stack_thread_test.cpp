/*
 * Exercises running a task on a separate thread with a large stack while the caller waits,
 * optionally doing work of its own alongside, and how failures from either side come back to the
 * caller.
 */
#include "app/large_stack_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <future>
#include <stdexcept>

namespace podem {
namespace {

TEST(LargeStackThreadTest, RunsTheTaskOnAnotherThreadWithEightMebibytes) {
  const pthread_t caller = pthread_self();
  bool ran = false;
  std::size_t stackBytes = 0;
  LargeStackThread::run([&] {
    ran = !pthread_equal(pthread_self(), caller);
    pthread_attr_t attributes;
    // A failed assertion here leaves only the lambda; stackBytes then stays 0 and the size check
    // after the run fails as well.
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
    pthread_attr_getstacksize(&attributes, &stackBytes);
    pthread_attr_destroy(&attributes);
  });
  EXPECT_TRUE(ran);
  EXPECT_GE(stackBytes, LargeStackThread::kStackBytes);
}

TEST(LargeStackThreadTest, TaskFailureReachesTheCaller) {
  EXPECT_THROW(LargeStackThread::run([] { throw std::runtime_error("context"); }), std::runtime_error);
}

// The task waits for a signal only the work alongside gives: it sees it only if both run at once.
TEST(LargeStackThreadTest, WorkAlongsideRunsWhileTheTaskRuns) {
  std::promise<void> signal;
  bool signalled = false;
  LargeStackThread::run(
      [&] {
        // The wait is bounded so that running the two parts one after the other fails the test
        // after ten seconds and does not hang it.
        signalled = signal.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
      },
      [&] { signal.set_value(); });
  EXPECT_TRUE(signalled);
}

TEST(LargeStackThreadTest, FailureOfTheWorkAlongsideReachesTheCallerOnceTheTaskEnds) {
  bool taskEnded = false;
  EXPECT_THROW(LargeStackThread::run([&] { taskEnded = true; }, [] { throw std::runtime_error("present"); }),
               std::runtime_error);
  // The task writes to a local of the caller, so the exception must not escape before the task is
  // done.
  EXPECT_TRUE(taskEnded);
}

TEST(LargeStackThreadTest, ThreadStartFailureHasTheFixedMessage) {
  EXPECT_STREQ(ThreadStartError().what(), "unable to create thread with 8MiB stack");
}

}  // namespace
}  // namespace podem
