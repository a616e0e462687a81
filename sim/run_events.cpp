#include "sim/run_events.h"

#include <utility>

namespace podem {
namespace {

// A stand-in for a missing clock; stateless, so every session may share it.
const Clock& stoppedClock() {
  static const ManualClock stopped;
  return stopped;
}

}  // namespace

RunEvents::RunEvents(std::vector<TelemetrySink*> sinks, const Clock* clock)
    : sinks_(std::move(sinks)), clock_(clock != nullptr ? clock : &stoppedClock()) {}

void RunEvents::emit(const std::string& type, JsonValue payload) const {
  const TelemetryEvent event{.type = type, .timestamp = clock_->nowMs(), .payload = std::move(payload)};
  for (TelemetrySink* sink : sinks_) sink->record(event);
}

}  // namespace podem
