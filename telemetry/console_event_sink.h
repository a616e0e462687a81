// ConsoleEventSink: prints every gameplay event as one "[podem]" line (type and compact payload)
// on the diagnostic console. The controller adds it to the sinks only with the debug launch key.
#pragma once

#include <ostream>

#include "core/telemetry_event.h"

namespace podem {

class ConsoleEventSink : public TelemetrySink {
 public:
  explicit ConsoleEventSink(std::ostream& out) : out_(out) {}
  void record(const TelemetryEvent& event) override;

 private:
  std::ostream& out_;
};

}  // namespace podem
