/*
 * Blocks callers on a condition variable until another thread clears one process-wide flag, or
 * until the deadline set at closing passes.
 */
#include "engine/startup_gate.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace podem {

namespace {

using Clock = std::chrono::steady_clock;

struct GateState {
  std::mutex mutex;
  std::condition_variable opened;
  bool closed = false;
  Clock::time_point deadline;
};

GateState& state() {
  static GateState gate;
  return gate;
}

}  // namespace

void StartupGate::close() {
  GateState& gate = state();
  std::lock_guard lock(gate.mutex);
  gate.closed = true;
  gate.deadline = Clock::now() + std::chrono::milliseconds(kLongestHoldMs);
}

void StartupGate::open() {
  GateState& gate = state();
  {
    std::lock_guard lock(gate.mutex);
    gate.closed = false;
  }
  gate.opened.notify_all();
}

void StartupGate::wait() {
  GateState& gate = state();
  std::unique_lock lock(gate.mutex);
  // The predicate is tested before any sleep, so a gate that was never closed returns at once
  // although its deadline was never set.
  gate.opened.wait_until(lock, gate.deadline, [&gate] { return !gate.closed; });
}

}  // namespace podem
