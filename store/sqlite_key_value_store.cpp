#include "store/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <system_error>

namespace podem {

namespace {

// How long one statement waits for another connection's lock: short, as a write happens in a frame.
constexpr int kBusyTimeoutMs = 250;
// Opening happens once at start, so it waits out a lock for a few of those waits.
constexpr int kOpenAttempts = 8;

// Only SQLite's corruption results mean the file itself is damaged. Anything else (a lock, a full
// disk, a table of another shape) leaves a file that may hold the player's values where it is.
bool isDamaged(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection holds a lock it will let go of.
bool isBusy(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// Renames the database and its journal files to "<name>.damaged-<stamp>[-n]<journal suffix>".
std::filesystem::path moveAside(const std::filesystem::path& file) {
  std::string base = file.string() + ".damaged-" + utcStamp();
  std::string aside = base;
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ignored;
    std::filesystem::path from = file.string() + suffix;
    if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, aside + suffix, ignored);
  }
  return aside;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& folder)
    : file_(folder / kDatabaseFileName) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw StoreOpenError("cannot create " + folder.string() + ": " + error.message());
  int code = openWaiting();
  if (isDamaged(code)) {
    std::filesystem::path aside = moveAside(file_);
    std::cerr << "podem: " << file_.string() << " was damaged (" << sqlite3_errstr(code) << "); kept it as "
              << aside.string() << " and started a fresh one\n";
    code = openWaiting();
  }
  if (code != SQLITE_OK) {
    throw StoreOpenError("cannot open " + file_.string() + ": " + sqlite3_errstr(code));
  }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  saveRefused();
  closeFile();
}

int SqliteKeyValueStore::openWaiting() {
  int code = openFile();
  for (int attempt = 1; isBusy(code) && attempt < kOpenAttempts; ++attempt) {
    closeFile();
    code = openFile();
  }
  if (code != SQLITE_OK) closeFile();
  return code;
}

int SqliteKeyValueStore::openFile() {
  int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return code;
  // Another copy of the game may hold the file for a moment; never wait long in a frame.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Large pages: the event log rewrites a document of a few hundred kilobytes on every change,
  // and fewer, larger pages make that several times cheaper (it applies to new files only).
  // WAL with NORMAL sync: each write is committed and survives the process being killed at any
  // moment; only a power cut may lose the last few commits, and never corrupts the file. The
  // checkpoint interval and size limit keep the WAL file at a few megabytes.
  for (const char* sql : {"PRAGMA page_size=65536", "PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                          "PRAGMA wal_autocheckpoint=256", "PRAGMA journal_size_limit=16777216",
                          "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)"}) {
    code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
  }
  code = checkIntegrity();
  if (code != SQLITE_OK) return code;
  return prepareStatements();
}

int SqliteKeyValueStore::checkIntegrity() {
  sqlite3_stmt* check = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(check);
    // A check that could not run (a lock, say) says nothing about damage; one that ran and
    // found anything but "ok" does.
    if (code == SQLITE_ROW) {
      const unsigned char* verdict = sqlite3_column_text(check, 0);
      code =
          verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
  }
  sqlite3_finalize(check);
  return code;
}

int SqliteKeyValueStore::prepareStatements() {
  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {"SELECT value FROM kv WHERE key = ?1", &select_},
      {"INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
       &upsert_},
      {"DELETE FROM kv WHERE key = ?1", &delete_},
  };
  for (const auto& [sql, statement] : statements) {
    int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (code != SQLITE_OK) return code;
  }
  return SQLITE_OK;
}

void SqliteKeyValueStore::closeFile() {
  for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteKeyValueStore::finish(sqlite3_stmt* statement, int code, const char* what) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code == SQLITE_DONE || code == SQLITE_ROW) return true;
  // A full disk or a lock would otherwise print a line for every event of every frame.
  if (failures_++ == 0) {
    std::cerr << "podem: store " << what << " failed in " << file_.string() << " (" << sqlite3_errstr(code)
              << "); the game goes on with unsaved changes kept in memory, and further store errors are not "
                 "shown\n";
  }
  return false;
}

std::optional<std::string> SqliteKeyValueStore::get(const std::string& key) {
  if (auto unsaved = unsaved_.find(key); unsaved != unsaved_.end()) return unsaved->second;
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int code = sqlite3_step(select_);
  std::optional<std::string> value;
  if (code == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    value = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(select_, 0))) : std::string();
  }
  finish(select_, code, "read");
  return value;
}

void SqliteKeyValueStore::set(const std::string& key, const std::string& value) {
  save(key, value);
}

void SqliteKeyValueStore::remove(const std::string& key) {
  save(key, std::nullopt);
}

void SqliteKeyValueStore::save(const std::string& key, std::optional<std::string> value) {
  if (!write(key, value)) {
    unsaved_[key] = std::move(value);
    return;
  }
  unsaved_.erase(key);
  saveRefused();
}

void SqliteKeyValueStore::saveRefused() {
  for (auto change = unsaved_.begin(); change != unsaved_.end() && write(change->first, change->second);) {
    change = unsaved_.erase(change);
  }
}

bool SqliteKeyValueStore::write(const std::string& key, const std::optional<std::string>& value) {
  sqlite3_stmt* statement = value ? upsert_ : delete_;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (value) sqlite3_bind_text(statement, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
  return finish(statement, sqlite3_step(statement), value ? "write" : "removal");
}

std::unique_ptr<KeyValueStore> openKeyValueStore(const std::filesystem::path& folder) {
  std::string reason = "no data folder";
  if (!folder.empty()) {
    try {
      return std::make_unique<SqliteKeyValueStore>(folder);
    } catch (const StoreOpenError& error) {
      reason = error.what();
    }
  }
  std::cerr << "podem: " << reason << "; settings and records are kept for this launch only\n";
  return std::make_unique<MemoryKeyValueStore>();
}

}  // namespace podem
