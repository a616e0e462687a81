// EventLog: the bounded local log of gameplay events, kept in the persistent store under one
// key as a two-space pretty-printed JSON document {"events": [...]}. It is the first telemetry
// sink of every run session; the diagnostic console reads its summary and export.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "core/key_value_store.h"
#include "core/telemetry_event.h"

namespace podem {

inline constexpr const char* kEventLogKey = "podem:telemetry";

class EventLog : public TelemetrySink {
 public:
  // Loads the retained events; missing, unparsable or malformed text gives an empty log. A null
  // store keeps the log in memory only.
  explicit EventLog(KeyValueStore* store, std::string storageKey = kEventLogKey, size_t maxEvents = 500);

  // Appends, drops the oldest beyond maxEvents, and rewrites the stored document (at the end of
  // the current write batch, if one is open).
  void record(const TelemetryEvent& event) override;

  // While a batch lives, the stored document is rewritten once when it ends instead of once per
  // event. The controller opens one around each update step: a step's burst of events then
  // costs one store write, and after every step the store holds exactly what it would have.
  class WriteBatch {
   public:
    explicit WriteBatch(EventLog& log) : log_(log) { ++log_.batchDepth_; }
    ~WriteBatch() {
      if (--log_.batchDepth_ == 0 && log_.unsaved_) log_.persist();
    }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

   private:
    EventLog& log_;
  };

  std::vector<TelemetryEvent> allEvents() const;
  void clear();
  // The stored form.
  std::string exportJson() const;
  // totalEvents; per text patternId its encounters, completions, deaths and deathReasons; and
  // the death reasons of every death that carried a text patternId.
  JsonValue summary() const;

 private:
  // Each event keeps its text as it appears inside the document, so a rewrite only joins texts.
  struct Entry {
    TelemetryEvent event;
    std::string text;
  };

  void append(TelemetryEvent event);
  void persist();

  KeyValueStore* store_;
  std::string storageKey_;
  size_t maxEvents_;
  std::deque<Entry> entries_;
  size_t textBytes_ = 0;
  int batchDepth_ = 0;
  bool unsaved_ = false;
};

}  // namespace podem
