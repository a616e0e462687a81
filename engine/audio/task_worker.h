// TaskWorker: one background thread that runs posted jobs in order. AudioDevice uses it to decode
// sound files off the game thread; results travel back through AudioDevice::post. Its jobs start
// once the start-up gate is open.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace podem {

class TaskWorker {
 public:
  TaskWorker() = default;
  // Lets the running job finish, drops the jobs not yet started and joins the thread.
  ~TaskWorker();
  TaskWorker(const TaskWorker&) = delete;
  TaskWorker& operator=(const TaskWorker&) = delete;

  void post(std::function<void()> job);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // started by the first post
};

}  // namespace podem
