#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

std::mutex g_instanceMutex;
KeyValueStore* g_instance = nullptr;

const char* kFileName = "UserDefault.sqlite";

// Runs a statement without results; true on success.
bool exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    log("KeyValueStore: \"%s\" failed: %s", sql, err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    return false;
  }
  return true;
}

bool bindText(sqlite3_stmt* st, int index, const std::string& s) {
  return sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

// True when the file passes SQLite's quick check; garbage fails at the first read.
bool looksHealthy(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(st) == SQLITE_ROW &&
            std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
  sqlite3_finalize(st);
  return ok;
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) g_instance = new KeyValueStore();
  return g_instance;
}

void KeyValueStore::destroyInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

KeyValueStore::~KeyValueStore() {
  std::lock_guard<std::mutex> lock(mutex_);
  closeLocked();
}

void KeyValueStore::closeLocked() {
  for (sqlite3_stmt** st : {&get_, &set_, &remove_, &all_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool KeyValueStore::openFileLocked(const std::string& path) {
  closeLocked();
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    log("KeyValueStore: cannot open %s: %s", path.c_str(),
        db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    closeLocked();
    return false;
  }
  // Another connection (a second process) may hold the lock for a moment.
  sqlite3_busy_timeout(db_, 2000);
  if (!looksHealthy(db_)) {
    closeLocked();
    return false;
  }
  // WAL + FULL: one sync per commit, and a commit is on disk when it returns.
  if (path != ":memory:") exec(db_, "PRAGMA journal_mode=WAL");
  exec(db_, "PRAGMA synchronous=FULL");
  if (!exec(db_, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) {
    closeLocked();
    return false;
  }
  const struct {
    sqlite3_stmt** st;
    const char* sql;
  } statements[] = {
      {&get_, "SELECT value FROM data WHERE key = ?1"},
      {&set_, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2)"},
      {&remove_, "DELETE FROM data WHERE key = ?1"},
      {&all_, "SELECT key, value FROM data ORDER BY key"},
  };
  for (const auto& s : statements) {
    if (sqlite3_prepare_v2(db_, s.sql, -1, s.st, nullptr) != SQLITE_OK) {
      log("KeyValueStore: cannot prepare \"%s\": %s", s.sql, sqlite3_errmsg(db_));
      closeLocked();
      return false;
    }
  }
  path_ = path;
  return true;
}

bool KeyValueStore::ensureOpenLocked() {
  if (db_) return true;
  if (triedOpen_) return false;  // an earlier failure already fell back as far as it could
  triedOpen_ = true;
  std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
  if (openFileLocked(path)) return true;

  if (FileUtils::getInstance()->isFileExist(path)) {
    std::string aside = path + ".damaged";
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
      log("KeyValueStore: %s is damaged; moved it aside to %s and started an empty store",
          path.c_str(), aside.c_str());
    } else {
      log("KeyValueStore: %s is damaged and cannot be moved aside (%s)", path.c_str(),
          std::strerror(errno));
    }
    // A journal left beside the damaged file must not be replayed into the new one.
    std::remove((path + "-wal").c_str());
    std::remove((path + "-shm").c_str());
    std::remove((path + "-journal").c_str());
    if (openFileLocked(path)) return true;
  }

  log("KeyValueStore: cannot create %s; keeping values in memory for this run", path.c_str());
  return openFileLocked(":memory:");
}

bool KeyValueStore::lookupLocked(const std::string& key, std::string& value) {
  if (!ensureOpenLocked()) return false;
  bool found = false;
  if (bindText(get_, 1, key)) {
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(get_, 0);
      value.assign(text ? reinterpret_cast<const char*>(text) : "",
                   static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
      found = true;
    } else if (rc != SQLITE_DONE) {
      log("KeyValueStore: reading %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
    }
  }
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return found;
}

void KeyValueStore::writeLocked(const std::string& key, const std::string& value) {
  if (!ensureOpenLocked()) return;
  if (bindText(set_, 1, key) && bindText(set_, 2, value)) {
    if (sqlite3_step(set_) != SQLITE_DONE) {
      log("KeyValueStore: writing %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
      // What belongs with this value must not be committed without it.
      if (depth_ > 0) doomed_ = true;
    }
  }
  sqlite3_reset(set_);
  sqlite3_clear_bindings(set_);
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string value;
  return lookupLocked(key, value) ? value : defaultValue;
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  writeLocked(key, value);
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string value;
  if (!lookupLocked(key, value)) return defaultValue;
  long n = std::strtol(value.c_str(), nullptr, 10);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
  std::lock_guard<std::mutex> lock(mutex_);
  writeLocked(key, std::to_string(value));
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string value;
  if (!lookupLocked(key, value)) return defaultValue;
  if (value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  return defaultValue;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
  std::lock_guard<std::mutex> lock(mutex_);
  writeLocked(key, value ? "true" : "false");
}

void KeyValueStore::removeKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!ensureOpenLocked()) return;
  if (bindText(remove_, 1, key) && sqlite3_step(remove_) != SQLITE_DONE) {
    log("KeyValueStore: removing %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
    if (depth_ > 0) doomed_ = true;
  }
  sqlite3_reset(remove_);
  sqlite3_clear_bindings(remove_);
}

void KeyValueStore::flush() {
  // Every write is already committed and synced; opening here keeps "flush
  // creates the file" true for callers that flush before writing anything.
  std::lock_guard<std::mutex> lock(mutex_);
  ensureOpenLocked();
}

void KeyValueStore::beginTransaction() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (depth_++ > 0) return;
  doomed_ = false;
  if (!ensureOpenLocked() || !exec(db_, "BEGIN IMMEDIATE")) doomed_ = true;
}

bool KeyValueStore::commitTransaction() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (depth_ == 0) {
    log("KeyValueStore: commit without a transaction ignored");
    return false;
  }
  if (--depth_ > 0) return !doomed_;
  if (!db_) return false;
  if (doomed_) {
    if (sqlite3_get_autocommit(db_) == 0) exec(db_, "ROLLBACK");
    return false;
  }
  if (exec(db_, "COMMIT")) return true;
  // A failed COMMIT may leave the transaction open; nothing of it is kept.
  if (sqlite3_get_autocommit(db_) == 0) exec(db_, "ROLLBACK");
  return false;
}

void KeyValueStore::rollbackTransaction() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (depth_ == 0) return;
  doomed_ = true;
  if (--depth_ > 0) return;
  if (db_ && sqlite3_get_autocommit(db_) == 0) exec(db_, "ROLLBACK");
}

int KeyValueStore::transactionDepth() {
  std::lock_guard<std::mutex> lock(mutex_);
  return depth_;
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::allEntries() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<std::string, std::string>> entries;
  if (!ensureOpenLocked()) return entries;
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    auto text = [this](int col) {
      const unsigned char* t = sqlite3_column_text(all_, col);
      return std::string(t ? reinterpret_cast<const char*>(t) : "",
                         static_cast<size_t>(sqlite3_column_bytes(all_, col)));
    };
    entries.emplace_back(text(0), text(1));
  }
  if (rc != SQLITE_DONE) log("KeyValueStore: listing failed: %s", sqlite3_errmsg(db_));
  sqlite3_reset(all_);
  return entries;
}

std::string KeyValueStore::databasePath() {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_;
}

}  // namespace engine
