// Another program holding the store's write lock, as a backup tool or a
// second copy of the game would: the store's writes are refused until
// release() (or the end of the scope), and the store gives up on each after
// a millisecond.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"

class HeldStoreLock {
 public:
  HeldStoreLock() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBusyTimeout(1);
    store->flush();  // the file exists before it is locked
    const std::string file =
        engine::FileUtils::getInstance()->getWritablePath() + "UserDefault.sqlite";
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~HeldStoreLock() { release(); }
  HeldStoreLock(const HeldStoreLock&) = delete;
  HeldStoreLock& operator=(const HeldStoreLock&) = delete;

  void release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};
