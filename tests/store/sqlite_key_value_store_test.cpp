#include "store/sqlite_key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

#include "tests/store/temp_folder.h"

namespace podem {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<fs::path> asideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(std::string(kDatabaseFileName) + ".damaged-")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(SqliteStoreTest, ReadsWritesAndRemovesAcrossReopening) {
  const std::pair<std::string, std::string> values[] = {{"podem:music", "deep"},
                                                        {"podem:empty", ""},
                                                        {"podem:text", "ß \u2014 \xF0\x9F\x9A\x80"},
                                                        {"podem:nul", std::string("a\0b", 3)},
                                                        {"podem:big", std::string(300000, 'x')}};
  {
    SqliteKeyValueStore store(folder.path());
    EXPECT_FALSE(store.get("podem:music"));
    for (const auto& [key, value] : values) store.set(key, value);
    store.set("podem:music", "pulsar");
    store.set("podem:gone", "1");
    store.remove("podem:gone");
    store.remove("podem:never");
  }
  SqliteKeyValueStore store(folder.path());
  EXPECT_EQ(store.get("podem:music"), "pulsar");
  for (const auto& [key, value] : values) {
    if (key != "podem:music") {
      EXPECT_EQ(store.get(key), value) << key;
    }
  }
  EXPECT_FALSE(store.get("podem:gone"));
  EXPECT_EQ(store.failures(), 0);
}

TEST_F(SqliteStoreTest, WritesAreVisibleToAnotherConnectionAtOnce) {
  SqliteKeyValueStore writer(folder.path());
  SqliteKeyValueStore reader(folder.path());
  writer.set("podem:orbits", "2");
  EXPECT_EQ(reader.get("podem:orbits"), "2");
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
  fs::path nested = folder.path() / "a" / "b";
  SqliteKeyValueStore store(nested);
  store.set("k", "v");
  EXPECT_TRUE(fs::exists(nested / kDatabaseFileName));
}

// A file that is not a database, and a real database with its pages overwritten.
TEST_F(SqliteStoreTest, DamagedFilesAreKeptAsideAndReplaced) {
  const fs::path file = folder.path() / kDatabaseFileName;
  std::string healthy;
  {
    SqliteKeyValueStore store(folder.path());
    for (int i = 0; i < 200; ++i) store.set("key" + std::to_string(i), std::string(500, 'v'));
  }
  healthy = readFile(file);
  ASSERT_GT(healthy.size(), 20000u);
  std::string scribbled = healthy;
  for (size_t i = 4096; i < scribbled.size(); i += 7) scribbled[i] = static_cast<char>(i * 31);
  const std::string damaged[] = {"this is a text file, not a database\n" + std::string(5000, '#'), scribbled};
  for (const std::string& bytes : damaged) {
    for (const fs::path& old : asideFiles(folder.path())) fs::remove(old);
    writeFile(file, bytes);
    {
      SqliteKeyValueStore store(folder.path());
      EXPECT_FALSE(store.get("key1"));
      store.set("fresh", "1");
    }
    auto aside = asideFiles(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), bytes);
    EXPECT_EQ(SqliteKeyValueStore(folder.path()).get("fresh"), "1");
  }
}

// A raw connection to the store's file, as another program (or another copy of the game) has.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  ~OtherConnection() { sqlite3_close(db_); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  int count(const std::string& table) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db_, ("SELECT count(*) FROM " + table).c_str(), -1, &select, nullptr);
    int rows = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
    sqlite3_finalize(select);
    return rows;
  }
  int run(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  std::optional<std::string> value(const std::string& key) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_STATIC);
    std::optional<std::string> found;
    if (sqlite3_step(select) == SQLITE_ROW)
      found = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    sqlite3_finalize(select);
    return found;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Another process holding the write lock: writes wait a moment, then stay in memory (readable at
// once, reported in one line) and reach the file with the first write the file takes again, or
// when the store closes.
TEST_F(SqliteStoreTest, AWriteRefusedByALockIsKeptInMemoryAndSavedLater) {
  for (bool writeAgain : {true, false}) {
    const fs::path place = folder.path() / (writeAgain ? "write-again" : "close");
    auto store = std::make_unique<SqliteKeyValueStore>(place);
    OtherConnection other(place / kDatabaseFileName);
    store->set("podem:sound", "1");
    store->set("podem:music", "deep");
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_OK);
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(store->set("podem:sound", "0"));
    EXPECT_NO_THROW(store->remove("podem:music"));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->failures(), 2);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
    EXPECT_EQ(store->get("podem:sound"), "0");
    EXPECT_FALSE(store->get("podem:music"));
    EXPECT_EQ(other.value("podem:sound"), "1");
    ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
    if (writeAgain) {
      store->set("podem:orbits", "2");
      EXPECT_EQ(store->failures(), 2);
    } else {
      store.reset();
    }
    EXPECT_EQ(other.value("podem:sound"), "0") << writeAgain;
    EXPECT_FALSE(other.value("podem:music")) << writeAgain;
    EXPECT_TRUE(asideFiles(place).empty());
  }
}

// A file held by another connection is waited for, never taken for damaged: its rows are read
// once the lock goes. Holding the lock stands for another copy of the game writing, and for a
// tool that keeps the file to itself.
TEST_F(SqliteStoreTest, ALockedFileIsWaitedForAndNeverMovedAside) {
  const fs::path file = folder.path() / kDatabaseFileName;
  const std::string holds[] = {"BEGIN IMMEDIATE", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"};
  for (const std::string& hold : holds) {
    SqliteKeyValueStore(folder.path()).set("podem:difficulty", "cadet");
    auto other = std::make_unique<OtherConnection>(file);
    ASSERT_EQ(other->run(hold + "; INSERT INTO kv VALUES('podem:orbits', '2')"), SQLITE_OK) << hold;
    // Held for longer than one wait for the lock, shorter than all of them together.
    std::thread release([&other] {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      other->run("COMMIT");
      other.reset();
    });
    std::unique_ptr<KeyValueStore> store = openKeyValueStore(folder.path());
    release.join();
    EXPECT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr) << hold;
    EXPECT_EQ(store->get("podem:difficulty"), "cadet") << hold;
    EXPECT_EQ(store->get("podem:orbits"), "2") << hold;
    EXPECT_TRUE(asideFiles(folder.path()).empty()) << hold;
    store.reset();
    fs::remove(file);
  }
}

// A healthy database whose table has another shape makes SQLite report a plain error: the file is
// left as it is (this launch keeps its values in memory), never moved aside as damaged.
TEST_F(SqliteStoreTest, ATableOfAnotherShapeIsLeftInPlace) {
  const fs::path file = folder.path() / kDatabaseFileName;
  struct Shape {
    std::string sql;
    std::string table;  // the table holding the one row written
  };
  const Shape shapes[] = {
      {"CREATE TABLE kv(key TEXT, value TEXT); INSERT INTO kv VALUES('podem:orbits', '2')", "kv"},
      {"CREATE TABLE kv(name TEXT PRIMARY KEY, text TEXT); INSERT INTO kv VALUES('podem:orbits', '2')", "kv"},
      {"CREATE TABLE rows(key TEXT PRIMARY KEY, value TEXT); INSERT INTO rows VALUES('podem:orbits', '2');"
       "CREATE VIEW kv AS SELECT key, value FROM rows",
       "rows"},
  };
  for (const auto& [sql, table] : shapes) {
    fs::remove(file);
    ASSERT_EQ(OtherConnection(file).run(sql), SQLITE_OK) << sql;
    std::unique_ptr<KeyValueStore> store = openKeyValueStore(folder.path());
    store->set("podem:sound", "0");
    EXPECT_EQ(store->get("podem:sound"), "0") << sql;
    EXPECT_TRUE(asideFiles(folder.path()).empty()) << sql;
    EXPECT_EQ(OtherConnection(file).count(table), 1) << sql;
  }
}

std::string rowKey(int row) {
  return "podem:row:" + std::to_string(row);
}

std::string rowValue(int row) {
  return std::string(2000, static_cast<char>('a' + row % 26)) + std::to_string(row);
}

constexpr int kMostRows = 400;

// What a launch on a filling disk saw: rows committed before the disk filled, changes made
// after, and how many of those read back differently in that launch.
struct FullDiskLaunch {
  int committed = 0;
  int afterFull = 0;
  int misread = 0;
};

// Writes new rows until the file refuses one, then keeps changing committed rows and adding new
// ones, reading each change back at once.
FullDiskLaunch playUntilTheDiskIsFull(const fs::path& folder) {
  FullDiskLaunch launch;
  SqliteKeyValueStore store(folder);
  while (launch.committed < kMostRows) {
    store.set(rowKey(launch.committed), rowValue(launch.committed));
    if (store.failures() > 0) break;
    ++launch.committed;
  }
  auto expectBack = [&](const std::string& key, const std::optional<std::string>& value) {
    ++launch.afterFull;
    launch.misread += store.get(key) != value;
  };
  const int firstRefused = launch.committed;
  expectBack(rowKey(firstRefused), rowValue(firstRefused));
  store.set(rowKey(0), "changed");
  expectBack(rowKey(0), "changed");
  store.remove(rowKey(1));
  expectBack(rowKey(1), std::nullopt);
  for (int row = firstRefused + 1; row < firstRefused + 20; ++row) {
    store.set(rowKey(row), rowValue(row));
    expectBack(rowKey(row), rowValue(row));
  }
  return launch;
}

// The disk fills up during a launch (a child process whose files may not grow past a limit):
// what was committed stays, later changes live in memory for that launch, which says so in one
// line, and the file is neither damaged nor moved aside.
TEST_F(SqliteStoreTest, AFullDiskKeepsWhatWasCommittedAndGoesOnInMemory) {
  constexpr rlim_t kFileLimit = 1 << 20;
  int report[2];
  int errors[2];
  ASSERT_EQ(pipe(report), 0);
  ASSERT_EQ(pipe(errors), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(errors[1], STDERR_FILENO);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kFileLimit, kFileLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    FullDiskLaunch launch = playUntilTheDiskIsFull(folder.path());
    _exit(write(report[1], &launch, sizeof launch) == ssize_t(sizeof launch) ? 0 : 1);
  }
  close(report[1]);
  close(errors[1]);
  FullDiskLaunch launch;
  ASSERT_EQ(read(report[0], &launch, sizeof launch), ssize_t(sizeof launch));
  std::string said;
  char chunk[512];
  for (ssize_t n; (n = read(errors[0], chunk, sizeof chunk)) > 0;) said.append(chunk, size_t(n));
  close(report[0]);
  close(errors[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  EXPECT_GT(launch.committed, 0);
  EXPECT_LT(launch.committed, kMostRows) << "the disk never filled";
  EXPECT_EQ(launch.misread, 0) << "of " << launch.afterFull;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("kept in memory"), std::string::npos) << said;

  SqliteKeyValueStore reopened(folder.path());
  for (int row = 0; row < launch.committed; ++row) EXPECT_EQ(reopened.get(rowKey(row)), rowValue(row)) << row;
  EXPECT_FALSE(reopened.get(rowKey(launch.committed)));
  EXPECT_TRUE(asideFiles(folder.path()).empty());
  EXPECT_EQ(reopened.failures(), 0);
}

TEST_F(SqliteStoreTest, FallsBackToMemoryWhenNothingCanBeOpened) {
  writeFile(folder.path() / "plain-file", "x");
  for (const fs::path& place : {folder.path() / "plain-file" / "data", fs::path()}) {
    auto store = openKeyValueStore(place);
    ASSERT_TRUE(store);
    EXPECT_EQ(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
    store->set("podem:sound", "0");
    EXPECT_EQ(store->get("podem:sound"), "0");
  }
  EXPECT_NE(dynamic_cast<SqliteKeyValueStore*>(openKeyValueStore(folder.path()).get()), nullptr);
}

}  // namespace
}  // namespace podem
