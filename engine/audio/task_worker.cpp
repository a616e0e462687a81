/*
 * Queues jobs and runs them one by one on a thread that the first post creates. The mutex guards
 * the queue and the stop flag shared by post, run and the destructor.
 */
#include "engine/audio/task_worker.h"

#include "engine/startup_gate.h"

namespace podem {

TaskWorker::~TaskWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void TaskWorker::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) {
      thread_ = std::thread([this] { run(); });
    }
  }
  wake_.notify_one();
}

void TaskWorker::run() {
  StartupGate::wait();
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) {
      return;
    }
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so other threads, or the job itself, can post.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace podem
