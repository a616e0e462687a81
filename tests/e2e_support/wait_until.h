// waitUntil: how the end-to-end tests wait — on something they can observe (a window mapped, a
// store key written, pixels changed, a process gone), polled often, with a limit generous enough
// for a machine busy with builds. A test that passes never waits the limit out.
#pragma once

#include <chrono>
#include <functional>

namespace podem::e2e {

inline constexpr std::chrono::seconds kPatience{90};

// Polls `ready` until it holds (true) or `limit` has passed (false).
bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = kPatience);

}  // namespace podem::e2e
