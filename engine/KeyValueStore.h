// KeyValueStore: the player's progress as strings by key, in the SQLite file
// "UserDefault.sqlite" of the writable folder.
//
// Durability: outside a transaction every set and remove is its own committed
// transaction (WAL journal, synchronous=FULL), so a value survives the process
// being killed as soon as the call has returned; flush() has nothing left to do
// and exists for callers that say when they need the data on disk.
//
// Values that belong together are written between beginTransaction() and
// commitTransaction(): all of them reach the disk in one commit, or none do.
// Transactions nest; only the outermost commit writes, and a rollback at any
// depth makes the outermost end roll back.
//
// Threads: one lock guards the connection, so the host's threads may write while
// the main thread reads.
//
// Damage: a file SQLite cannot read as a database is logged, moved aside to
// "UserDefault.sqlite.damaged", and an empty store takes its place. If not even
// that can be opened the store lives in memory for the run.
#pragma once

#include <mutex>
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
  // Closes the file; the next getInstance() opens it again.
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
  void flush();

  // Opens a transaction (or a nested level of the open one).
  void beginTransaction();
  // Ends one level; the outermost commits, unless a level rolled back, in which
  // case everything since the outermost begin is undone. False when nothing was
  // committed (a rollback, or the commit failed).
  bool commitTransaction();
  // Ends one level and dooms the whole transaction to roll back.
  void rollbackTransaction();
  // Levels open (0 outside a transaction).
  int transactionDepth();

  // Every key and value, sorted by key (byte order).
  std::vector<std::pair<std::string, std::string>> allEntries();

  // The database file in use ("" before the first use, ":memory:" as a last resort).
  std::string databasePath();

 private:
  KeyValueStore() = default;
  ~KeyValueStore();

  bool ensureOpenLocked();
  bool openFileLocked(const std::string& path);
  void closeLocked();
  bool lookupLocked(const std::string& key, std::string& value);
  void writeLocked(const std::string& key, const std::string& value);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  std::string path_;
  bool triedOpen_ = false;
  int depth_ = 0;
  bool doomed_ = false;
};

}  // namespace engine
