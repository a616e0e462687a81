#include "store/sqlite_key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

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

// Another process holding the write lock: writes fail after a short wait, are counted and
// reported, and never throw; reads and later writes carry on.
TEST_F(SqliteStoreTest, AFailingWriteIsSkippedWithoutStoppingPlay) {
  SqliteKeyValueStore store(folder.path());
  store.set("podem:sound", "1");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() / kDatabaseFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_NO_THROW(store.set("podem:sound", "0"));
  EXPECT_NO_THROW(store.remove("podem:sound"));
  EXPECT_EQ(store.failures(), 2);
  EXPECT_EQ(store.get("podem:sound"), "1");
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store.set("podem:sound", "0");
  EXPECT_EQ(store.get("podem:sound"), "0");
  EXPECT_EQ(store.failures(), 2);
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
