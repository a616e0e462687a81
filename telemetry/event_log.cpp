/*
 * Keeps the newest events in memory, each beside its finished JSON text, and stores them all as
 * one document under one key. The constructor reloads that document through append; record and
 * clear change the entries and then call persist. Both append and clear keep textBytes_ equal to
 * the summed length of the entry texts, from which exportJson sizes its buffer. While batchDepth_
 * is above zero, persist only marks the log as unsaved.
 */
#include "telemetry/event_log.h"

#include "core/json_text.h"
#include "store/guarded_store.h"

namespace podem {

namespace {

// These pieces frame the entry texts, so exportJson joins strings and does not serialise old
// events again.
constexpr const char* kDocumentHead = "{\n  \"events\": [\n";
constexpr const char* kDocumentTail = "\n  ]\n}";
constexpr const char* kEmptyDocument = "{\n  \"events\": []\n}";
constexpr const char* kEventIndent = "    ";

JsonValue eventJson(const TelemetryEvent& event) {
  return {{"type", event.type}, {"timestamp", event.timestamp}, {"payload", event.payload}};
}

// The event pretty-printed as an element of the events array, two levels deep.
std::string elementText(const TelemetryEvent& event) {
  std::string text = kEventIndent;
  // JSON escapes line breaks inside strings, so each newline found here belongs to the layout and
  // indenting after it leaves the values unchanged.
  for (char c : jsonText(eventJson(event), 2)) {
    text += c;
    if (c == '\n') text += kEventIndent;
  }
  return text;
}

// Text that is no such document gives no events. An element without a text type is skipped, while
// a missing or mistyped timestamp or payload leaves that field at its default.
std::vector<TelemetryEvent> loadEvents(const std::string& text) {
  JsonValue document = JsonValue::parse(text, nullptr, false);
  if (!document.is_object() || !document.contains("events") || !document["events"].is_array()) return {};
  std::vector<TelemetryEvent> events;
  for (const JsonValue& element : document["events"]) {
    if (!element.is_object() || !element.contains("type") || !element["type"].is_string()) continue;
    TelemetryEvent event;
    event.type = element["type"].get<std::string>();
    if (element.contains("timestamp") && element["timestamp"].is_number()) {
      event.timestamp = element["timestamp"].get<double>();
    }
    if (element.contains("payload") && element["payload"].is_object()) event.payload = element["payload"];
    events.push_back(std::move(event));
  }
  return events;
}

// The pointer leads into the payload itself, so it holds only while that payload lives unchanged.
const std::string* textMember(const JsonValue& payload, const char* name) {
  if (!payload.is_object()) return nullptr;
  auto found = payload.find(name);
  return found != payload.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

void countUp(JsonValue& counts, const std::string& key) {
  counts[key] = counts.contains(key) ? counts[key].get<int>() + 1 : 1;
}

}  // namespace

EventLog::EventLog(KeyValueStore* store, std::string storageKey, size_t maxEvents)
    : store_(store), storageKey_(std::move(storageKey)), maxEvents_(maxEvents) {
  auto stored = readGuarded(store_, storageKey_);
  if (!stored) return;
  for (TelemetryEvent& event : loadEvents(*stored)) append(std::move(event));
}

void EventLog::append(TelemetryEvent event) {
  std::string text = elementText(event);
  textBytes_ += text.size();
  entries_.push_back({std::move(event), std::move(text)});
  // Drops the oldest first, also while loading: with a limit of 3, five stored events leave the
  // last three.
  while (entries_.size() > maxEvents_) {
    textBytes_ -= entries_.front().text.size();
    entries_.pop_front();
  }
}

void EventLog::record(const TelemetryEvent& event) {
  append(event);
  persist();
}

std::vector<TelemetryEvent> EventLog::allEvents() const {
  std::vector<TelemetryEvent> events;
  events.reserve(entries_.size());
  for (const Entry& entry : entries_) events.push_back(entry.event);
  return events;
}

void EventLog::clear() {
  entries_.clear();
  textBytes_ = 0;
  persist();
}

std::string EventLog::exportJson() const {
  // Head and tail alone would leave a blank line between the brackets.
  if (entries_.empty()) return kEmptyDocument;
  std::string document;
  // Two bytes for each ",\n" and 32 to cover the head and tail, which take 22 together.
  document.reserve(textBytes_ + 2 * entries_.size() + 32);
  document += kDocumentHead;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (i > 0) document += ",\n";
    document += entries_[i].text;
  }
  document += kDocumentTail;
  return document;
}

JsonValue EventLog::summary() const {
  JsonValue patterns = JsonValue::object();
  JsonValue deathReasons = JsonValue::object();
  for (const Entry& entry : entries_) {
    const std::string* patternId = textMember(entry.event.payload, "patternId");
    if (!patternId) continue;
    // Indexing creates a null entry for a pattern met for the first time, which is then filled
    // with zero counts.
    JsonValue& pattern = patterns[*patternId];
    if (pattern.is_null()) {
      pattern = {{"encounters", 0}, {"completions", 0}, {"deaths", 0}, {"deathReasons", JsonValue::object()}};
    }
    const std::string& type = entry.event.type;
    if (type == "pattern_enter") countUp(pattern, "encounters");
    if (type == "pattern_complete") countUp(pattern, "completions");
    if (type != "death") continue;
    countUp(pattern, "deaths");
    if (const std::string* reason = textMember(entry.event.payload, "reason")) {
      countUp(pattern["deathReasons"], *reason);
      // The overall reasons cover only deaths that name a pattern, as other events were skipped
      // above; a death without a reason adds to "deaths" alone.
      countUp(deathReasons, *reason);
    }
  }
  return {{"totalEvents", entries_.size()}, {"patterns", patterns}, {"deathReasons", deathReasons}};
}

void EventLog::persist() {
  unsaved_ = batchDepth_ > 0;
  if (!unsaved_) writeGuarded(store_, storageKey_, exportJson());
}

}  // namespace podem
