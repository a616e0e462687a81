#include "store/sqlite_key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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
// once, reported in one line) and reach the file with the first write the file takes again.
TEST_F(SqliteStoreTest, AWriteRefusedByALockIsKeptInMemoryAndSavedLater) {
  const fs::path file = folder.path() / kDatabaseFileName;
  OtherConnection other(file);
  {
    SqliteKeyValueStore store(folder.path());
    store.set("podem:sound", "1");
    store.set("podem:music", "deep");
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_OK);
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(store.set("podem:sound", "0"));
    EXPECT_NO_THROW(store.remove("podem:music"));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.failures(), 2);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
    EXPECT_EQ(store.get("podem:sound"), "0");
    EXPECT_FALSE(store.get("podem:music"));
    EXPECT_EQ(other.value("podem:sound"), "1");
    ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
    store.set("podem:orbits", "2");
    EXPECT_EQ(store.failures(), 2);
  }
  EXPECT_EQ(other.value("podem:sound"), "0");
  EXPECT_FALSE(other.value("podem:music"));
  EXPECT_EQ(other.value("podem:orbits"), "2");
  EXPECT_TRUE(asideFiles(folder.path()).empty());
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

}  // namespace
}  // namespace podem
