// Crash safety: a child process keeps placing hall rows, signing, changing a setting and logging
// events on the SQLite store and is killed with SIGKILL at random moments. Every write that
// returned before the kill must be there when the file is opened again, and the file must never
// be damaged.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <iostream>
#include <random>

#include "store/arena_settings.h"
#include "store/hall_of_fame.h"
#include "store/initials.h"
#include "telemetry/event_log.h"
#include "tests/store/store_fixture.h"

namespace podem {
namespace {

constexpr int kKills = 50;
constexpr std::uint32_t kKinds = 4;
constexpr size_t kLogEvents = 100;

// What the child tells the parent around each write.
struct Mark {
  std::uint32_t write;
  std::uint32_t done;  // 0 when the write starts, 1 when it has returned
};

std::string initialsFor(std::uint32_t write) {
  constexpr const char* kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::uint32_t n = write % (36 * 36 * 36);
  return {kDigits[n / 1296], kDigits[n / 36 % 36], kDigits[n % 36]};
}

// Consecutive difficulty writes (kKinds apart) always change the value.
const char* difficultyFor(std::uint32_t write) {
  return kDifficultyIds[write / kKinds % 3];
}

// Write number w: a hall row (score w + 1, placed at w), a signature, a difficulty, or a logged
// event carrying w.
void performWrite(KeyValueStore* store, ArenaSettings& arena, EventLog& log, std::uint32_t write) {
  switch (write % kKinds) {
    case 0: {
      RunRecord record;
      record.score = static_cast<int>(write) + 1;
      record.seed = "crash-" + std::to_string(write);
      record.taps = {1, 2, 3};
      placeRun(store, record, write);
      break;
    }
    case 1:
      writeSignature(store, initialsFor(write));
      break;
    case 2:
      arena.persist(kDifficultyKey, difficultyFor(write));
      break;
    default:
      log.record({"switch_input", double(write), {{"write", write}}});
      break;
  }
}

[[noreturn]] void writeUntilKilled(const std::filesystem::path& folder, std::uint32_t first, int report) {
  SqliteKeyValueStore store(folder);
  ArenaSettings arena(&store);
  EventLog log(&store, kEventLogKey, kLogEvents);
  for (std::uint32_t write = first;; ++write) {
    for (std::uint32_t done : {0u, 1u}) {
      if (done) performWrite(&store, arena, log, write);
      Mark mark{write, done};
      if (::write(report, &mark, sizeof mark) != sizeof mark) _exit(1);
    }
  }
}

// The last write of the given kind among writes 0..upTo, if any.
std::optional<std::uint32_t> lastOfKind(std::uint32_t upTo, std::uint32_t kind) {
  if (upTo < kind) return std::nullopt;
  return upTo - (upTo - kind) % kKinds;
}

std::vector<std::uint32_t> loggedWrites(KeyValueStore* store) {
  std::vector<std::uint32_t> writes;
  for (const TelemetryEvent& event : EventLog(store, kEventLogKey, kLogEvents).allEvents()) {
    writes.push_back(event.payload["write"].get<std::uint32_t>());
  }
  return writes;
}

// The newest write that took effect: the last one reported, or the next if it landed just
// before the kill (each write's effect differs from that of the previous write of its kind).
std::uint32_t newestLanded(KeyValueStore* store, std::uint32_t reported) {
  std::uint32_t next = reported + 1;
  bool landed = false;
  switch (next % kKinds) {
    case 0: {
      std::vector<HallRow> rows = readRows(store, 3, "pilot");
      landed = !rows.empty() && rows[0].at == next;
      break;
    }
    case 1:
      landed = readSignature(store) == initialsFor(next);
      break;
    case 2:
      landed = store->get(kDifficultyKey) == difficultyFor(next);
      break;
    default: {
      std::vector<std::uint32_t> logged = loggedWrites(store);
      landed = !logged.empty() && logged.back() == next;
      break;
    }
  }
  return landed ? next : reported;
}

// How many values in the store differ from holding exactly the effect of writes 0..last.
int differencesFromWritesUpTo(KeyValueStore* store, std::uint32_t last) {
  int differences = 0;
  auto expect = [&differences](bool same, const std::string& what) {
    EXPECT_TRUE(same) << what;
    differences += !same;
  };
  std::vector<HallRow> rows = readRows(store, 3, "pilot");
  std::uint32_t newestRow = *lastOfKind(last, 0);
  expect(rows.size() == std::min<size_t>(kHallCapacity, newestRow / kKinds + 1), "hall row count");
  for (size_t i = 0; i < rows.size(); ++i) expect(rows[i].at == newestRow - kKinds * i, "hall row");
  auto signature = lastOfKind(last, 1);
  expect(readSignature(store) == (signature ? initialsFor(*signature) : ""), "signature");
  auto difficulty = lastOfKind(last, 2);
  expect(store->get(kDifficultyKey) ==
             (difficulty ? std::optional<std::string>(difficultyFor(*difficulty)) : std::nullopt),
         "difficulty");
  std::vector<std::uint32_t> expectedLog;
  for (std::uint32_t event = 3; event <= last; event += kKinds) expectedLog.push_back(event);
  if (expectedLog.size() > kLogEvents) expectedLog.erase(expectedLog.begin(), expectedLog.end() - kLogEvents);
  expect(loggedWrites(store) == expectedLog, "event log");
  return differences;
}

TEST(StoreCrash, EveryReturnedWriteSurvivesSigkill) {
  TempFolder folder;
  std::mt19937 random(20261213);
  std::uint32_t next = 0;
  int midWrite = 0;
  int returned = 0;
  int losses = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      writeUntilKilled(folder.path(), next, report[1]);
    }
    close(report[1]);
    // Let the child get past opening the file and one write first, then kill it at a random moment.
    Mark mark{};
    while (!mark.done) ASSERT_EQ(read(report[0], &mark, sizeof mark), ssize_t(sizeof mark));
    usleep(std::uniform_int_distribution<useconds_t>(0, 10000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::uint32_t completed = mark.write;
    for (Mark m; read(report[0], &m, sizeof m) == ssize_t(sizeof m);) {
      if (m.done) completed = m.write;
      mark = m;
    }
    close(report[0]);
    midWrite += !mark.done;
    returned += static_cast<int>(completed - next + 1);

    SqliteKeyValueStore reopened(folder.path());
    std::uint32_t landed = newestLanded(&reopened, completed);
    losses += differencesFromWritesUpTo(&reopened, landed);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(reopened.failures(), 0);
    next = landed + 1;
  }
  EXPECT_GT(midWrite, 0);
  EXPECT_EQ(losses, 0);
  std::cout << "kills " << kKills << ", mid-write " << midWrite << ", writes returned before a kill "
            << returned << ", losses " << losses << "\n";
}

}  // namespace
}  // namespace podem
