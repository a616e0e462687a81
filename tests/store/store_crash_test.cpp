// Crash safety: a child process keeps placing hall rows, signing and changing settings on the
// SQLite store and is killed with SIGKILL at random moments. Every write that returned before
// the kill must be there when the file is opened again, and the file must never be damaged.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

#include "store/arena_settings.h"
#include "store/hall_of_fame.h"
#include "store/initials.h"
#include "tests/store/store_fixture.h"

namespace podem {
namespace {

constexpr int kRounds = 30;

std::string initialsFor(std::uint32_t write) {
  constexpr const char* kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::uint32_t n = write % (36 * 36 * 36);
  return {kDigits[n / 1296], kDigits[n / 36 % 36], kDigits[n % 36]};
}

const char* difficultyFor(std::uint32_t write) {
  return kDifficultyIds[write / 3 % 3];
}

// Write number w: a hall row (score w + 1, placed at w), a signature, or a difficulty.
void performWrite(KeyValueStore* store, ArenaSettings& arena, std::uint32_t write) {
  switch (write % 3) {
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
    default:
      arena.persist(kDifficultyKey, difficultyFor(write));
      break;
  }
}

[[noreturn]] void writeUntilKilled(const std::filesystem::path& folder, std::uint32_t first, int report) {
  SqliteKeyValueStore store(folder);
  ArenaSettings arena(&store);
  for (std::uint32_t write = first;; ++write) {
    performWrite(&store, arena, write);
    if (::write(report, &write, sizeof write) != sizeof write) _exit(1);
  }
}

// The last write of the given kind among writes 0..upTo, if any.
std::optional<std::uint32_t> lastOfKind(std::uint32_t upTo, std::uint32_t kind) {
  if (upTo < kind) return std::nullopt;
  return upTo - (upTo - kind) % 3;
}

// The newest write that took effect: the last one reported, or the next if it landed just
// before the kill (each write's effect differs from that of the previous write of its kind).
std::uint32_t newestLanded(KeyValueStore* store, std::uint32_t reported) {
  std::uint32_t next = reported + 1;
  std::vector<HallRow> rows = readRows(store, 3, "pilot");
  bool landed = next % 3 == 0   ? !rows.empty() && rows[0].at == next
                : next % 3 == 1 ? readSignature(store) == initialsFor(next)
                                : store->get(kDifficultyKey) == difficultyFor(next);
  return landed ? next : reported;
}

// The store holds exactly the effect of writes 0..last.
void expectStateAfter(KeyValueStore* store, std::uint32_t last) {
  std::vector<HallRow> rows = readRows(store, 3, "pilot");
  std::uint32_t newestRow = *lastOfKind(last, 0);
  ASSERT_EQ(rows.size(), std::min<size_t>(kHallCapacity, newestRow / 3 + 1));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].at, newestRow - 3 * i) << "row " << i;
  auto signature = lastOfKind(last, 1);
  EXPECT_EQ(readSignature(store), signature ? initialsFor(*signature) : "");
  auto difficulty = lastOfKind(last, 2);
  EXPECT_EQ(store->get(kDifficultyKey),
            difficulty ? std::optional<std::string>(difficultyFor(*difficulty)) : std::nullopt);
}

TEST(StoreCrash, EveryReturnedWriteSurvivesSigkill) {
  TempFolder folder;
  std::mt19937 random(20261213);
  std::uint32_t next = 0;
  int killedMidway = 0;
  for (int round = 0; round < kRounds; ++round) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      writeUntilKilled(folder.path(), next, report[1]);
    }
    close(report[1]);
    // Let the child get past opening the file first, then kill it at a random moment.
    std::uint32_t completed = 0;
    ASSERT_EQ(read(report[0], &completed, sizeof completed), ssize_t(sizeof completed));
    usleep(std::uniform_int_distribution<useconds_t>(0, 15000)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (std::uint32_t w; read(report[0], &w, sizeof w) == ssize_t(sizeof w);) completed = w;
    close(report[0]);
    killedMidway += completed > next;

    SqliteKeyValueStore reopened(folder.path());
    std::uint32_t landed = newestLanded(&reopened, completed);
    expectStateAfter(&reopened, landed);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
    next = landed + 1;
  }
  EXPECT_GT(killedMidway, 0);
}

}  // namespace
}  // namespace podem
