#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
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

// While opening, a plain SQLITE_ERROR comes from the file's content (a header
// field SQLite does not support, a "data" that is not the store's table): a
// locked, full or read-only file gives codes of its own.
bool unusable(int rc) { return isDamage(rc) || (rc & 0xff) == SQLITE_ERROR; }

// ---- The store's own file operations (beside what SQLite does itself) -------

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Size of a file, 0 when it is missing.
long long fileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

// Copies a file into a new one (mode 0600); false on any failure.
bool copyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool ok = out >= 0;
  char buffer[16384];
  while (ok) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      done += w > 0 ? w : 0;
    }
  }
  ::close(in);
  if (out >= 0 && ::close(out) != 0) ok = false;
  return ok;
}

// A new folder only this user can enter, in the temporary folder; "" when none can be made.
std::string makePrivateFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tw-store-XXXXXX";
  return ::mkdtemp(&pattern[0]) ? pattern : std::string();
}

// The WAL header alone is 32 bytes: anything beyond it may be committed frames.
constexpr long long kWalHeaderSize = 32;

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

// Every row of the store's table a damaged file still gives, in key order,
// up to the first that cannot be read.
std::vector<std::pair<std::string, std::string>> salvageFile(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> entries;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM data ORDER BY key", -1, &st, nullptr) ==
        SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW)
        entries.emplace_back(columnText(st, 0), columnText(st, 1));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return entries;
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
  // The file's content is at fault only once SQLite has it open.
  bool opened = false;
  auto fail = [this, &path, &opened](int code, const char* what) {
    if (!reported_) {
      log("KeyValueStore: %s %s: %s", what, path.c_str(),
          db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    }
    closeLocked();
    return (opened ? unusable(code) : isDamage(code)) ? Open::Damaged : Open::Failed;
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
  // A file another connection holds is given up on after the busy timeout:
  // the store reads what it can meanwhile and tries again later.
  sqlite3_busy_timeout(db_, busyMs_);
  opened = true;
  rc = quickCheck(db_);
  if (rc != SQLITE_OK) return fail(rc, "cannot read");

  // The table and the statements first: a file whose "data" cannot serve as
  // the store is left exactly as it was found.
  if (!readOnly &&
      exec(db_, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT NOT NULL)") !=
          SQLITE_OK) {
    return fail(sqlite3_extended_errcode(db_), "cannot prepare");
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
  if (!readOnly) {
    // WAL + FULL: one sync per commit, and a commit is on disk when it returns.
    rc = exec(db_, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(db_), "cannot prepare");
  }
  persistWal = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
  return Open::Ok;
}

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
      if (!pending_.empty()) applyLocked({}, true);
      return;
    }
  }
  // Not damage: the file stays as it is, and whatever of it can be read is read.
  if (exists(path_) && openForReadingLocked()) {
    reportLocked("it opens for reading only");
    return;
  }
  mode_ = Mode::MemoryOnly;
  // The file is there but could not be read (locked, say): what the game
  // writes now is based on reads that did not see it.
  blind_ = exists(path_);
  reportLocked("it cannot be opened");
}

bool KeyValueStore::openForReadingLocked() {
  copy_.clear();
  fromCopy_ = false;
  mode_ = Mode::ReadOnly;
  if (openFileLocked(path_, true, false) == Open::Ok) return true;
  // SQLite reads a -wal only where it can make the -shm beside it.
  if (readPrivateCopyLocked()) return true;
  if (openFileLocked(path_, true, true) == Open::Ok) {
    if (fileSize(path_ + "-wal") > kWalHeaderSize && !neverWriteBack_) {
      // The file alone may be older than what its log holds: changes based on
      // it must not go over the newer values.
      neverWriteBack_ = true;
      log("KeyValueStore: %s is read without its -wal, which may hold newer values; nothing of "
          "this session will be written to it",
          path_.c_str());
    }
    return true;
  }
  mode_ = Mode::Closed;
  return false;
}

bool KeyValueStore::readPrivateCopyLocked() {
  const std::string folder = makePrivateFolder();
  if (folder.empty()) return false;
  const std::string copy = folder + "/" + kFileName;
  bool ok = copyFile(path_, copy);
  if (ok && exists(path_ + "-wal")) ok = copyFile(path_ + "-wal", copy + "-wal");
  bool complete = false;
  if (ok && openFileLocked(copy, true, false) == Open::Ok) {
    Entries entries = readAllFileLocked(&complete);
    if (complete) copy_.insert(entries.begin(), entries.end());
  }
  closeLocked();
  for (const char* companion : {"", "-wal", "-shm", "-journal"}) std::remove((copy + companion).c_str());
  ::rmdir(folder.c_str());
  if (!complete) return false;
  fromCopy_ = true;
  log("KeyValueStore: %s read through a private copy with its -wal (%zu values)", path_.c_str(),
      copy_.size());
  return true;
}

bool KeyValueStore::ensureOpenLocked() {
  if (mode_ == Mode::Closed) openLocked();
  return db_ != nullptr || fromCopy_;
}

bool KeyValueStore::reopenForWritingLocked() {
  // Changes made on reads that missed the -wal never go over it.
  if (neverWriteBack_) return false;
  const Mode before = mode_;
  const Open result = openFileLocked(path_, false, false);
  if (result == Open::Ok) {
    mode_ = Mode::ReadWrite;
    copy_.clear();
    fromCopy_ = false;
    return true;
  }
  if (result == Open::Damaged) {
    replaceDamagedLocked("at opening again");
    return mode_ == Mode::ReadWrite;
  }
  // Back to reading what can be read; a private copy read before still stands.
  if (before == Mode::ReadOnly) {
    if (fromCopy_ || openForReadingLocked()) return false;
  }
  mode_ = Mode::MemoryOnly;
  return false;
}

std::string KeyValueStore::moveAsideLocked(const std::string& path) {
  std::string aside = path + ".damaged";
  for (int n = 2; exists(aside); ++n) aside = path + ".damaged." + std::to_string(n);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    log("KeyValueStore: %s is damaged and cannot be moved aside (%s)", path.c_str(),
        std::strerror(errno));
    return std::string();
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
  return aside;
}

void KeyValueStore::replaceDamagedLocked(const char* when) {
  // Whatever can still be read goes into the new file; changes kept in memory
  // are newer and win. Found while opening, the file is not open: what reads
  // of it is read from where it was moved.
  const bool wasOpen = db_ != nullptr || fromCopy_;
  Entries salvage = readAllFileLocked();
  closeLocked();
  copy_.clear();
  fromCopy_ = false;
  mode_ = Mode::MemoryOnly;
  const std::string aside = moveAsideLocked(path_);
  if (!wasOpen && !aside.empty()) salvage = salvageFile(aside);
  size_t kept = 0;
  for (const auto& kv : salvage) {
    // Before the file was first read, what it holds is the truth the changes
    // kept meanwhile give way to; after, those changes are newer and win.
    if (blind_) {
      salvaged_[kv.first] = kv.second;
      ++kept;
    } else {
      kept += pending_.emplace(kv.first, kv.second).second ? 1 : 0;
    }
  }
  log("KeyValueStore: fault found %s; %zu values could still be read and are kept", when, kept);
  if (!aside.empty() && openFileLocked(path_, false, false) == Open::Ok) {
    mode_ = Mode::ReadWrite;
  } else {
    reportLocked("a fresh file cannot be started");
  }
}

KeyValueStore::Entries KeyValueStore::readAllFileLocked(bool* complete) {
  if (complete) *complete = false;
  if (!db_) {
    if (complete) *complete = fromCopy_;
    return fromCopy_ ? Entries(copy_.begin(), copy_.end()) : Entries();
  }
  Entries entries;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM data ORDER BY key", -1, &st, nullptr) !=
      SQLITE_OK) {
    return entries;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    entries.emplace_back(columnText(st, 0), columnText(st, 1));
  if (complete) *complete = rc == SQLITE_DONE;
  sqlite3_finalize(st);
  return entries;
}

// SQLITE_ROW with the value, SQLITE_DONE when the key is not in the file, else the failure.
int KeyValueStore::lookupFileLocked(const std::string& key, std::string& value) {
  if (!db_ || !get_) {
    auto it = fromCopy_ ? copy_.find(key) : copy_.end();
    if (it == copy_.end()) return SQLITE_DONE;
    value = it->second;
    return SQLITE_ROW;
  }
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
      rc = sqlite3_extended_errcode(db_) != SQLITE_OK ? sqlite3_extended_errcode(db_) : rc;
      // A failed statement or COMMIT may leave the transaction open; nothing of it is kept.
      if (sqlite3_get_autocommit(db_) == 0) exec(db_, "ROLLBACK");
    }
    return rc;
  };
  // A file held by another connection is not waited for beyond the busy
  // timeout: the changes stay in memory and the next write or flush tries again.
  return once();
}

bool KeyValueStore::mergeAfterBlindStartLocked(const Changes& changes) {
  // Values the file already holds win over those written while it could not
  // be read: they are the player's progress, the others guesses from zero. A
  // commit is kept or given up whole, so that a value never loses its digest
  // nor a purchase its price.
  auto held = [this](const std::string& key) {
    std::string ignored;
    return salvaged_.count(key) > 0 || lookupFileLocked(key, ignored) == SQLITE_ROW;
  };
  std::vector<const Changes*> commits;
  for (const Changes& c : blindCommits_) commits.push_back(&c);
  if (!changes.empty()) commits.push_back(&changes);
  Changes kept(salvaged_.begin(), salvaged_.end());
  size_t dropped = 0;
  bool currentKept = true;
  for (const Changes* commit : commits) {
    bool isHeld = false;
    for (auto it = commit->begin(); !isHeld && it != commit->end(); ++it) isHeld = held(it->first);
    if (isHeld) {
      dropped += commit->size();
      if (commit == &changes) currentKept = false;
    } else if (commit != &changes) {
      for (const auto& kv : *commit) kept[kv.first] = kv.second;
    }
  }
  blind_ = false;
  blindCommits_.clear();
  salvaged_.clear();
  pending_ = std::move(kept);
  if (dropped > 0)
    log("KeyValueStore: %zu values written while %s could not be read give way to the stored "
        "ones",
        dropped, path_.c_str());
  return currentKept;
}

bool KeyValueStore::applyLocked(const Changes& changes, bool keep) {
  const bool blind = blind_;
  int rc = SQLITE_OK;
  if (mode_ != Mode::ReadWrite && !reopenForWritingLocked()) rc = SQLITE_READONLY;
  // False when these changes gave way to what the file held.
  bool landed = true;
  if (rc == SQLITE_OK && blind) landed = mergeAfterBlindStartLocked(changes);
  auto merged = [this, &changes, &landed]() {
    Changes all = pending_;
    if (landed)
      for (const auto& kv : changes) all[kv.first] = kv.second;
    return all;
  };
  Changes all = merged();
  if (all.empty()) {
    if (rc == SQLITE_OK) {
      reported_ = false;
      lastWriteOk_ = true;
    }
    return landed;
  }
  if (rc == SQLITE_OK) rc = writeToFileLocked(all);
  if (isDamage(rc)) {
    replaceDamagedLocked("while writing");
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
    return landed;
  }
  lastWriteOk_ = false;
  if (neverWriteBack_) {
    reportLocked("its -wal could not be read with it");
  } else {
    reportLocked(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  }
  if (keep && landed) {
    if (blind_ && !changes.empty()) blindCommits_.push_back(changes);
    pending_ = std::move(all);
  }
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
  if (fromCopy_) entries = copy_;
  if (db_ && all_) {
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW)
      entries[columnText(all_, 0)] = columnText(all_, 1);
    if (rc != SQLITE_DONE) log("KeyValueStore: listing failed: %s", sqlite3_errmsg(db_));
    sqlite3_reset(all_);
  }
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

void KeyValueStore::setBusyTimeout(int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  busyMs_ = ms;
  if (db_) sqlite3_busy_timeout(db_, busyMs_);
}

}  // namespace engine
