// RunEvents: where a session's telemetry events go — every sink given to the session, each event
// stamped with the session's clock. The run session and its pickup and hazard work emit through
// it; a look-ahead copy is silenced.
#pragma once

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/telemetry_event.h"

namespace podem {

class RunEvents {
 public:
  // clock may be null: every timestamp is then 0.
  RunEvents(std::vector<TelemetrySink*> sinks, const Clock* clock);

  void emit(const std::string& type, JsonValue payload) const;
  void silence() { sinks_.clear(); }

 private:
  std::vector<TelemetrySink*> sinks_;
  const Clock* clock_;
};

}  // namespace podem
