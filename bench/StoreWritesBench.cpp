// What the player waits for when the game writes: a save (its board file and
// its keys, one commit), the first-run defaults (one commit) and one guarded
// value. Each commit is one sync of the store's log; the counters give the
// steps of writing to disk per call. And what a frame waits when another
// program holds the store's file: a write while it holds the write lock, and
// the store's start while it holds the file in exclusive locking mode.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "board/SaveStarInfo.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/WriteSteps.h"
#include "frame/UserDataStore.h"
#include "meta/FirstRunDefaults.h"

namespace {

std::string freshFolder() {
  // mkdtemp writes the folder's real name over the X's, so the pattern has to be a writable array
  // and not a string literal.
  char pattern[] = "/tmp/tw-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? std::string(made) + "/" : std::string("/tmp/");
}

// The old store is dropped before the path changes, so that no instance opened on the previous
// folder is carried into the next run.
void useFolder(const std::string& folder) {
  engine::setLogSink([](const std::string&) {});
  engine::KeyValueStore::destroyInstance();
  engine::FileUtils::getInstance()->setWritablePath(folder);
}

void removeFolder(const std::string& folder);

void BM_SaveGame(benchmark::State& state) {
  const std::string folder = freshFolder();
  useFolder(folder);
  std::vector<Table_Star> stars;
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) {
      Table_Star s;
      // Types run from 1 to 5 along the diagonals, so direct neighbours always differ: column 3,
      // row 4 gives 1 + 7 % 5 = 3.
      s.starType = 1 + (c + r) % 5;
      s.colIndex = c;
      s.rowIndex = r;
      s.posX = 45.0f + 58.0f * static_cast<float>(c);
      s.posY = 45.0f + 56.0f * static_cast<float>(r);
      stars.push_back(s);
    }
  }
  SaveGameNumbers numbers;
  numbers.score = 1234;
  const long before = engine::writeStepCount();
  for (auto _ : state) {
    // A new score each time, 1235 first, keeps two saves in a row from carrying the same numbers.
    ++numbers.score;
    benchmark::DoNotOptimize(writeSaveStarInfo(stars, numbers));
  }
  // kAvgIterations divides the difference by the number of iterations, which makes it steps per
  // save.
  state.counters["writeSteps"] = benchmark::Counter(
      static_cast<double>(engine::writeStepCount() - before), benchmark::Counter::kAvgIterations);
  removeFolder(folder);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void removeFolder(const std::string& folder) {
  // The store is closed while its folder still exists.
  engine::KeyValueStore::destroyInstance();
  const std::string command = "rm -rf '" + folder + "'";
  if (system(command.c_str()) != 0) engine::log("bench: %s stayed", folder.c_str());
}

void BM_FirstRunDefaults(benchmark::State& state) {
  const std::string folder = freshFolder();
  for (auto _ : state) {
    // The folder is shared by the iterations, so the key left by the last one is removed, and
    // flushed, while the clock stands; only the defaults themselves are timed.
    state.PauseTiming();
    useFolder(folder);
    engine::KeyValueStore::getInstance()->removeKey("TWFirstGame");
    engine::KeyValueStore::getInstance()->flush();
    state.ResumeTiming();
    writeFirstRunDefaults();
  }
  removeFolder(folder);
}
BENCHMARK(BM_FirstRunDefaults)->Unit(benchmark::kMillisecond);

void BM_GuardedValue(benchmark::State& state) {
  const std::string folder = freshFolder();
  useFolder(folder);
  int coins = 0;
  // Counting up makes each write differ from the value already stored.
  for (auto _ : state) saveUserData("TWCoinNum", ++coins, true);
  removeFolder(folder);
}
BENCHMARK(BM_GuardedValue)->Unit(benchmark::kMillisecond);

// Another connection to the store's file in the folder, holding the lock
// `sql` takes.
sqlite3* holdLock(const std::string& folder, const char* sql) {
  sqlite3* other = nullptr;
  sqlite3_open((folder + "UserDefault.sqlite").c_str(), &other);
  if (sqlite3_exec(other, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    engine::log("bench: the lock was not taken: %s", sqlite3_errmsg(other));
  return other;
}

void BM_GuardedValueWhileLocked(benchmark::State& state) {
  const std::string folder = freshFolder();
  useFolder(folder);
  saveUserData("TWCoinNum", 0, true);
  sqlite3* other = holdLock(folder, "BEGIN IMMEDIATE");
  int coins = 0;
  for (auto _ : state) saveUserData("TWCoinNum", ++coins, true);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  removeFolder(folder);
}
BENCHMARK(BM_GuardedValueWhileLocked)->Unit(benchmark::kMillisecond);

void BM_StartWhileHeldExclusive(benchmark::State& state) {
  const std::string folder = freshFolder();
  useFolder(folder);
  saveUserData("TWCoinNum", 250, true);
  engine::KeyValueStore::destroyInstance();
  sqlite3* other = holdLock(folder,
                            "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                            "INSERT OR REPLACE INTO data VALUES('other', '1'); COMMIT;");
  for (auto _ : state) {
    engine::KeyValueStore::destroyInstance();
    benchmark::DoNotOptimize(readUserData("TWCoinNum", true));
  }
  sqlite3_close(other);
  removeFolder(folder);
}
BENCHMARK(BM_StartWhileHeldExclusive)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
