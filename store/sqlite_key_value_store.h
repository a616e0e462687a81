// SqliteKeyValueStore: the game's persistent key-value store, one SQLite database file in the
// per-user data folder with the table kv(key TEXT PRIMARY KEY, value TEXT) in WAL mode. Every
// write is committed before the call returns. The application controller opens it once at
// start through openKeyValueStore, which moves a damaged file aside and falls back to an
// in-memory store when no database can be opened, so store trouble never stops play.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace podem {

inline constexpr const char* kDatabaseFileName = "podem.db";

// Raised only while opening; once open, the store reports failures on stderr and carries on.
class StoreOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqliteKeyValueStore : public KeyValueStore {
 public:
  // Opens or creates folder/podem.db (creating the folder). A file that is not a database or
  // fails the integrity check is renamed aside with a time stamp and a fresh one is created.
  explicit SqliteKeyValueStore(const std::filesystem::path& folder);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  // A failed read counts as absent and a failed write is skipped, each with one stderr line.
  std::optional<std::string> get(const std::string& key) override;
  void set(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;

  const std::filesystem::path& file() const { return file_; }
  // Reads and writes that failed since opening.
  int failures() const { return failures_; }

 private:
  // Each returns an SQLite result code; SQLITE_OK when the step succeeded.
  int openFile();
  int checkIntegrity();
  int prepareStatements();
  void closeFile();
  // Resets the statement after a step; counts and reports a failed step.
  bool finish(sqlite3_stmt* statement, int code, const char* what);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  int failures_ = 0;
};

// The SQLite store in folder, or an in-memory store for this launch (with one stderr line)
// when the folder is empty text or no database can be opened there.
std::unique_ptr<KeyValueStore> openKeyValueStore(const std::filesystem::path& folder);

}  // namespace podem
