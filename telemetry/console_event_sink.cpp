/*
 * Writes each event as one line, flushed at once by std::endl.
 */
#include "telemetry/console_event_sink.h"

#include "core/json_text.h"

namespace podem {

void ConsoleEventSink::record(const TelemetryEvent& event) {
  out_ << "[podem] " << event.type << " " << jsonText(event.payload) << std::endl;
}

}  // namespace podem
