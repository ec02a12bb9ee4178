/*
 * Stores text by key in a SQLite file and keeps working from memory when the file cannot be used.
 * Reads look through three layers: staged_ (the open transaction), pending_ (changes the file has
 * not taken) and the file. Writes go through changeLocked into staged_ or straight to applyLocked,
 * which merges them with pending_ and commits all in one transaction. The file is opened on first
 * use; a damaged one is moved aside and replaced. Methods ending in Locked expect mutex_ to be
 * held already.
 */
#include "engine/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/WriteSteps.h"

namespace engine {

namespace {

// Guards only the pointer; the store's own data is guarded by its mutex_.
std::mutex g_instanceMutex;
KeyValueStore* g_instance = nullptr;

const char* kFileName = "UserDefault.sqlite";
// Files SQLite keeps beside the database; they travel with it when it is moved aside.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Runs a statement without results; the result code.
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// SQLITE_TRANSIENT makes SQLite copy the bytes, so s need not outlive the call.
bool bindText(sqlite3_stmt* st, int index, const std::string& s) {
  return sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

// A NULL column gives an empty string. The text is fetched before its size, so that the size
// counts the bytes of the UTF-8 form.
std::string columnText(sqlite3_stmt* st, int col) {
  const unsigned char* t = sqlite3_column_text(st, col);
  return std::string(t ? reinterpret_cast<const char*>(t) : "",
                     static_cast<size_t>(sqlite3_column_bytes(st, col)));
}

// SQLite's quick check: SQLITE_OK when the file reads as a sound database,
// SQLITE_CORRUPT when the check names a fault, else the code of the failure.
int quickCheck(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) return sqlite3_extended_errcode(db);
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    // A sound file gives the single row "ok"; otherwise the first row already names a fault, so
    // one step is enough.
    rc = columnText(st, 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  } else {
    rc = sqlite3_extended_errcode(db);
    // A step that gave no row must not pass for a sound file.
    if (rc == SQLITE_OK) rc = SQLITE_ERROR;
  }
  sqlite3_finalize(st);
  return rc;
}

// "file:" URI of a path, with the characters a URI gives a meaning escaped.
std::string fileUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    // "a#b" becomes "a%23b"; left as it is, the # would end the path.
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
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
  if (!pending_.empty()) {
    // A last attempt for what the file has refused so far. Changes staged in a transaction still
    // open are not part of it.
    applyLocked({}, true);
    if (!pending_.empty())
      log("KeyValueStore: %zu changes could not be written to %s before closing", pending_.size(),
          path_.c_str());
  }
  closeLocked();
}

void KeyValueStore::closeLocked() {
  // Statements go first: sqlite3_close refuses to close a connection that still has some.
  // Finalizing a null statement does nothing.
  for (sqlite3_stmt** st : {&get_, &set_, &remove_, &all_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Opens, checks and prepares the file, replacing any connection held before. On anything but Ok
// the connection is closed again and db_ is null; mode_ is left for the caller to set.
KeyValueStore::Open KeyValueStore::openFileLocked(const std::string& path, bool readOnly,
                                                  bool immutable) {
  closeLocked();
  int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  std::string name = path;
  if (immutable) {
    // Reads a file whose folder cannot take the -shm file SQLite wants beside it.
    flags |= SQLITE_OPEN_URI;
    name = fileUri(path) + "?immutable=1";
  }
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  // The message is read before closeLocked, because it belongs to the connection. Nothing is
  // logged while an outage has already been reported.
  auto fail = [this, &path](int code, const char* what) {
    if (!reported_) {
      log("KeyValueStore: %s %s: %s", what, path.c_str(),
          db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    }
    closeLocked();
    return isDamage(code) ? Open::Damaged : Open::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc, "cannot open");
  sqlite3_extended_result_codes(db_, 1);
  // Until the file is known to be sound, closing must not fold the -wal file
  // into it and delete it: a damaged file keeps its journals beside it.
  int persistWal = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
  // SQLite opens a file it may not write read-only without saying so.
  if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
    return fail(SQLITE_READONLY, "cannot open for writing");
  }
  sqlite3_busy_timeout(db_, busyMs_);

  // Another connection may hold the file for a moment: wait with growing pauses.
  int pause = firstPauseMs_;
  // Makes up to attempts_ + 1 checks, on top of SQLite's own busy timeout. With 3 attempts and a
  // first pause of 10 ms it waits 10, 20 and 40 ms, and the fourth check is final.
  for (int attempt = 0;; ++attempt) {
    rc = quickCheck(db_);
    if (!isBusy(rc) || attempt >= attempts_) break;
    sqlite3_sleep(pause);
    pause *= 2;
  }
  if (rc != SQLITE_OK) return fail(rc, "cannot read");

  // A read-only connection can create nothing, so a file without the data table fails below, when
  // the statements are prepared.
  if (!readOnly) {
    // WAL + FULL: one sync per commit, and a commit is on disk when it returns.
    rc = exec(db_, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK)
      rc = exec(db_, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(db_), "cannot prepare");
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
    if (sqlite3_prepare_v2(db_, s.sql, -1, s.st, nullptr) != SQLITE_OK)
      return fail(sqlite3_extended_errcode(db_), "cannot prepare the statements of");
  }
  // The file has proved sound, so closing may tidy up the -wal file in the usual way again.
  persistWal = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
  return Open::Ok;
}

// Settles the first mode: ReadWrite if possible, then ReadOnly, then MemoryOnly.
void KeyValueStore::openLocked() {
  path_ = FileUtils::getInstance()->getWritablePath() + kFileName;
  const Open result = openFileLocked(path_, false, false);
  if (result == Open::Ok) {
    mode_ = Mode::ReadWrite;
    return;
  }
  if (result == Open::Damaged) {
    replaceDamagedLocked("at opening");
    if (mode_ == Mode::ReadWrite) {
      // replaceDamagedLocked leaves what it saved in pending_, so it still has to be written to
      // the fresh file.
      if (!pending_.empty()) applyLocked({}, true);
      return;
    }
  }
  // Not damage: the file stays as it is, and whatever of it can be read is read.
  if (exists(path_)) {
    // The ordinary read-only open comes first, since an immutable one takes no locks and does not
    // notice changes by others.
    for (bool immutable : {false, true}) {
      if (openFileLocked(path_, true, immutable) == Open::Ok) {
        mode_ = Mode::ReadOnly;
        reportLocked("it opens for reading only");
        return;
      }
    }
  }
  mode_ = Mode::MemoryOnly;
  // The file is there but could not be read (locked, say): what the game
  // writes now is based on reads that did not see it.
  blind_ = exists(path_);
  reportLocked("it cannot be opened");
}

// Only a closed store is opened here. After a failed opening reads go on without the file, and it
// is the next write that tries again through applyLocked.
bool KeyValueStore::ensureOpenLocked() {
  if (mode_ == Mode::Closed) openLocked();
  return db_ != nullptr;
}

bool KeyValueStore::reopenForWritingLocked() {
  const Mode before = mode_;
  // This closes the connection in use, which is why a read-only one has to be opened anew below
  // when writing is still refused.
  const Open result = openFileLocked(path_, false, false);
  if (result == Open::Ok) {
    mode_ = Mode::ReadWrite;
    return true;
  }
  if (result == Open::Damaged) {
    replaceDamagedLocked("at opening again");
    return mode_ == Mode::ReadWrite;
  }
  // Back to reading what can be read.
  if (before == Mode::ReadOnly) {
    for (bool immutable : {false, true}) {
      if (openFileLocked(path_, true, immutable) == Open::Ok) return false;
    }
  }
  mode_ = Mode::MemoryOnly;
  return false;
}

bool KeyValueStore::moveAsideLocked(const std::string& path) {
  std::string aside = path + ".damaged";
  // Takes the first free name, so earlier damaged files are kept: ".damaged", then ".damaged.2",
  // ".damaged.3" and so on.
  for (int n = 2; exists(aside); ++n) aside = path + ".damaged." + std::to_string(n);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    log("KeyValueStore: %s is damaged and cannot be moved aside (%s)", path.c_str(),
        std::strerror(errno));
    return false;
  }
  log("KeyValueStore: %s is damaged; moved it aside to %s with its journal files", path.c_str(),
      aside.c_str());
  // The journal files may hold committed writes: they go with the file, never away.
  for (const char* companion : kCompanions) {
    const std::string from = path + companion;
    const std::string to = aside + companion;
    if (exists(from) && std::rename(from.c_str(), to.c_str()) != 0)
      log("KeyValueStore: cannot move %s beside it (%s)", from.c_str(), std::strerror(errno));
  }
  return true;
}

void KeyValueStore::replaceDamagedLocked(const char* when) {
  // Whatever can still be read goes into the new file; changes kept in memory
  // are newer and win.
  const std::vector<std::pair<std::string, std::string>> salvage = readAllFileLocked();
  closeLocked();
  mode_ = Mode::MemoryOnly;
  const bool moved = moveAsideLocked(path_);
  size_t kept = 0;
  // emplace leaves an existing key alone, so a newer value in pending_ wins, and a key removed
  // there does not come back. Only values really added are counted.
  for (const auto& kv : salvage) kept += pending_.emplace(kv.first, kv.second).second ? 1 : 0;
  log("KeyValueStore: fault found %s; %zu values could still be read and are kept", when, kept);
  // Without the move, this would open the damaged file again.
  if (moved && openFileLocked(path_, false, false) == Open::Ok) {
    mode_ = Mode::ReadWrite;
  } else {
    reportLocked("a fresh file cannot be started");
  }
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::readAllFileLocked() {
  std::vector<std::pair<std::string, std::string>> entries;
  // Gives nothing without a connection. Later, a step that fails ends the loop, and the rows read
  // up to then are kept.
  if (!db_) return entries;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM data ORDER BY key", -1, &st, nullptr) !=
      SQLITE_OK) {
    return entries;
  }
  while (sqlite3_step(st) == SQLITE_ROW) entries.emplace_back(columnText(st, 0), columnText(st, 1));
  sqlite3_finalize(st);
  return entries;
}

// SQLITE_ROW with the value, SQLITE_DONE when the key is not in the file, else the failure.
int KeyValueStore::lookupFileLocked(const std::string& key, std::string& value) {
  // Without a file a key counts as absent, so callers fall back to their default.
  if (!db_ || !get_) return SQLITE_DONE;
  int rc = SQLITE_MISUSE;
  if (bindText(get_, 1, key)) {
    rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
      value = columnText(get_, 0);
    } else if (rc != SQLITE_DONE) {
      rc = sqlite3_extended_errcode(db_);
      log("KeyValueStore: reading %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
    }
  }
  // The statement is shared by all lookups: it must be reset before it can be bound again, and
  // until then it would hold its read lock on the file.
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return rc;
}

bool KeyValueStore::lookupLocked(const std::string& key, std::string& value) {
  ensureOpenLocked();
  // The newest layer comes first, and the first one that knows the key decides. staged_ counts
  // only inside a transaction.
  for (const Changes* layer : {depth_ > 0 ? &staged_ : nullptr, &pending_}) {
    if (!layer) continue;
    auto it = layer->find(key);
    if (it == layer->end()) continue;
    // An empty optional marks a removal: the key is reported missing even if the file still holds
    // it.
    if (!it->second) return false;
    value = *it->second;
    return true;
  }
  int rc = lookupFileLocked(key, value);
  if (isDamage(rc)) {
    replaceDamagedLocked("while reading");
    // The replacement has put the values it could read into pending_, so that layer is searched
    // again before the fresh file.
    auto it = pending_.find(key);
    if (it != pending_.end()) {
      if (!it->second) return false;
      value = *it->second;
      return true;
    }
    rc = lookupFileLocked(key, value);
  }
  return rc == SQLITE_ROW;
}

// One commit of every change; the result code of the first failure.
int KeyValueStore::writeToFileLocked(const Changes& changes) {
  auto once = [this, &changes]() {
    writeStep();
    // IMMEDIATE takes the write lock at once, so a busy file shows up here and not halfway through
    // the changes.
    int rc = exec(db_, "BEGIN IMMEDIATE");
    for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
      writeStep();
      sqlite3_stmt* st = it->second ? set_ : remove_;
      if (!bindText(st, 1, it->first) || (it->second && !bindText(st, 2, *it->second))) {
        rc = SQLITE_NOMEM;
      } else if (sqlite3_step(st) != SQLITE_DONE) {
        rc = sqlite3_extended_errcode(db_);
      }
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
    }
    writeStep();
    if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
    writeStep();
    if (rc != SQLITE_OK) {
      // The code is fetched before the ROLLBACK, which would overwrite it.
      rc = sqlite3_extended_errcode(db_) != SQLITE_OK ? sqlite3_extended_errcode(db_) : rc;
      // A failed statement or COMMIT may leave the transaction open; nothing of it is kept.
      if (sqlite3_get_autocommit(db_) == 0) exec(db_, "ROLLBACK");
    }
    return rc;
  };
  int pause = firstPauseMs_;
  for (int attempt = 0;; ++attempt) {
    const int rc = once();
    // Only a busy file is worth another try. The whole transaction is run again from BEGIN, since
    // nothing of the failed one was kept.
    if (rc == SQLITE_OK || !isBusy(rc) || attempt >= attempts_) return rc;
    sqlite3_sleep(pause);
    pause *= 2;
  }
}

// Writes pending_ and the given changes in one commit, first trying to get a writable file if
// there is none. True when the file has everything or there was nothing to write. On failure, keep
// decides whether the new changes join pending_ for a later try or are dropped.
bool KeyValueStore::applyLocked(const Changes& changes, bool keep) {
  auto merged = [this, &changes]() {
    Changes all = pending_;
    // New changes override pending ones: with a = 1 pending and a = 2 given, only a = 2 is
    // written.
    for (const auto& kv : changes) all[kv.first] = kv.second;
    return all;
  };
  const bool blind = blind_;
  int rc = SQLITE_OK;
  if (mode_ != Mode::ReadWrite && !reopenForWritingLocked()) rc = SQLITE_READONLY;
  // Merged only after the reopening, which may have replaced a damaged file and added saved values
  // to pending_.
  Changes all = merged();
  if (all.empty()) return true;
  if (rc == SQLITE_OK && blind) {
    // Values the file already holds win over those written while it could not
    // be read: they are the player's progress, the others guesses from zero.
    size_t dropped = 0;
    for (auto it = all.begin(); it != all.end();) {
      std::string ignored;
      // Removals give way as well: any change to a key that the file holds is dropped.
      if (lookupFileLocked(it->first, ignored) == SQLITE_ROW) {
        it = all.erase(it);
        ++dropped;
      } else {
        ++it;
      }
    }
    blind_ = false;
    pending_.clear();
    if (dropped > 0)
      log("KeyValueStore: %zu values written while %s could not be read give way to the stored "
          "ones",
          dropped, path_.c_str());
    if (all.empty()) {
      reported_ = false;
      lastWriteOk_ = true;
      return true;
    }
  }
  if (rc == SQLITE_OK) rc = writeToFileLocked(all);
  if (isDamage(rc)) {
    replaceDamagedLocked("while writing");
    // The replacement may have added saved values to pending_, so the merge is done again for the
    // fresh file. If that write fails too, there is no third try.
    all = merged();
    rc = mode_ == Mode::ReadWrite ? writeToFileLocked(all) : SQLITE_READONLY;
  }
  if (rc == SQLITE_OK) {
    ++commits_;
    if (reported_) {
      log("KeyValueStore: %s takes writes again; %zu changes written", path_.c_str(), all.size());
    }
    pending_.clear();
    reported_ = false;
    lastWriteOk_ = true;
    return true;
  }
  lastWriteOk_ = false;
  reportLocked(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  if (keep) pending_ = std::move(all);
  return false;
}

void KeyValueStore::reportLocked(const std::string& what) {
  // One log line for each outage: reported_ stays set until a write succeeds.
  if (reported_) return;
  reported_ = true;
  log("KeyValueStore: cannot write %s (%s); the game goes on with its changes kept in memory "
      "and writes them as soon as the file takes them",
      path_.c_str(), what.c_str());
}

// An empty value means removal. Inside a transaction the change is only staged; outside, it is a
// commit of its own, so grouping many changes in a transaction saves a disk sync for each.
void KeyValueStore::changeLocked(const std::string& key, std::optional<std::string> value) {
  ensureOpenLocked();
  if (depth_ > 0) {
    staged_[key] = std::move(value);
    return;
  }
  Changes one;
  one.emplace(key, std::move(value));
  applyLocked(one, true);
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string value;
  return lookupLocked(key, value) ? value : defaultValue;
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  changeLocked(key, value);
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string value;
  if (!lookupLocked(key, value)) return defaultValue;
  // strtol reads the leading number: "12abc" gives 12, and "abc" gives 0, not the default. Too
  // large a number is capped: "3000000000" gives INT_MAX.
  long n = std::strtol(value.c_str(), nullptr, 10);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
  std::lock_guard<std::mutex> lock(mutex_);
  changeLocked(key, std::to_string(value));
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string value;
  if (!lookupLocked(key, value)) return defaultValue;
  // The digits are accepted too, so a 1 or 0 stored with setIntegerForKey reads as a bool. Other
  // text, such as "yes", gives the default.
  if (value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  return defaultValue;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
  std::lock_guard<std::mutex> lock(mutex_);
  changeLocked(key, std::string(value ? "true" : "false"));
}

void KeyValueStore::removeKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  changeLocked(key, std::nullopt);
}

bool KeyValueStore::flush() {
  // Opening here keeps "flush creates the file" true for callers that flush
  // before writing anything.
  std::lock_guard<std::mutex> lock(mutex_);
  ensureOpenLocked();
  // Inside a transaction nothing is written; the answer only tells whether earlier changes are
  // still waiting.
  if (pending_.empty() || depth_ > 0) return pending_.empty();
  return applyLocked({}, true);
}

void KeyValueStore::beginTransaction() {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureOpenLocked();
  // Inner transactions only raise the count and share the staged_ of the outermost one.
  if (depth_++ > 0) return;
  staged_.clear();
  doomed_ = false;
}

// Shared end of both commits. Only the outermost one writes; an inner one just lowers the depth
// and tells whether the whole can still succeed.
bool KeyValueStore::endTransactionLocked(bool keep) {
  if (depth_ == 0) {
    log("KeyValueStore: commit without a transaction ignored");
    return false;
  }
  if (--depth_ > 0) return !doomed_;
  Changes staged;
  staged.swap(staged_);
  // An inner rollback has spoiled the transaction, so all its staged changes go, including those
  // made outside the inner part.
  if (doomed_) {
    doomed_ = false;
    return false;
  }
  return applyLocked(staged, keep);
}

bool KeyValueStore::commitTransaction() {
  std::lock_guard<std::mutex> lock(mutex_);
  return endTransactionLocked(true);
}

bool KeyValueStore::commitTransactionOrDiscard() {
  std::lock_guard<std::mutex> lock(mutex_);
  return endTransactionLocked(false);
}

void KeyValueStore::rollbackTransaction() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (depth_ == 0) return;
  // After begin, begin, rollback, commit, the rollback lowers the depth from 2 to 1 and leaves
  // doomed_ set; the commit then discards everything and returns false.
  doomed_ = true;
  if (--depth_ > 0) return;
  staged_.clear();
  doomed_ = false;
}

int KeyValueStore::transactionDepth() {
  std::lock_guard<std::mutex> lock(mutex_);
  return depth_;
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::allEntries() {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureOpenLocked();
  std::map<std::string, std::string> entries;
  if (db_ && all_) {
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW)
      entries[columnText(all_, 0)] = columnText(all_, 1);
    if (rc != SQLITE_DONE) log("KeyValueStore: listing failed: %s", sqlite3_errmsg(db_));
    sqlite3_reset(all_);
  }
  // Oldest layer first, the reverse of lookupLocked, because here each layer overwrites the one
  // before it.
  for (const Changes* layer : {&pending_, depth_ > 0 ? &staged_ : nullptr}) {
    if (!layer) continue;
    for (const auto& kv : *layer) {
      if (kv.second) {
        entries[kv.first] = *kv.second;
      } else {
        entries.erase(kv.first);
      }
    }
  }
  return {entries.begin(), entries.end()};
}

std::string KeyValueStore::databasePath() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Does not open the file: path_ is filled in by the first access that does.
  return mode_ == Mode::MemoryOnly ? ":memory:" : path_;
}

size_t KeyValueStore::unwrittenCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

long KeyValueStore::commitCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return commits_;
}

bool KeyValueStore::writable() {
  std::lock_guard<std::mutex> lock(mutex_);
  // A failed write makes this false even while the file is open for writing, until a later write
  // succeeds.
  return mode_ == Mode::ReadWrite && lastWriteOk_;
}

void KeyValueStore::setLockRetry(int busyMs, int attempts, int firstPauseMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  busyMs_ = busyMs;
  attempts_ = attempts;
  firstPauseMs_ = firstPauseMs;
  // An open connection gets the new timeout at once; the other two values are read when the next
  // retry loop starts.
  if (db_) sqlite3_busy_timeout(db_, busyMs_);
}

}  // namespace engine
