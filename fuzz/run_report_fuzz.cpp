// Fuzzes the run reports' stored JSON: the open run that the run reporter recovers at start
// (whatever is stored, it is removed and at most one "closed" report is sent) and the retained
// event log (whatever is stored, it loads and exports as JSON).
#include "fuzz/fuzz_input.h"
#include "telemetry/event_log.h"
#include "telemetry/run_reporter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace podem;
  MemoryKeyValueStore store;
  store.set(kOpenRunKey, inputText(data, size));
  store.set(kEventLogKey, inputText(data, size));
  EventLog log(&store);
  fuzzCheck(!JsonValue::parse(log.exportJson(), nullptr, false).is_discarded(), "the log exports as JSON");
  std::vector<std::string> bodies;
  const auto send = [&bodies](const std::string& body, bool) {
    bodies.push_back(body);
    return true;
  };
  const auto randomHex = [](size_t bytes) { return std::string(2 * bytes, 'a'); };
  RunReporter reporter(true, "fuzz", kDesktopPlatform, send, &store, randomHex);
  reporter.recover();
  fuzzCheck(!store.get(kOpenRunKey) || size == 0, "a recovered run is removed");
  fuzzCheck(bodies.size() <= 1, "at most one report is sent");
  for (const std::string& body : bodies) {
    const JsonValue sent = JsonValue::parse(body, nullptr, false);
    fuzzCheck(sent.is_object() && sent.value("outcome", "") == "closed", "the report is a closed run");
  }
  return 0;
}
