/*
 * Runs a RunReporter against the fixture's store and a loopback server, so a test can see both the
 * saved open-run record and the reports that arrive. The record lives from the start of a run
 * until its end, or until a closing send is accepted; after a refusal it stays for recover() on
 * the next reporter. Ordinary reports travel while the sender is advanced, so the tests read them
 * through reports(), which pumps the sender until the expected total has arrived.
 */
#include "telemetry/run_reporter.h"

#include "core/json_text.h"
#include "core/launch_settings.h"
#include "patterns/pattern_library.h"
#include "store/launch_parameters.h"
#include "telemetry/http_report_module.h"
#include "telemetry/random_hex.h"
#include "telemetry/run_report_sink.h"
#include "tests/store/store_fixture.h"
#include "tests/telemetry/loopback_http_server.h"

namespace podem {
namespace {

// Forwards to the real store and keeps every value written under the open run key.
class WatchedStore : public KeyValueStore {
 public:
  explicit WatchedStore(KeyValueStore* inner) : inner_(inner) {}
  std::optional<std::string> get(const std::string& key) override { return inner_->get(key); }
  void set(const std::string& key, const std::string& value) override {
    if (key == kOpenRunKey) openSaves.push_back(JsonValue::parse(value));
    inner_->set(key, value);
  }
  void remove(const std::string& key) override { inner_->remove(key); }
  std::vector<JsonValue> openSaves;

 private:
  // Not owned: the wrapped store must outlive this object.
  KeyValueStore* inner_;
};

class RunReporterTest : public StoreFixture {
 protected:
  std::unique_ptr<RunReporter> startReporter(const LaunchPairs& pairs = {}) {
    // Reporting is switched by the launch pairs, as read by readLaunchSettings, so a pair such as
    // seed=x yields a disabled reporter.
    bool enabled = !readLaunchSettings(pairs, 0, patternIds()).reportingOff;
    return std::make_unique<RunReporter>(
        enabled, "0.8.1", kDesktopPlatform,
        [this](const std::string& body, bool closing) { return sender->send(body, closing); }, store(),
        randomHex);
  }
  // The reports of one event kind in arrival order, once `count` reports of any kind arrived.
  // Ordinary sends travel concurrently, so only the order within a kind is meaningful.
  std::vector<JsonValue> reports(size_t count, const std::string& event) {
    // The server's list is not cleared during a test, so count is the running total of requests of
    // all kinds since the test began, not the number of new ones.
    EXPECT_TRUE(server.waitFor(count, [this] { sender->advance(); }));
    std::vector<JsonValue> parsed;
    for (const ReceivedRequest& request : server.requests()) {
      JsonValue report = JsonValue::parse(request.body);
      if (report["event"] == event) parsed.push_back(report);
    }
    return parsed;
  }

  // Declared before sender, whose initialiser calls url(), and therefore destroyed after it.
  LoopbackHttpServer server;
  // Through the module, as the game sends.
  std::unique_ptr<ReportTransport> sender = HttpReportModule::open(server.url());
};

TEST_F(RunReporterTest, PlayerIdIsKeptOnlyWhenItIs32LowerCaseHexCharacters) {
  // In turn: upper case, too short, 32 characters ending in a g, and empty.
  const std::string cases[] = {"0123456789ABCDEF0123456789ABCDEF", "abc", "0123456789abcdef0123456789abcdeg",
                               ""};
  for (const std::string& stored : cases) {
    store()->set(kPlayerKey, stored);
    auto reporter = startReporter();
    EXPECT_NE(reporter->player(), stored);
    EXPECT_EQ(reporter->player().size(), 32u);
    EXPECT_EQ(reporter->player().find_first_not_of("0123456789abcdef"), std::string::npos);
    // The replacement id must also be saved, or the next start would make up yet another player.
    EXPECT_EQ(reopen()->get(kPlayerKey), reporter->player());
  }
  const std::string kept = "0123456789abcdef0123456789abcdef";
  store()->set(kPlayerKey, kept);
  EXPECT_EQ(startReporter()->player(), kept);
}

TEST_F(RunReporterTest, ARunIsReportedWithCountedPlayTimeAndSavedEvery15Seconds) {
  WatchedStore watched(store());
  RunReporter reporter(
      true, "0.8.1", kDesktopPlatform,
      [this](const std::string& body, bool closing) { return sender->send(body, closing); }, &watched,
      randomHex);
  reporter.runStart("3-pilot");
  // 3126 steps of 0.01 make 31.26 seconds of play, reported as 31.3. The 0.5 paused after each
  // step would add 1563 seconds if it counted. The open record is saved three times: a first time,
  // then at 15 and at 30 seconds.
  for (int step = 0; step < 3126; ++step) {
    reporter.update(0.01, true);
    reporter.update(0.5, false);  // paused time does not count
  }
  ASSERT_EQ(watched.openSaves.size(), 3u);
  EXPECT_EQ(watched.openSaves[1], (JsonValue{{"mode", "3-pilot"}, {"seconds", 15}}));
  EXPECT_EQ(watched.openSaves[2], (JsonValue{{"mode", "3-pilot"}, {"seconds", 30}}));
  reporter.runEnd("over", {42.5, JsonValue("LATE_INPUT")});
  EXPECT_FALSE(reporter.isOpen());
  EXPECT_FALSE(store()->get(kOpenRunKey));
  // Waits for both reports, which the loop below then reads straight from the server.
  ASSERT_EQ(reports(2, "run_start").size(), 1u);
  const std::string player = reporter.player();
  std::vector<std::string> bodies;
  for (const ReceivedRequest& request : server.requests()) {
    bodies.push_back(request.body);
    EXPECT_NE(request.headers.find("Content-Type: text/plain"), std::string::npos);
    EXPECT_EQ(request.requestLine, "POST /collect HTTP/1.1");
  }
  // Arrival order is not fixed, but sorting puts run_end before run_start, as e comes before s.
  // Comparing whole strings also pins the order of the members. The score 42.5 is reported as 43.
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies[1],
            R"({"event":"run_start","game":"podem3","version":"0.8.1","platform":"windows","player":")" +
                player + R"(","mode":"3-pilot"})");
  EXPECT_EQ(bodies[0],
            R"({"event":"run_end","game":"podem3","version":"0.8.1","platform":"windows","player":")" +
                player +
                R"(","outcome":"over","mode":"3-pilot","seconds":31.3,"score":43,"detail":"late_input"})");
}

TEST_F(RunReporterTest, SinkTurnsRunEventsIntoReportsWithSanitisedDetails) {
  auto reporter = startReporter();
  RunReportSink sink(*reporter, [] { return reportMode(2, "cadet"); });
  struct Case {
    JsonValue payload;
    JsonValue score;
    std::string detail;
  };
  const Case cases[] = {
      {{{"score", 12}, {"duration", 3.2}, {"deathReason", "LATE_INPUT"}}, 12, "late_input"},
      {{{"score", 7}}, 7, "unknown"},
      {{{"score", "9"}, {"deathReason", ""}}, nullptr, "unknown"},
      {{{"score", -3.6}, {"deathReason", 5}}, 0, "unknown"},
      {{{"deathReason", "Wrong Route! \u00e9/" + std::string(40, 'x')}},
       nullptr,
       "wrong_route____" + std::string(17, 'x')},
      {{{"deathReason", "\u212A\U0001F680-\u0130"}}, nullptr, "k__-i_"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    sink.record({"run_start", 0, JsonValue::object()});
    sink.record({"pattern_enter", 0, {{"patternId", "bridge"}}});
    sink.record({"run_end", 0, cases[i].payload});
    // Each round adds one start and one end, so round i waits for 2i + 2 reports; pattern_enter
    // adds none. Waiting before the next round begins also keeps the newest report of a kind last,
    // which back() relies on.
    EXPECT_EQ(reports(2 * i + 2, "run_start").back()["mode"], "2-cadet");
    JsonValue end = reports(2 * i + 2, "run_end").back();
    SCOPED_TRACE(end.dump());
    EXPECT_EQ(end["outcome"], "over");
    EXPECT_EQ(end.value("score", JsonValue()), cases[i].score) << i;
    EXPECT_EQ(end["detail"], cases[i].detail) << i;
  }
}

TEST_F(RunReporterTest, RefusedClosingSendLeavesTheRunForTheNextStart) {
  {
    auto reporter = startReporter();
    reporter->runStart("2-singularity");
    // 600 steps of 1/60 second give the 10 seconds expected in the saved record.
    for (int step = 0; step < 600; ++step) reporter->update(1.0 / 60, true);
    server.answerWith(503);
    // The 503 makes the closing send fail, so the run stays open and its record is saved with the
    // score 17.
    reporter->closeTab({17, std::nullopt});
    EXPECT_TRUE(reporter->isOpen());
  }
  EXPECT_EQ(reopen()->get(kOpenRunKey), R"({"mode":"2-singularity","seconds":10,"score":17})");
  server.answerWith(200);
  auto next = startReporter();
  next->recover();
  EXPECT_FALSE(store()->get(kOpenRunKey));
  // Three requests arrive in all: the start, the refused end, which the server records although it
  // answers 503, and the end sent by recover(). Two of them are therefore run_end.
  auto sent = reports(3, "run_end");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["outcome"], "closed");
  EXPECT_EQ(sent[1], (JsonValue{{"event", "run_end"},
                                {"game", "podem3"},
                                {"version", "0.8.1"},
                                {"platform", "windows"},
                                {"player", next->player()},
                                {"outcome", "closed"},
                                {"mode", "2-singularity"},
                                {"seconds", 10},
                                {"score", 17}}));
}

TEST_F(RunReporterTest, AcceptedClosingSendClosesTheRun) {
  auto reporter = startReporter();
  reporter->runStart("3-pilot");
  reporter->closeTab({5, JsonValue("ignored?")});
  EXPECT_FALSE(reporter->isOpen());
  EXPECT_FALSE(store()->get(kOpenRunKey));
  auto sent = reports(2, "run_end");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["outcome"], "closed");
  // The question mark is replaced by an underscore, as in details that come through the sink.
  EXPECT_EQ(sent[0]["detail"], "ignored_");
}

TEST_F(RunReporterTest, LeftoverRecordsAreSentOnceWithTheirMembers) {
  // The first record shows the rounding: 7.25 becomes 7.3 and 12.5 becomes 13. In the second a
  // score that is not a number and an unknown member are left out without losing the report, and
  // mode is written before seconds whatever their order in the record.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"mode":"3-pilot","seconds":7.25,"score":12.5,"detail":"Late Input"})",
       R"("outcome":"closed","mode":"3-pilot","seconds":7.3,"score":13,"detail":"late_input"})"},
      {R"({"seconds":1,"mode":"2-cadet","score":"x","extra":true})",
       R"("outcome":"closed","mode":"2-cadet","seconds":1})"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    store()->set(kOpenRunKey, cases[i].first);
    auto reporter = startReporter();
    reporter->recover();
    // The first call has used up the record, so the second finds nothing to send.
    reporter->recover();
    auto sent = reports(i + 1, "run_end");
    ASSERT_EQ(sent.size(), i + 1);
    EXPECT_NE(sent[i].dump().find(cases[i].second), std::string::npos) << sent[i].dump();
  }
}

TEST_F(RunReporterTest, MalformedLeftoverRecordsAreDroppedSilently) {
  // In turn: not JSON, not an object, no seconds, a mode that is not text, and seconds that are
  // not a number. Unlike a bad score, a bad mode or seconds makes the whole record useless.
  const std::string cases[] = {"not json", "[]", R"({"mode":"3-pilot"})", R"({"mode":3,"seconds":1})",
                               R"({"mode":"3-pilot","seconds":"1"})"};
  for (const std::string& text : cases) {
    store()->set(kOpenRunKey, text);
    startReporter()->recover();
    EXPECT_FALSE(store()->get(kOpenRunKey)) << text;
  }
  sender->advance();
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(RunReporterTest, LaunchKeysSwitchEverythingOff) {
  for (const char* key : {"seed", "debug", "pattern"}) {
    store()->set(kOpenRunKey, R"({"mode":"3-pilot","seconds":4})");
    auto reporter = startReporter({{key, "x"}});
    reporter->recover();
    reporter->runStart("3-pilot");
    // Twenty seconds would pass the 15-second save, yet the stored record must keep its 4 seconds.
    // That record belongs to an earlier run, and a disabled reporter neither sends nor removes it.
    reporter->update(20, true);
    reporter->progress({3, std::nullopt});
    reporter->closeTab({3, std::nullopt});
    EXPECT_FALSE(reporter->isOpen());
    EXPECT_EQ(reporter->player(), "");
    EXPECT_FALSE(store()->get(kPlayerKey)) << key;
    EXPECT_EQ(store()->get(kOpenRunKey), R"({"mode":"3-pilot","seconds":4})");
  }
  sender->advance();
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(RunReporterTest, MenuAndProgressCalls) {
  auto reporter = startReporter();
  reporter->runStart("3-cadet");
  reporter->update(2.04, true);
  // progress() saves at once, without waiting for the 15-second mark: 2.04 seconds are stored as 2
  // and the score 8.5 as 9.
  reporter->progress({8.5, std::nullopt});
  EXPECT_EQ(store()->get(kOpenRunKey), R"({"mode":"3-cadet","seconds":2,"score":9})");
  reporter->runEnd("menu", {9, std::nullopt});
  reporter->runEnd("menu", {9, std::nullopt});  // no open run: nothing more is sent
  auto sent = reports(2, "run_end");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["outcome"], "menu");
  // With no detail given the member is left out, whereas the sink reports "unknown".
  EXPECT_FALSE(sent[0].contains("detail"));
}

}  // namespace
}  // namespace podem
