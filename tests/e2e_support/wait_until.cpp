#include "tests/e2e_support/wait_until.h"

#include <thread>

namespace podem::e2e {

namespace {
constexpr std::chrono::milliseconds kPoll{50};
}  // namespace

bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

}  // namespace podem::e2e
