/*
 * Checks that one TaskWorker runs posted jobs in posting order, on a thread other than the
 * caller's.
 */
#include "engine/audio/task_worker.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace podem {
namespace {

TEST(TaskWorkerTest, RunsJobsInOrderOffTheCallingThread) {
  std::vector<int> order;
  std::promise<std::thread::id> ranOn;
  std::promise<void> finished;
  {
    TaskWorker worker;
    for (int i = 0; i < 5; ++i) {
      worker.post([&order, i] { order.push_back(i); });
    }
    worker.post([&] { ranOn.set_value(std::this_thread::get_id()); });
    worker.post([&] { finished.set_value(); });
    // The vector has no lock; it is read only after this wait, which the last posted job releases.
    finished.get_future().wait();
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_NE(ranOn.get_future().get(), std::this_thread::get_id());
}

}  // namespace
}  // namespace podem
