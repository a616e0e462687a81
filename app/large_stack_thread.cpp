/*
 * Runs the task through pthreads, since std::thread cannot set a stack size. The Job lives on the
 * caller's stack, so once the thread has started, run() joins it on every way out.
 */
#include "app/large_stack_thread.h"

#include <pthread.h>

#include <exception>

namespace podem {

namespace {

struct Job {
  const std::function<void()>* task;
  std::exception_ptr failure;
};

void* runJob(void* raw) {
  auto* job = static_cast<Job*>(raw);
  try {
    (*job->task)();
  } catch (...) {
    // An exception leaving a thread's start function would end the program, so it is stored for
    // the caller to rethrow after the join.
    job->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void LargeStackThread::run(const std::function<void()>& task) {
  run(task, [] {});
}

void LargeStackThread::run(const std::function<void()>& task, const std::function<void()>& alongside) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) throw ThreadStartError();
  Job job{&task, nullptr};
  pthread_t thread;
  const bool started = pthread_attr_setstacksize(&attributes, kStackBytes) == 0 &&
                       pthread_create(&thread, &attributes, &runJob, &job) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) throw ThreadStartError();
  try {
    alongside();
  } catch (...) {
    // When both sides throw, the exception from alongside goes to the caller and the task's is
    // dropped.
    pthread_join(thread, nullptr);
    throw;
  }
  pthread_join(thread, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace podem
