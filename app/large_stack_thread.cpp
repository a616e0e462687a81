#include "app/large_stack_thread.h"

#include <utility>

namespace podem {

LargeStackThread::LargeStackThread(std::function<void()> task) : task_(std::move(task)) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) throw ThreadStartError();
  const bool started = pthread_attr_setstacksize(&attributes, kStackBytes) == 0 &&
                       pthread_create(&thread_, &attributes, &runTask, this) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) throw ThreadStartError();
}

LargeStackThread::~LargeStackThread() {
  if (!joined_) pthread_join(thread_, nullptr);
}

void LargeStackThread::join() {
  pthread_join(thread_, nullptr);
  joined_ = true;
  if (failure_) std::rethrow_exception(failure_);
}

void LargeStackThread::run(std::function<void()> task) {
  LargeStackThread(std::move(task)).join();
}

void* LargeStackThread::runTask(void* self) {
  auto* thread = static_cast<LargeStackThread*>(self);
  try {
    thread->task_();
  } catch (...) {
    thread->failure_ = std::current_exception();
  }
  return nullptr;
}

}  // namespace podem
