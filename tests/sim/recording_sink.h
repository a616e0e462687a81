// RecordingSink: a telemetry sink for session tests that keeps every event in order.
#pragma once

#include <string>
#include <vector>

#include "core/json_text.h"
#include "core/telemetry_event.h"

namespace podem {

class RecordingSink : public TelemetrySink {
 public:
  void record(const TelemetryEvent& event) override { events.push_back(event); }
  std::vector<std::string> types() const {
    std::vector<std::string> result;
    for (const auto& event : events) result.push_back(event.type);
    return result;
  }
  int count(const std::string& type) const {
    int n = 0;
    for (const auto& event : events) n += event.type == type ? 1 : 0;
    return n;
  }
  const TelemetryEvent* last(const std::string& type) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (it->type == type) return &*it;
    }
    return nullptr;
  }
  // Type, timestamp and payload of every event, as one text per event.
  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    for (const auto& e : events) {
      result.push_back(e.type + " " + formatJsonNumber(e.timestamp) + " " + jsonText(e.payload));
    }
    return result;
  }
  std::vector<TelemetryEvent> events;
};

}  // namespace podem
