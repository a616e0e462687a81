// SqliteKeyValueStore: the game's persistent key-value store, one SQLite database file in the
// per-user data folder with the table kv(key TEXT PRIMARY KEY, value TEXT) in WAL mode. Every
// write is committed before the call returns. The application controller opens it once at
// start through openKeyValueStore, which moves a damaged file aside and falls back to an
// in-memory store when no database can be opened, so store trouble never stops play. Only a
// file SQLite finds corrupt is moved aside; a locked one is waited for, and a write the file
// refuses (full disk, lock held too long) lives on in memory.
#pragma once

#include <filesystem>
#include <map>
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
  // Opens or creates folder/podem.db (creating the folder), waiting a while for a lock held
  // elsewhere. A file that is not a database or fails the integrity check is renamed aside with
  // a time stamp and a fresh one is created; any other failure leaves the file and throws.
  explicit SqliteKeyValueStore(const std::filesystem::path& folder);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  // A failed read counts as absent. A write the file refuses is kept in memory, read back from
  // there, and written again after the next write the file takes (or when the store closes).
  // The first failure of this store prints one line on stderr; later ones are only counted.
  std::optional<std::string> get(const std::string& key) override;
  void set(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;

  const std::filesystem::path& file() const { return file_; }
  // Reads and writes that failed since opening.
  int failures() const { return failures_; }

 private:
  // Each returns an SQLite result code; SQLITE_OK when the step succeeded.
  // openFile, retried while another connection holds a lock; closes the file when it fails.
  int openWaiting();
  int openFile();
  int checkIntegrity();
  int prepareStatements();
  void closeFile();
  // Writes the change (no value: a removal), or keeps it in memory when the file refuses it.
  void save(const std::string& key, std::optional<std::string> value);
  // Writes the changes refused before, in key order, until the file refuses one again.
  void saveRefused();
  // Writes the change to the file; false when the file refused it.
  bool write(const std::string& key, const std::optional<std::string>& value);
  // Resets the statement after a step; counts and reports a failed step.
  bool finish(sqlite3_stmt* statement, int code, const char* what);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  int failures_ = 0;
  // Changes the file refused, by key (no value: a removal); reads see them first.
  std::map<std::string, std::optional<std::string>> unsaved_;
};

// The SQLite store in folder, or an in-memory store for this launch (with one stderr line)
// when the folder is empty text or no database can be opened there.
std::unique_ptr<KeyValueStore> openKeyValueStore(const std::filesystem::path& folder);

}  // namespace podem
