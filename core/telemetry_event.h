// TelemetryEvent and TelemetrySink: the named gameplay events a run session emits, and the
// one-operation interface every listener (event log, console, run reporter) implements.
// Payloads keep their members in insertion order so printed and stored events are stable.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace podem {

using JsonValue = nlohmann::ordered_json;

struct TelemetryEvent {
  std::string type;
  double timestamp = 0;  // monotonic milliseconds when the event was built, not wall-clock time
  JsonValue payload = JsonValue::object();
};

class TelemetrySink {
 public:
  virtual ~TelemetrySink() = default;
  virtual void record(const TelemetryEvent& event) = 0;
};

}  // namespace podem
