// KeyValueStore: the player's progress as strings by key, in the SQLite file
// "UserDefault.sqlite" of the writable folder.
//
// Durability: outside a transaction every set and remove is its own committed
// transaction (WAL journal, synchronous=FULL), so a value survives the process
// being killed as soon as the call has returned; flush() writes what an earlier
// failure left in memory and otherwise has nothing left to do.
//
// Values that belong together are written between beginTransaction() and
// commitTransaction(): all of them reach the disk in one commit, or none do.
// Transactions nest; only the outermost commit writes, and a rollback at any
// depth makes the outermost end roll back. Reads inside a transaction see its
// own writes.
//
// Threads: one lock guards the connection, so the host's threads may write while
// the main thread reads.
//
// Faults. A file SQLite itself reports as damaged (SQLITE_CORRUPT,
// SQLITE_NOTADB, a failed quick_check), or one it cannot use as this store at
// all (a header it does not support, a "data" that is not the store's table:
// SQLITE_ERROR while opening), at opening or at any later read or write, is
// moved aside to "UserDefault.sqlite.damaged" together with its -wal, -shm and
// -journal files (renamed beside it, never deleted); whatever of it can still
// be read is copied into the fresh file that takes its place.
//
// Everything else is taken to be passing: a file locked by another
// connection, a full disk, a read-only file or folder, or a file that cannot be
// opened for writing leave the store reading what it can while every change
// is kept in memory, readable at once. No call waits for a lock for more than
// a few milliseconds (the busy timeout); a locked file is treated like a full
// disk. The failure is logged once; every later write and flush() tries
// again (the game calls flush() on a timer), and the first that succeeds
// writes all the kept changes in one commit (so values written together still
// land together).
//
// Reading what it can: the file read-only; when SQLite cannot read it in
// place with its -wal (no -shm can be made beside it), a private copy of the
// two in the temporary folder ($TMPDIR, else /tmp), read once and kept in
// memory; failing that, the file alone. Read alone, the file misses what its
// -wal holds, so then nothing of this session is ever written back: the
// changes stay in memory until the store closes.
//
// When the file could not be read at all (held locked by another
// connection), the values it holds win over those written meanwhile, which
// were based on reads that did not see them: each commit made meanwhile (a
// value and its digest are one, and so are the keys of one transaction) is
// written whole, or dropped whole when the file holds any of its keys.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  // Created on first use; the file is opened at the first call that needs it,
  // from the writable path FileUtils has at that moment.
  static KeyValueStore* getInstance();
  // Closes the file (trying once more to write what is kept in memory); the
  // next getInstance() opens it again.
  static void destroyInstance();

  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
  void setStringForKey(const std::string& key, const std::string& value);

  // Integers are stored as decimal text; a stored text that is not a number reads as 0.
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  void setIntegerForKey(const std::string& key, int value);

  // Stored as "true" / "false"; "1" and "0" are read too, anything else gives the default.
  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  void setBoolForKey(const std::string& key, bool value);

  void removeKey(const std::string& key);
  // Writes the changes an earlier failure kept in memory; true when none is left.
  bool flush();

  // Opens a transaction (or a nested level of the open one).
  void beginTransaction();
  // Ends one level. The outermost writes everything since the outermost begin
  // in one commit, unless a level rolled back, in which case all of it is
  // undone. True when it is on disk (or, for a nested level, still on its
  // way). When the file cannot take it now, it is kept in memory and written
  // with the next write that can, and false is returned.
  bool commitTransaction();
  // As commitTransaction, except that what cannot be written now is dropped
  // instead of kept: for values that may only stand once they are on disk.
  bool commitTransactionOrDiscard();
  // Ends one level and dooms the whole transaction to roll back.
  void rollbackTransaction();
  // Levels open (0 outside a transaction).
  int transactionDepth();

  // Every key and value, sorted by key (byte order), the kept changes included.
  std::vector<std::pair<std::string, std::string>> allEntries();

  // The database file in use ("" before the first use, ":memory:" while no
  // file could be opened at all).
  std::string databasePath();
  // How many changes are kept in memory, waiting for the file to take them.
  size_t unwrittenCount();
  // True while the file takes writes (the last write reached it).
  bool writable();
  // Commits that reached the file since this instance was made (values that
  // belong together are one commit; tests count them).
  long commitCount();

  // How long one statement waits for a file locked by another connection
  // before the store gives up on it for now (SQLite's own growing pauses).
  void setBusyTimeout(int ms);

 private:
  using Changes = std::map<std::string, std::optional<std::string>>;
  enum class Mode { Closed, ReadWrite, ReadOnly, MemoryOnly };
  enum class Open { Ok, Damaged, Failed };

  KeyValueStore() = default;
  ~KeyValueStore();

  using Entries = std::vector<std::pair<std::string, std::string>>;

  bool ensureOpenLocked();
  void openLocked();
  Open openFileLocked(const std::string& path, bool readOnly, bool immutable);
  void closeLocked();
  bool openForReadingLocked();
  bool readPrivateCopyLocked();
  bool reopenForWritingLocked();
  std::string moveAsideLocked(const std::string& path);
  void replaceDamagedLocked(const char* when);
  int lookupFileLocked(const std::string& key, std::string& value);
  bool lookupLocked(const std::string& key, std::string& value);
  Entries readAllFileLocked(bool* complete = nullptr);
  void changeLocked(const std::string& key, std::optional<std::string> value);
  bool applyLocked(const Changes& changes, bool keep);
  bool mergeAfterBlindStartLocked(const Changes& changes);
  int writeToFileLocked(const Changes& changes);
  void reportLocked(const std::string& what);
  bool endTransactionLocked(bool keep);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  std::string path_;
  Mode mode_ = Mode::Closed;
  int depth_ = 0;
  bool doomed_ = false;
  Changes staged_;   // the open transaction's writes
  Changes pending_;  // writes the file did not take yet
  // While blind_: each commit kept in memory, in order (pending_ is their sum).
  std::vector<Changes> blindCommits_;
  // While blind_: what a damaged file still gave when it was replaced.
  std::map<std::string, std::string> salvaged_;
  // The file as read through a private copy (ReadOnly without a connection).
  std::map<std::string, std::string> copy_;
  bool fromCopy_ = false;
  bool reported_ = false;
  bool blind_ = false;  // no file could be read though one is there
  bool neverWriteBack_ = false;  // the file was read without its -wal
  bool lastWriteOk_ = true;
  long commits_ = 0;
  int busyMs_ = 2;
};

}  // namespace engine
