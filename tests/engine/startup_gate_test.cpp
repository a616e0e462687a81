// Background start-up work passes an open gate at once, waits at a closed one until it opens, and is
// never held for good.
#include "engine/startup_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace podem {
namespace {

TEST(StartupGate, HoldsBackgroundWorkOnlyWhileClosed) {
  StartupGate::wait();  // open unless closed: passes at once

  StartupGate::close();
  std::atomic<bool> passed = false;
  std::thread worker([&passed] {
    StartupGate::wait();
    passed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(passed);
  StartupGate::open();
  worker.join();
  EXPECT_TRUE(passed);
}

TEST(StartupGate, AGateNobodyOpensLetsWorkThroughAfterTheLongestHold) {
  StartupGate::close();
  const auto start = std::chrono::steady_clock::now();
  StartupGate::wait();
  EXPECT_GE(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(StartupGate::kLongestHoldMs - 50));
  StartupGate::open();
}

}  // namespace
}  // namespace podem
