// EventLog.record on the SQLite store with the log full (800 retained events): the cost of one
// event, and of one update step's burst of five events (a pattern boundary with a spawn), with
// and without the step's write batch.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "store/sqlite_key_value_store.h"
#include "telemetry/event_log.h"

namespace podem {
namespace {

constexpr size_t kRetained = 800;

TelemetryEvent gameplayEvent(const char* type, int n) {
  return {type,
          1000.0 + n * 16.667,
          {{"patternId", "return_through_middle"},
           {"runTime", n / 60.0},
           {"score", n},
           {"lane", "outer"},
           {"heat", 1.25},
           {"progression", n / 7},
           {"difficulty", {{"speed", 1.4}, {"reaction", 0.47}, {"maxChain", 4}}}}};
}

class FullLog {
 public:
  FullLog() {
    std::string pattern = (std::filesystem::temp_directory_path() / "podem-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : "";
    store_ = std::make_unique<SqliteKeyValueStore>(folder_);
    log_ = std::make_unique<EventLog>(store_.get(), kEventLogKey, kRetained);
    for (size_t i = 0; i < kRetained; ++i) log_->record(gameplayEvent("hazard_visible", static_cast<int>(i)));
  }
  ~FullLog() {
    log_.reset();
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  EventLog& log() { return *log_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<SqliteKeyValueStore> store_;
  std::unique_ptr<EventLog> log_;
};

void recordOneEvent(benchmark::State& state) {
  FullLog full;
  int n = 0;
  for (auto _ : state) full.log().record(gameplayEvent("switch_input", n++));
}
BENCHMARK(recordOneEvent)->Unit(benchmark::kMicrosecond);

constexpr const char* kBurst[] = {"pattern_complete", "bonus_spawned", "difficulty_state",
                                  "pattern_generated", "pattern_validated"};

// Every event rewrites the stored document.
void recordStepBurstOfFive(benchmark::State& state) {
  FullLog full;
  int n = 0;
  for (auto _ : state) {
    for (const char* type : kBurst) full.log().record(gameplayEvent(type, n++));
  }
}
BENCHMARK(recordStepBurstOfFive)->Unit(benchmark::kMicrosecond);

// As the controller runs a step: one write batch around the step, one rewrite at its end.
void recordStepBurstOfFiveInOneBatch(benchmark::State& state) {
  FullLog full;
  int n = 0;
  for (auto _ : state) {
    EventLog::WriteBatch step(full.log());
    for (const char* type : kBurst) full.log().record(gameplayEvent(type, n++));
  }
}
BENCHMARK(recordStepBurstOfFiveInOneBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace podem
