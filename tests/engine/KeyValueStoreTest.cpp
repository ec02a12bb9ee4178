/*
 * Checks a singleton key-value store kept in an SQLite file inside the writable folder. Each test
 * gets a temporary folder, set before the store is first used, because the file is opened by the
 * first read or write and not by getInstance(). destroyInstance() closes the store and the next
 * store() call makes a new one, so writing, destroying and reading back shows that a value came
 * from disk and not from memory. Several tests reach the same file from another side: a forked
 * child, a second thread, a separate SQLite connection or raw bytes put in its place.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"

using platform_test::LogCapture;
using platform_test::TempDir;

namespace {

class KeyValueStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // An instance left open by earlier code would go on using its old file, so it is dropped
    // before the new folder is set.
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(data.path());
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the temporary folder still
    // exists while the store closes.
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::destroyInstance();
  }
  // Fetches the instance anew each time, so a test can destroy the store between two calls without
  // keeping a dangling pointer.
  engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
  std::string file() const { return data / "UserDefault.sqlite"; }

  TempDir data;
};

}  // namespace

TEST_F(KeyValueStore, OpensLazilyInTheWritableFolderKnownAtFirstUse) {
  engine::KeyValueStore* s = store();
  EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(file()));
  TempDir later;
  // The folder changes after getInstance() but before the first write, so the file must appear in
  // the later folder.
  engine::FileUtils::getInstance()->setWritablePath(later.path());
  s->setStringForKey("k", "v");
  EXPECT_EQ(s->databasePath(), later / "UserDefault.sqlite");
  EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(later / "UserDefault.sqlite"));
}

TEST_F(KeyValueStore, ValuesSurviveClosingAndReopening) {
  // The key with SQL in it would break a statement built by joining strings. The empty value must
  // come back as "" and not as the "?" default used when reading, which would mean the key is
  // missing.
  const std::pair<std::string, std::string> values[] = {
      {"TWCoinNum", "250"},
      {"TWCoinNum_MD5", "be0a4ba48f6bc7ab4eb48ea1fb0c6ce8"},
      {"tarselname", "\xe7\x8e\xa9\xe5\xae\xb6"},  // UTF-8 name
      {"it's; DROP TABLE data; --", "quote ' and \" kept"},
      {"empty", ""},
  };
  for (const auto& kv : values) store()->setStringForKey(kv.first, kv.second);
  store()->setIntegerForKey("TWScore", -3);
  store()->setBoolForKey("sound", true);
  store()->setStringForKey("gone", "x");
  store()->removeKey("gone");
  store()->flush();
  engine::KeyValueStore::destroyInstance();

  for (const auto& kv : values) EXPECT_EQ(store()->getStringForKey(kv.first, "?"), kv.second);
  EXPECT_EQ(store()->getStringForKey("TWScore"), "-3");
  EXPECT_EQ(store()->getIntegerForKey("TWScore", 7), -3);
  EXPECT_TRUE(store()->getBoolForKey("sound", false));
  EXPECT_EQ(store()->getStringForKey("gone", "default"), "default");
  EXPECT_EQ(store()->getStringForKey("never"), "");

  auto entries = store()->allEntries();
  // Seven entries are the five pairs plus TWScore and sound; "gone" was removed.
  ASSERT_EQ(entries.size(), 7u);
  // Strictly less, so the check covers both the order and the absence of duplicate keys.
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].first, entries[i].first);
  EXPECT_EQ(entries.front(), (std::pair<std::string, std::string>{"TWCoinNum", "250"}));
}

TEST_F(KeyValueStore, TypedReadsOfStoredText) {
  // Integers are read from the leading digits: "12abc" gives 12, "abc" gives 0 and not the default
  // 42, and a number too large is held at 2147483647. Booleans know true, false, 1 and 0; any
  // other text gives the caller's default, which is why -1 expects false on the first boolean read
  // below and true on the second.
  struct Case {
    const char* stored;
    int asInt;   // default 42
    int asBool;  // default false; -1 = gives the default
  } cases[] = {
      {"250", 250, -1}, {"-3", -3, -1},
      {"abc", 0, -1},   {"12abc", 12, -1},
      {"", 0, -1},      {"true", 0, 1},
      {"false", 0, 0},  {"1", 1, 1},
      {"0", 0, 0},      {"99999999999", 2147483647, -1},
  };
  for (const auto& c : cases) {
    store()->setStringForKey("k", c.stored);
    EXPECT_EQ(store()->getIntegerForKey("k", 42), c.asInt) << c.stored;
    EXPECT_EQ(store()->getBoolForKey("k", false), c.asBool == 1) << c.stored;
    EXPECT_EQ(store()->getBoolForKey("k", true), c.asBool != 0) << c.stored;
  }
  EXPECT_EQ(store()->getIntegerForKey("missing", 42), 42);
  store()->setIntegerForKey("k", 7);
  EXPECT_EQ(store()->getStringForKey("k"), "7");
  store()->setBoolForKey("k", false);
  EXPECT_EQ(store()->getStringForKey("k"), "false");
}

TEST_F(KeyValueStore, AValueSetSurvivesTheProcessBeingKilled) {
  // The child writes and dies without any cleanup; the parent must not hold the
  // database open across fork.
  enum class Death { Exit, Abort, Kill };
  for (Death death : {Death::Exit, Death::Abort, Death::Kill}) {
    engine::KeyValueStore::destroyInstance();
    // A key of its own for each way of dying, so a value left by an earlier round cannot make a
    // later one pass.
    std::string key = "TWCoinNum" + std::to_string(static_cast<int>(death));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      engine::KeyValueStore* s = engine::KeyValueStore::getInstance();
      s->setIntegerForKey(key, 1234);
      s->flush();
      s->setStringForKey("unflushed" + key, "still there");  // committed when set returns
      // _exit runs no static destructors or atexit handlers, so the store gets no chance to save
      // anything on the way out.
      if (death == Death::Exit) ::_exit(0);
      if (death == Death::Abort) {
        ::signal(SIGABRT, SIG_DFL);
        std::abort();
      }
      ::raise(SIGKILL);
      ::_exit(3);
    }
    int status = 0;
    // The child must be gone, and its file locks with it, before the parent opens the store below.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_EQ(store()->getIntegerForKey(key, -1), 1234);
    EXPECT_EQ(store()->getStringForKey("unflushed" + key), "still there");
  }
}

TEST_F(KeyValueStore, ASecondThreadMayWriteWhileTheMainThreadWorks) {
  LogCapture capture;
  constexpr int kN = 300;
  // Opens the database before the second thread starts, and accounts for the extra 1 in the entry
  // count at the end.
  store()->setStringForKey("warm", "up");
  std::thread host([this] {
    for (int i = 0; i < kN; ++i) store()->setIntegerForKey("host" + std::to_string(i), i);
  });
  int mismatches = 0;
  for (int i = 0; i < kN; ++i) {
    store()->setIntegerForKey("main" + std::to_string(i), i);
    if (store()->getIntegerForKey("main" + std::to_string(i), -1) != i) ++mismatches;
    // Reads the whole table while the other thread may be writing; the result is not needed.
    store()->allEntries();
  }
  host.join();
  EXPECT_EQ(mismatches, 0);
  for (int i = 0; i < kN; ++i) {
    EXPECT_EQ(store()->getIntegerForKey("host" + std::to_string(i), -1), i);
    EXPECT_EQ(store()->getIntegerForKey("main" + std::to_string(i), -1), i);
  }
  EXPECT_EQ(store()->allEntries().size(), size_t(2 * kN + 1));
  // Contention between the threads must not show up as a logged store failure either.
  EXPECT_EQ(capture.count("KeyValueStore"), 0);
}

TEST_F(KeyValueStore, ADamagedFileIsMovedAsideWithItsJournalsAndAFreshStoreUsed) {
  const std::string garbage = "this is not a database \x01\x02\x03 at all, only garbage bytes";
  // Three kinds of damage: short text, 4096 bytes of one value, and a correct SQLite signature
  // followed by garbage. The explicit length 16 keeps the zero byte that ends the signature.
  for (const std::string& content :
       {garbage, std::string(4096, '\xAB'), std::string("SQLite format 3\0", 16) + garbage}) {
    TempDir folder;
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    const std::string path = folder / "UserDefault.sqlite";
    folder.write("UserDefault.sqlite", content);
    folder.write("UserDefault.sqlite-wal", "wal bytes");
    folder.write("UserDefault.sqlite-shm", "shm bytes");
    LogCapture capture;
    EXPECT_EQ(store()->getStringForKey("TWCoinNum", "none"), "none");
    EXPECT_EQ(capture.count("damaged"), 1);
    EXPECT_EQ(TempDir::read(path + ".damaged"), content);
    // The suffix goes before "-wal", so the file set aside and its journals still match the way
    // SQLite names them.
    EXPECT_EQ(TempDir::read(path + ".damaged-wal"), "wal bytes");
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path + ".damaged-shm"));
    store()->setIntegerForKey("TWCoinNum", 5);
    engine::KeyValueStore::destroyInstance();
    EXPECT_EQ(store()->getIntegerForKey("TWCoinNum"), 5);

    // A second damaged file never replaces the first one set aside.
    engine::KeyValueStore::destroyInstance();
    folder.write("UserDefault.sqlite", garbage);
    EXPECT_EQ(store()->getStringForKey("TWCoinNum", "none"), "none");
    EXPECT_EQ(TempDir::read(path + ".damaged"), content);
    EXPECT_EQ(TempDir::read(path + ".damaged.2"), garbage);
  }
}

TEST_F(KeyValueStore, AnUnwritableFolderFallsBackToMemory) {
  data.write("file", "a file where the folder should be");
  LogCapture capture;
  // The path runs through a regular file, so the folder cannot be created, whatever the user's
  // permissions.
  engine::FileUtils::getInstance()->setWritablePath(data / "file/sub");
  store()->setStringForKey("k", "v");
  EXPECT_EQ(store()->getStringForKey("k"), "v");
  EXPECT_EQ(store()->databasePath(), ":memory:");
  EXPECT_GE(capture.count("in memory"), 1);
}

TEST_F(KeyValueStore, AWriteRefusedInsideATransactionTakesTheWholeTransactionWithIt) {
  store()->setStringForKey("coins", "1000");
  store()->flush();
  // Another connection makes the file refuse one key, as a full disk or a
  // damaged page would refuse one write.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // RAISE(ABORT) undoes the refused statement but leaves the transaction open, so the earlier
  // "coins" write could still be committed unless the store rolls it back.
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TRIGGER refuse BEFORE INSERT ON data WHEN NEW.key = 'hero' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The trigger is part of the database file, so it stays in force for the store's own connection
  // after this one closes.
  sqlite3_close(other);

  LogCapture log;
  store()->beginTransaction();
  store()->setStringForKey("coins", "0");
  store()->setStringForKey("hero", "1");
  EXPECT_FALSE(store()->commitTransaction()) << "not on disk";
  // A failed commit still ends the transaction; otherwise later writes would be nested inside it.
  EXPECT_EQ(store()->transactionDepth(), 0);
  // The game goes on with the pair kept in memory, together...
  EXPECT_EQ(store()->getStringForKey("coins"), "0");
  EXPECT_EQ(store()->getStringForKey("hero"), "1");
  // ... and the file holds neither half: no payment without the purchase.
  engine::KeyValueStore::destroyInstance();
  // The old amount also shows that closing the store did not write half of the pair kept in
  // memory.
  EXPECT_EQ(store()->getStringForKey("coins"), "1000");
  EXPECT_EQ(store()->getStringForKey("hero"), "");
}
