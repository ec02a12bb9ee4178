// The store under the faults a phone meets: another connection holding the
// lock, a read-only folder, a full disk, a file damaged while open. In each,
// nothing already stored is lost, the game reads what it wrote meanwhile,
// the failure is logged once, and everything is on disk once the fault clears.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "PlatformTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"

using platform_test::LogCapture;
using platform_test::TempDir;

namespace {

// A tmpfs of its own in a private mount namespace, so that the test can fill
// it or make it read-only (root ignores file permissions, not these).
class SmallFilesystem {
 public:
  explicit SmallFilesystem(const std::string& dir) : dir_(dir) {}
  ~SmallFilesystem() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  // Empty when mounted, else why not.
  std::string mount(size_t kilobytes) {
    if (::unshare(CLONE_NEWNS) != 0) return "no private mount namespace here";
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return "mounts cannot be made private here";
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0)
      return "no tmpfs can be mounted here";
    mounted_ = true;
    return "";
  }
  bool setReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", flags, nullptr) == 0;
  }

 private:
  std::string dir_;
  bool mounted_ = false;
};

class KeyValueStoreFault : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(data.path());
  }
  void TearDown() override {
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::destroyInstance();
  }
  engine::KeyValueStore* store() {
    engine::KeyValueStore* s = engine::KeyValueStore::getInstance();
    // A locked file is given up on at once: the test needs the give-up, not the wait.
    s->setBusyTimeout(1);
    return s;
  }
  std::string file() const { return data / "UserDefault.sqlite"; }
  bool movedAside() const {
    for (const std::string& name : data.list())
      if (name.find("damaged") != std::string::npos) return true;
    return false;
  }
  // The progress a player had before the fault.
  void storeProgress() {
    store()->setStringForKey("TWCoinNum", "5000");
    store()->setStringForKey("TWRole1_LV", "7");
    engine::KeyValueStore::destroyInstance();
  }
  void expectProgress() {
    EXPECT_EQ(store()->getStringForKey("TWCoinNum"), "5000");
    EXPECT_EQ(store()->getStringForKey("TWRole1_LV"), "7");
  }
  // Writes made during the fault: one alone, two together.
  void writeDuringFault() {
    store()->setStringForKey("TWProp1Num", "3");
    store()->beginTransaction();
    store()->setStringForKey("TWScore", "120");
    store()->setStringForKey("TWScore_MD5", "digest of 120");
    EXPECT_FALSE(store()->commitTransaction()) << "a commit that did not reach the disk";
    EXPECT_EQ(store()->getStringForKey("TWProp1Num"), "3");
    EXPECT_EQ(store()->getStringForKey("TWScore"), "120");
    EXPECT_GE(store()->unwrittenCount(), 3u);
    EXPECT_FALSE(store()->writable());
  }
  void expectWrittenAfterFault() {
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(store()->unwrittenCount(), 0u);
    engine::KeyValueStore::destroyInstance();
    expectProgress();
    EXPECT_EQ(store()->getStringForKey("TWProp1Num"), "3");
    EXPECT_EQ(store()->getStringForKey("TWScore"), "120");
    EXPECT_EQ(store()->getStringForKey("TWScore_MD5"), "digest of 120");
  }

  TempDir data;
};

sqlite3* openSecond(const std::string& path) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  return db;
}

}  // namespace

TEST_F(KeyValueStoreFault, AWriteLockHeldByAnotherConnectionKeepsChangesUntilItGoes) {
  storeProgress();
  expectProgress();
  sqlite3* other = openSecond(file());
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture capture;
  writeDuringFault();
  expectProgress();
  EXPECT_EQ(capture.count("cannot write"), 1) << "the failure is told once";
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(movedAside());
  expectWrittenAfterFault();
}

TEST_F(KeyValueStoreFault, AFileLockedAtOpeningIsReadNotMovedAsideAndWrittenOnceFree) {
  storeProgress();
  // Another process holds an exclusive lock, which keeps even readers out,
  // until the test lets it go.
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    sqlite3* other = nullptr;
    int rc = sqlite3_open(file().c_str(), &other);
    if (rc == SQLITE_OK)
      rc = sqlite3_exec(other,
                        "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                        "INSERT INTO data VALUES('other', '1'); COMMIT;",
                        nullptr, nullptr, nullptr);
    const char byte = rc == SQLITE_OK ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    char go;
    (void)!::read(release[0], &go, 1);
    sqlite3_close(other);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');

  LogCapture capture;
  // What is on disk is still read; the changes wait.
  expectProgress();
  store()->setStringForKey("TWCoinNum", "5050");
  store()->setStringForKey("TWProp1Num", "3");
  EXPECT_EQ(store()->getStringForKey("TWCoinNum"), "5050");
  EXPECT_GE(store()->unwrittenCount(), 2u);
  EXPECT_EQ(capture.count("cannot write"), 1);
  EXPECT_FALSE(movedAside());
  EXPECT_EQ(capture.count("damaged"), 0);

  (void)!::write(release[1], "g", 1);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);

  store()->setStringForKey("TWProp2Num", "4");
  EXPECT_EQ(store()->unwrittenCount(), 0u);
  engine::KeyValueStore::destroyInstance();
  EXPECT_EQ(store()->getStringForKey("TWCoinNum"), "5050");
  EXPECT_EQ(store()->getStringForKey("TWRole1_LV"), "7");
  EXPECT_EQ(store()->getStringForKey("TWProp1Num"), "3");
  EXPECT_EQ(store()->getStringForKey("TWProp2Num"), "4");
  EXPECT_EQ(store()->getStringForKey("other"), "1");
}

TEST_F(KeyValueStoreFault, ValuesWrittenWhileTheFileCouldNotBeReadGiveWayToTheStoredOnes) {
  storeProgress();
  const std::string saved = data / "saved.sqlite";
  ASSERT_EQ(std::rename(file().c_str(), saved.c_str()), 0);
  // Something the store cannot open or read stands where the file should be.
  ASSERT_EQ(::mkdir(file().c_str(), 0755), 0);
  LogCapture capture;
  EXPECT_EQ(store()->getStringForKey("TWCoinNum", "unread"), "unread");
  // The game, seeing no coins, writes a guess from zero and a new key.
  store()->setStringForKey("TWCoinNum", "50");
  store()->setStringForKey("TWProp1Num", "3");
  EXPECT_EQ(store()->getStringForKey("TWCoinNum"), "50");
  EXPECT_FALSE(movedAside());
  // The file comes back.
  ASSERT_EQ(::rmdir(file().c_str()), 0);
  ASSERT_EQ(std::rename(saved.c_str(), file().c_str()), 0);
  store()->setStringForKey("TWProp2Num", "4");
  EXPECT_EQ(store()->unwrittenCount(), 0u);
  EXPECT_EQ(capture.count("give way"), 1);
  engine::KeyValueStore::destroyInstance();
  expectProgress();
  EXPECT_EQ(store()->getStringForKey("TWProp1Num"), "3");
  EXPECT_EQ(store()->getStringForKey("TWProp2Num"), "4");
}

TEST_F(KeyValueStoreFault, AReadOnlyFolderReadsTheProgressAndWritesOnceItIsWritable) {
  SmallFilesystem fs(data.path());
  const std::string why = fs.mount(1024);
  if (!why.empty()) GTEST_SKIP() << why;
  storeProgress();
  ASSERT_TRUE(fs.setReadOnly(true));
  LogCapture capture;
  expectProgress();
  writeDuringFault();
  store()->setStringForKey("TWProp2Num", "1");
  EXPECT_EQ(capture.count("cannot write"), 1) << "the failure is told once";
  EXPECT_NE(store()->databasePath(), ":memory:");
  ASSERT_TRUE(fs.setReadOnly(false));
  EXPECT_FALSE(movedAside());
  expectWrittenAfterFault();
  EXPECT_EQ(store()->getStringForKey("TWProp2Num"), "1");
}

TEST_F(KeyValueStoreFault, AFullDiskKeepsEveryChangeAndWritesThemWhenThereIsRoom) {
  SmallFilesystem fs(data.path());
  const std::string why = fs.mount(512);
  if (!why.empty()) GTEST_SKIP() << why;
  storeProgress();
  expectProgress();
  {
    std::ofstream filler(data / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 1024 && filler; ++i) filler << block;
  }
  LogCapture capture;
  // Enough to need new pages of the log.
  const std::string big(2000, 'v');
  for (int i = 0; i < 40; ++i) store()->setStringForKey("big" + std::to_string(i), big);
  writeDuringFault();
  expectProgress();
  EXPECT_EQ(capture.count("cannot write"), 1) << "the failure is told once";
  std::remove((data / "filler").c_str());
  EXPECT_FALSE(movedAside());
  expectWrittenAfterFault();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(store()->getStringForKey("big" + std::to_string(i)), big);
}

TEST_F(KeyValueStoreFault, AStartOnAFullDiskReadsTheProgressAndWritesLater) {
  SmallFilesystem fs(data.path());
  const std::string why = fs.mount(512);
  if (!why.empty()) GTEST_SKIP() << why;
  storeProgress();
  {
    std::ofstream filler(data / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 1024 && filler; ++i) filler << block;
  }
  LogCapture capture;
  expectProgress();
  writeDuringFault();
  EXPECT_EQ(capture.count("damaged"), 0);
  std::remove((data / "filler").c_str());
  EXPECT_FALSE(movedAside());
  expectWrittenAfterFault();
}

TEST_F(KeyValueStoreFault, ACommitThatMayOnlyStandOnDiskIsDroppedWhenTheDiskRefusesIt) {
  storeProgress();
  expectProgress();
  sqlite3* other = openSecond(file());
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store()->beginTransaction();
  store()->setStringForKey("TWCoinNum", "1");
  store()->setStringForKey("TWIsSave", "1");
  EXPECT_FALSE(store()->commitTransactionOrDiscard());
  expectProgress();
  EXPECT_EQ(store()->getStringForKey("TWIsSave", "none"), "none");
  EXPECT_EQ(store()->unwrittenCount(), 0u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST_F(KeyValueStoreFault, DamageFoundWhileOpenMovesTheFileAsideAndKeepsWhatCanBeRead) {
  // Enough rows for the table to spread over several pages, so that one
  // damaged page leaves the others readable.
  for (int i = 0; i < 200; ++i)
    store()->setStringForKey("key" + std::to_string(1000 + i), std::string(100, 'a' + i % 26));
  EXPECT_EQ(store()->getStringForKey("key1000"), std::string(100, 'a'));
  // Fold the log into the file, then ruin its last page behind the store's back.
  sqlite3* other = openSecond(file());
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  {
    std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0, std::ios::end);
    const std::streamoff size = f.tellp();
    ASSERT_GT(size, 8192);
    f.seekp(size - 4096);
    f << std::string(4096, '\xEE');
  }
  LogCapture capture;
  int readable = 0;
  for (int i = 0; i < 200; ++i) {
    if (store()->getStringForKey("key" + std::to_string(1000 + i)) ==
        std::string(100, 'a' + i % 26))
      ++readable;
  }
  EXPECT_EQ(capture.count("damaged"), 1);
  EXPECT_TRUE(movedAside());
  EXPECT_GT(readable, 100) << "the sound pages are kept";
  store()->setStringForKey("after", "fresh");
  engine::KeyValueStore::destroyInstance();
  EXPECT_EQ(store()->getStringForKey("after"), "fresh");
  EXPECT_EQ(store()->getStringForKey("key1000"), std::string(100, 'a'));
}

namespace {

// Commits value under key into the file's -wal only, as a run killed before
// its log was folded into the file leaves it; the -shm goes, as after a reboot.
void commitIntoTheLogOnly(const std::string& path, const std::string& key,
                          const std::string& value) {
  sqlite3* db = openSecond(path);
  ASSERT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
  const std::string sql = "PRAGMA wal_autocheckpoint=0; INSERT OR REPLACE INTO data VALUES('" +
                          key + "', '" + value + "')";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  std::remove((path + "-shm").c_str());
  struct stat st;
  ASSERT_EQ(::stat((path + "-wal").c_str(), &st), 0);
  ASSERT_GT(st.st_size, 32);
}

// The temporary folder for the length of a test.
class ScopedTmpDir {
 public:
  explicit ScopedTmpDir(const std::string& dir) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old, had_ = true;
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  ~ScopedTmpDir() {
    if (had_) {
      ::setenv("TMPDIR", old_.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

 private:
  std::string old_;
  bool had_ = false;
};

}  // namespace

TEST_F(KeyValueStoreFault, AReadOnlyFolderWithACommittedLogReadsTheLogsValues) {
  SmallFilesystem fs(data.path());
  const std::string why = fs.mount(1024);
  if (!why.empty()) GTEST_SKIP() << why;
  store()->setStringForKey("TWCoinNum", "1000");
  store()->setStringForKey("TWRole1_LV", "7");
  engine::KeyValueStore::destroyInstance();
  commitIntoTheLogOnly(file(), "TWCoinNum", "5000");
  ASSERT_TRUE(fs.setReadOnly(true));

  EXPECT_EQ(store()->getStringForKey("TWCoinNum"), "5000") << "the committed log is read";
  EXPECT_EQ(store()->getStringForKey("TWRole1_LV"), "7");
  // The game adds a reward to what it read.
  store()->setStringForKey("TWCoinNum", "5088");
  EXPECT_EQ(store()->getStringForKey("TWCoinNum"), "5088");
  EXPECT_FALSE(store()->writable());
  ASSERT_TRUE(fs.setReadOnly(false));
  EXPECT_TRUE(store()->flush());
  engine::KeyValueStore::destroyInstance();
  EXPECT_EQ(store()->getStringForKey("TWCoinNum"), "5088");
  EXPECT_EQ(store()->getStringForKey("TWRole1_LV"), "7");
  EXPECT_FALSE(movedAside());
}

TEST_F(KeyValueStoreFault, ALogThatCannotBeReadKeepsTheSessionsChangesOffTheFile) {
  SmallFilesystem fs(data.path());
  const std::string why = fs.mount(1024);
  if (!why.empty()) GTEST_SKIP() << why;
  store()->setStringForKey("TWCoinNum", "1000");
  engine::KeyValueStore::destroyInstance();
  commitIntoTheLogOnly(file(), "TWCoinNum", "5000");
  ASSERT_TRUE(fs.setReadOnly(true));
  // No private copy can be made: the temporary folder is a file.
  ScopedTmpDir noTemp(file());

  LogCapture capture;
  const std::string seen = store()->getStringForKey("TWCoinNum");
  EXPECT_TRUE(seen == "1000" || seen == "5000") << seen;
  store()->setStringForKey("TWCoinNum", std::to_string(std::stoi(seen) + 88));
  ASSERT_TRUE(fs.setReadOnly(false));
  EXPECT_FALSE(store()->flush()) << "changes made on the file alone are not written over its log";
  EXPECT_EQ(capture.count("without its -wal"), 1);
  engine::KeyValueStore::destroyInstance();
  EXPECT_EQ(store()->getStringForKey("TWCoinNum"), "5000");
}

TEST_F(KeyValueStoreFault, AfterABlindStartACommitIsWrittenOrGivesWayWhole) {
  // Progress stored before values were guarded: coins without a digest.
  storeProgress();
  const std::string saved = data / "saved.sqlite";
  ASSERT_EQ(std::rename(file().c_str(), saved.c_str()), 0);
  ASSERT_EQ(::mkdir(file().c_str(), 0755), 0);
  EXPECT_EQ(store()->getStringForKey("TWCoinNum", "unread"), "unread");
  // Written while the file could not be read, each a commit of its own:
  // coins with their digest, a purchase touching a stored key, a new key.
  store()->beginTransaction();
  store()->setStringForKey("TWCoinNum", "50");
  store()->setStringForKey("TWCoinNum_MD5", "digest of 50");
  EXPECT_FALSE(store()->commitTransaction());
  store()->beginTransaction();
  store()->setStringForKey("TWRole1_LV", "8");
  store()->setStringForKey("TWProp2Num", "1");
  EXPECT_FALSE(store()->commitTransaction());
  store()->setStringForKey("TWProp1Num", "3");
  ASSERT_EQ(::rmdir(file().c_str()), 0);
  ASSERT_EQ(std::rename(saved.c_str(), file().c_str()), 0);

  // A commit of the moment that touches a stored key gives way too.
  store()->beginTransaction();
  store()->setStringForKey("TWCoinNum", "60");
  store()->setStringForKey("TWCoinNum_MD5", "digest of 60");
  EXPECT_FALSE(store()->commitTransaction()) << "it did not land";
  EXPECT_EQ(store()->unwrittenCount(), 0u);
  engine::KeyValueStore::destroyInstance();
  expectProgress();
  EXPECT_EQ(store()->getStringForKey("TWCoinNum_MD5", "none"), "none")
      << "a digest is never written without its value";
  EXPECT_EQ(store()->getStringForKey("TWProp2Num", "none"), "none")
      << "a transaction gives way whole";
  EXPECT_EQ(store()->getStringForKey("TWProp1Num"), "3");
}

TEST_F(KeyValueStoreFault, AFileSQLiteCannotUseIsMovedAsideAndAFreshOneStarted) {
  // Rows of an older table the broken store's "data" still shows.
  const std::string rowsOfT =
      "CREATE TABLE t(key TEXT, value TEXT); INSERT INTO t VALUES('TWCoinNum', '5000');";
  struct Case {
    const char* what;
    std::string sql;  // "" for the store's own file
    int headerByte;   // -1: none changed
    size_t salvaged;  // values that can still be read
  };
  const Case cases[] = {
      {"a schema format SQLite does not know", "", 47, 0},
      {"data is a view", rowsOfT + "CREATE VIEW data AS SELECT key, value FROM t;", -1, 1},
      {"data without its value column", "CREATE TABLE data(key TEXT PRIMARY KEY);", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : data.list()) std::remove((data / name).c_str());
    if (c.sql.empty()) {
      storeProgress();
    } else {
      sqlite3* db = openSecond(file());
      ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    if (c.headerByte >= 0) {
      std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(c.headerByte);
      f.put('\x0c');
    }
    const std::string broken = platform_test::TempDir::read(file());
    LogCapture capture;
    store()->setStringForKey("TWProp1Num", "3");
    EXPECT_EQ(capture.count("damaged"), 1);
    EXPECT_EQ(capture.count(std::to_string(c.salvaged) + " values could still be read"), 1);
    EXPECT_TRUE(platform_test::TempDir::read(file() + ".damaged") == broken) << "kept as it was";
    EXPECT_TRUE(store()->writable());
    engine::KeyValueStore::destroyInstance();
    EXPECT_EQ(store()->getStringForKey("TWProp1Num"), "3") << "the fresh file keeps what is written";
    EXPECT_EQ(store()->getStringForKey("TWCoinNum", "none"), c.salvaged ? "5000" : "none");
    engine::KeyValueStore::destroyInstance();
  }
}
