/*
 * Checks that the event log keeps a bounded list of events, mirrors it to the store as one JSON
 * document and derives a summary from it. Each record outside a batch rewrites that document; a
 * WriteBatch holds the write back until it ends. A log built on a reopened store loads what an
 * earlier one saved, and with a null store the same list lives in memory only.
 */
#include "telemetry/event_log.h"

#include "core/json_text.h"
#include "tests/store/store_fixture.h"

namespace podem {
namespace {

// The default payload is an empty object, so it is written as {} and not as null.
TelemetryEvent event(const std::string& type, JsonValue payload = JsonValue::object(), double timestamp = 0) {
  return {type, timestamp, std::move(payload)};
}

using EventLogTest = StoreFixture;

TEST_F(EventLogTest, The801stEventDropsTheFirst) {
  EventLog log(store(), kEventLogKey, 800);
  for (int i = 1; i <= 801; ++i) log.record(event("switch_input", {{"n", i}}, i * 16.5));
  // reopen() destroys the store that log points to, so log must not be used from here on; the new
  // log can only know what reached the file.
  EventLog reloaded(reopen(), kEventLogKey, 800);
  std::vector<TelemetryEvent> events = reloaded.allEvents();
  ASSERT_EQ(events.size(), 800u);
  EXPECT_EQ(events.front().payload["n"], 2);
  EXPECT_EQ(events.back().payload["n"], 801);
  // Multiples of 16.5 are exact in binary, so the timestamp can be compared for equality after its
  // trip through text.
  EXPECT_EQ(events.back().timestamp, 801 * 16.5);
}

TEST_F(EventLogTest, StoredFormIsTheTwoSpaceDocument) {
  EventLog log(store());
  EXPECT_EQ(log.exportJson(), "{\n  \"events\": []\n}");
  log.record(event("pattern_enter", {{"patternId", "gauntlet"}, {"at", 2.0}, {"lanes", {1, 2.5}}}, 1234.5));
  log.record(event("run_end", {{"score", 31}, {"nested", {{"deep", JsonValue::array()}}}}, 99));
  log.record(event("bonus_missed"));
  JsonValue expected = {{"events",
                         {{{"type", "pattern_enter"},
                           {"timestamp", 1234.5},
                           {"payload", {{"patternId", "gauntlet"}, {"at", 2}, {"lanes", {1, 2.5}}}}},
                          {{"type", "run_end"},
                           {"timestamp", 99},
                           {"payload", {{"score", 31}, {"nested", {{"deep", JsonValue::array()}}}}}},
                          {{"type", "bonus_missed"}, {"timestamp", 0}, {"payload", JsonValue::object()}}}}};
  // Comparing text rather than values also pins key order and number form: the payload's 2.0 must
  // be written as 2, while 2.5 stays.
  EXPECT_EQ(log.exportJson(), expected.dump(2));
  EXPECT_EQ(store()->get(kEventLogKey), expected.dump(2));
  log.clear();
  EXPECT_TRUE(log.allEvents().empty());
  // Clearing stores an empty document; it does not remove the key.
  EXPECT_EQ(store()->get(kEventLogKey), "{\n  \"events\": []\n}");
}

TEST_F(EventLogTest, DamagedStoredTextLoadsEmptyAndIsOverwritten) {
  const std::string cases[] = {"{\"events\": 5}", "not json", "[]", "{\"events\": {}}", ""};
  for (const std::string& text : cases) {
    store()->set(kEventLogKey, text);
    EventLog log(reopen());
    EXPECT_TRUE(log.allEvents().empty()) << text;
    // Loading must not touch the stored text, however damaged; only the record below replaces it.
    EXPECT_EQ(store()->get(kEventLogKey), text);
    log.record(event("run_start"));
    EXPECT_EQ(EventLog(reopen()).allEvents().size(), 1u) << text;
  }
}

TEST_F(EventLogTest, AWriteBatchStoresTheSameDocumentOnceAtItsEnd) {
  // With room for 3 events and 2 recorded per step, the logs hold 2, then 3, then 3, so dropping
  // the oldest is also compared between batched and direct writing.
  EventLog batched(store(), "podem:batched", 3);
  EventLog direct(store(), "podem:direct", 3);
  for (int step = 0; step < 3; ++step) {
    // Empty on the first step, as nothing has been stored under this key yet.
    const std::optional<std::string> before = store()->get("podem:batched");
    {
      EventLog::WriteBatch batch(batched);
      // Destroyed before the outer batch, so the comparison after the block covers nested batches
      // that have both ended.
      EventLog::WriteBatch nested(batched);
      for (int i = 0; i < 2; ++i) {
        TelemetryEvent e = event("bonus_spawned", {{"step", step}, {"i", i}}, step * 16.0 + i);
        batched.record(e);
        direct.record(e);
      }
      EXPECT_EQ(store()->get("podem:batched"), before);
    }
    EXPECT_EQ(store()->get("podem:batched"), store()->get("podem:direct"));
  }
  { EventLog::WriteBatch idle(batched); }
  // A batch in which nothing was recorded leaves the stored document as it was.
  EXPECT_EQ(store()->get("podem:batched"), store()->get("podem:direct"));
}

TEST_F(EventLogTest, WorksInMemoryWithoutAStore) {
  EventLog log(nullptr, kEventLogKey, 2);
  for (const char* type : {"a", "b", "c"}) log.record(event(type));
  // The limit of 2 holds without a store too: a is dropped, leaving b and c.
  ASSERT_EQ(log.allEvents().size(), 2u);
  EXPECT_EQ(log.allEvents()[0].type, "b");
}

TEST(EventLogSummary, CountsPerTextPatternId) {
  EventLog log(nullptr);
  const TelemetryEvent events[] = {
      event("pattern_enter", {{"patternId", "gauntlet"}}),
      event("pattern_complete", {{"patternId", "gauntlet"}}),
      event("pattern_enter", {{"patternId", "gauntlet"}}),
      event("death", {{"reason", "LATE_INPUT"}, {"patternId", "gauntlet"}}),
      event("pattern_generated", {{"patternId", "trident"}}),
      event("pattern_enter", {{"patternId", 7}}),
      event("death", {{"reason", "WRONG_ROUTE"}, {"patternId", 7}}),
      event("death", {{"reason", "EMPTY_SKY"}}),
      event("death", {{"patternId", "trident"}}),
      event("run_end", {{"score", 4}}),
  };
  for (const TelemetryEvent& e : events) log.record(e);
  // All 10 events count towards the total, but deaths and reasons count only with a text
  // patternId: WRONG_ROUTE (id 7) and EMPTY_SKY (no id) appear nowhere. The trident death has no
  // reason, so it adds 1 to deaths and leaves deathReasons empty, and pattern_generated adds no
  // encounter.
  JsonValue expected = {
      {"totalEvents", 10},
      {"patterns",
       {{"gauntlet",
         {{"encounters", 2}, {"completions", 1}, {"deaths", 1}, {"deathReasons", {{"LATE_INPUT", 1}}}}},
        {"trident",
         {{"encounters", 0}, {"completions", 0}, {"deaths", 1}, {"deathReasons", JsonValue::object()}}}}},
      {"deathReasons", {{"LATE_INPUT", 1}}}};
  EXPECT_EQ(log.summary(), expected);
}

}  // namespace
}  // namespace podem
