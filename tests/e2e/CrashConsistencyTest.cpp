// The driver killed with SIGKILL at seeded steps of writing to disk, across a
// first launch, guarded writes and two saves of a game: after every kill the
// data folder must hold matching guarded pairs, the first-run values whole (or
// none, and then the next start writes them), and a saved game that is one of
// the two saves whole. Two flows of their own: the lottery box bought in the
// prop shop, killed at every step of writing from the purchase to the box's
// end (its coins and its prize stand together); and six starts on one server
// clock with the time zone flipped between UTC and UTC-12, killed at steps of
// each start (one day of the server's clock pays one series reward).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"
#include "board/SaveStarInfo.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "frame/Md5.h"
#include "frame/UserDataStore.h"
#include "meta/SeriesRules.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackServiceEnv.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

constexpr unsigned kSeed = 7;
constexpr int kTrials = 60;
constexpr unsigned kKillSeed = 20261224;

// The played script, in parts: a save ends each of the first two.
const char* const kBeforeFirstSave =
    "set TWNewTeach 1\n"
    "set TWMissionLv 3\n"
    "set TWCoinNum 120\n"
    "launch\n"
    "scene 2\n"
    "wait 8\n"
    "tapcell 0 0\ntapcell 0 0\nwait 1.5\n"
    "tapcell 4 0\ntapcell 4 0\nwait 1.5\n"
    "set TWCoinNum 130\n";
const char* const kFirstSave = "background\n";
const char* const kBeforeSecondSave =
    "foreground\nwait 1\n"
    "tapcell 2 0\ntapcell 2 0\nwait 1.5\n"
    "tapcell 7 0\ntapcell 7 0\nwait 1.5\n"
    "set TWCoinNum 340\n";
const char* const kSecondSave = "background\n";
const char* const kAfter =
    "foreground\n"
    "set TWCoinNum 560\n"
    "set TWProp4Num 1\n";

const char* const kSnapshotKeys[] = {
    "TWScore",           "TWIsSave",         "TWIsSave_enemylife", "TWIsSave_selectEnemyId",
    "TWIsSave_Rolelife", "TWIsSave_enemyLv", "TWContinueSelRole",  "TWProp1Num_Save",
    "TWProp2Num_Save",   "TWProp3Num_Save",  "TWIsSave_Snapshot"};
const char* const kFirstRunKeys[] = {"TWMissionLv", "TWSelRole",  "TWRole1_LV", "TWProp1Num",
                                     "TWProp2Num",  "TWProp3Num", "TWRole1Buy"};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the driver on a script; its exit code, or -SIGNAL when it was killed.
int runDriver(const std::string& dir, const std::string& script, long killAt) {
  const std::string scriptFile = dir + ".tw";
  std::ofstream(scriptFile) << script;
  std::string command = "exec '" TW_BINARY_DIR "/tilewarden' --headless --data-dir '" + dir +
                        "' --seed " + std::to_string(kSeed) +
                        " --resources '" TW_BINARY_DIR "/Resources' --script '" + scriptFile + "'";
  if (killAt > 0) command += " --kill-at-write-step " + std::to_string(killAt);
  command += " >'" + dir + ".out' 2>/dev/null";
  const int status = std::system(command.c_str());
  std::remove(scriptFile.c_str());
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    return code > 128 ? -(code - 128) : code;
  }
  return WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
}

// The writeSteps member of the last dump the driver printed.
long lastWriteSteps(const std::string& dir) {
  const std::string out = readFile(dir + ".out");
  const size_t at = out.rfind("\"writeSteps\":");
  return at == std::string::npos ? -1 : std::atol(out.c_str() + at + 13);
}

using Entries = std::map<std::string, std::string>;

// The store of a data folder after what a start does first (a save cut short
// finished or dropped), read through the game's own store.
Entries settledStore(const std::string& dir) {
  engine::KeyValueStore::destroyInstance();
  engine::FileUtils::getInstance()->setWritablePath(dir);
  recoverSaveStarInfo();
  Entries entries;
  for (const auto& kv : engine::KeyValueStore::getInstance()->allEntries()) entries.insert(kv);
  engine::KeyValueStore::destroyInstance();
  return entries;
}

// A saved game: the snapshot keys and the board file.
struct SavedGame {
  Entries keys;
  std::string board;
  bool operator==(const SavedGame& o) const { return keys == o.keys && board == o.board; }
};

SavedGame savedGameOf(const std::string& dir, const Entries& store) {
  SavedGame game;
  for (const char* key : kSnapshotKeys) {
    for (const std::string& k : {std::string(key), userDataDigestKey(key)}) {
      auto it = store.find(k);
      if (it != store.end()) game.keys[k] = it->second;
    }
  }
  game.board = readFile(dir + "/" + kSnapshotFileName);
  return game;
}

// What is wrong with a folder after a kill ("" when nothing).
std::string inconsistency(const std::string& dir, const std::vector<SavedGame>& saves) {
  const Entries store = settledStore(dir);
  for (const auto& kv : store) {
    const std::string& key = kv.first;
    if (key.size() < 4 || key.compare(key.size() - 4, 4, "_MD5") != 0) continue;
    auto value = store.find(key.substr(0, key.size() - 4));
    if (value == store.end() || Md5::hex(value->second) != kv.second)
      return key + " does not match";
  }
  auto first = store.find("TWFirstGame");
  if (first != store.end() && first->second == "1") {
    for (const char* key : kFirstRunKeys)
      if (!store.count(key)) return std::string("first run done but ") + key + " missing";
  }
  auto isSave = store.find("TWIsSave");
  if (isSave != store.end() && isSave->second == "1") {
    const SavedGame now = savedGameOf(dir, store);
    bool whole = false;
    for (const SavedGame& save : saves) whole = whole || now == save;
    if (!whole) return "the saved game is none of the saves whole";
  }
  return "";
}

}  // namespace

TEST(CrashConsistency, EveryKillLeavesMatchingPairsWholeDefaultsAndOneSaveWhole) {
  // The checks' own start-up lines, counted instead of printed.
  int finished = 0;
  int dropped = 0;
  engine::setLogSink([&](const std::string& line) {
    finished += line.find("finished putting") != std::string::npos ? 1 : 0;
    dropped += line.find("cut short") != std::string::npos ? 1 : 0;
  });
  const std::string script1 = std::string(kBeforeFirstSave) + kFirstSave;
  const std::string script2 = script1 + kBeforeSecondSave + kSecondSave;
  const std::string full = script2 + kAfter;

  // Dry runs: the steps at the edges of each save and each save's result.
  struct Edge {
    std::string script;
    long steps = 0;
  };
  Edge edges[] = {
      {std::string(kBeforeFirstSave)}, {script1}, {script1 + kBeforeSecondSave}, {script2}, {full}};
  std::vector<SavedGame> saves;
  for (Edge& e : edges) {
    const std::string dir = makeTempDir("crash-dry");
    ASSERT_EQ(runDriver(dir, e.script + "dump\n", 0), 0);
    e.steps = lastWriteSteps(dir);
    ASSERT_GT(e.steps, 0);
    if (&e == &edges[1] || &e == &edges[3]) {
      const Entries store = settledStore(dir);
      ASSERT_EQ(store.at("TWIsSave"), "1");
      saves.push_back(savedGameOf(dir, store));
      ASSERT_FALSE(saves.back().board.empty());
    }
    EXPECT_EQ(inconsistency(dir, saves), "") << "after a clean run";
    std::system(("rm -rf '" + dir + "' '" + dir + ".out'").c_str());
  }
  ASSERT_FALSE(saves[0] == saves[1]) << "the two saves must differ to tell them apart";
  const long total = edges[4].steps;

  // A third of the kills anywhere, a third in each save.
  std::mt19937 draw(kKillSeed);
  std::uniform_int_distribution<long> anywhere(1, total);
  std::uniform_int_distribution<long> inFirst(edges[0].steps + 1, edges[1].steps);
  std::uniform_int_distribution<long> inSecond(edges[2].steps + 1, edges[3].steps);
  std::set<long> points;
  int inconsistencies = 0;
  int firstRunsAgain = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const long killAt = trial % 3 == 0   ? anywhere(draw)
                        : trial % 3 == 1 ? inFirst(draw)
                                         : inSecond(draw);
    points.insert(killAt);
    const std::string dir = makeTempDir("crash");
    const int code = runDriver(dir, full, killAt);
    EXPECT_EQ(code, -9) << "kill at step " << killAt << " of " << total;
    const std::string wrong = inconsistency(dir, saves);
    if (!wrong.empty()) {
      ++inconsistencies;
      ADD_FAILURE() << "kill at step " << killAt << ": " << wrong;
    }
    // Kills after a save finished leave that save or a later one.
    const Entries store = settledStore(dir);
    if (killAt > edges[3].steps) {
      EXPECT_TRUE(savedGameOf(dir, store) == saves[1]) << "kill at step " << killAt;
    }
    if (!store.count("TWFirstGame")) {
      // The next start writes the first-run values.
      ++firstRunsAgain;
      ASSERT_EQ(runDriver(dir, "dump\n", 0), 0);
      const Entries again = settledStore(dir);
      for (const char* key : kFirstRunKeys) EXPECT_TRUE(again.count(key)) << key;
    }
    std::system(("rm -rf '" + dir + "' '" + dir + ".out'").c_str());
  }
  engine::setLogSink(nullptr);
  std::printf(
      "crash consistency: %d trials, %zu distinct kill points of %ld steps "
      "(saves at %ld..%ld and %ld..%ld); at the next start %d saves finished, %d cut "
      "short dropped, %d first runs again; %d inconsistencies\n",
      kTrials, points.size(), total, edges[0].steps + 1, edges[1].steps, edges[2].steps + 1,
      edges[3].steps, finished, dropped, firstRunsAgain, inconsistencies);
  EXPECT_EQ(inconsistencies, 0);
  EXPECT_GT(finished, 0) << "no kill fell between a save's commit and its rename";
  engine::FileUtils::destroyInstance();
}

namespace {

// The keys a box bought in the prop shop writes: its charge, its prize and its mission.
const char* const kBoxKeys[] = {"TWCoinNum",  "TWProp1Num", "TWProp2Num",    "TWProp3Num",
                                "TWProp4Num", "TWProp5Num", "TWMissionAch_3"};

Entries boxKeysOf(const Entries& store) {
  Entries keys;
  for (const char* key : kBoxKeys) {
    auto it = store.find(key);
    keys[key] = it == store.end() ? "" : it->second;
  }
  return keys;
}

}  // namespace

TEST(CrashConsistency, AKilledLotteryBoxLeavesItsCoinsAndItsPrizeTogether) {
  engine::setLogSink([](const std::string&) {});
  const std::string shop =
      "set TWCoinNum 1200 TWGetReward 1 logintarsel 1\n"
      "scene 1\nwait 2\nshop props\n";
  // The box is bought, opens, shows its prize and closes.
  const std::string full = shop + "buyprop 6\nwait 7.5\n";

  long steps[2] = {0, 0};
  Entries keys[2];
  const std::string* scripts[2] = {&shop, &full};
  for (int i = 0; i < 2; ++i) {
    const std::string dir = makeTempDir("crash-box-dry");
    ASSERT_EQ(runDriver(dir, *scripts[i] + "dump\n", 0), 0);
    steps[i] = lastWriteSteps(dir);
    keys[i] = boxKeysOf(settledStore(dir));
    EXPECT_EQ(inconsistency(dir, {}), "");
    std::system(("rm -rf '" + dir + "' '" + dir + ".out'").c_str());
  }
  ASSERT_EQ(keys[0].at("TWCoinNum"), "1200");
  ASSERT_EQ(keys[1].at("TWCoinNum"), "700") << "the box was bought";
  ASSERT_GT(steps[1], steps[0]);

  int split = 0;
  for (long killAt = steps[0] + 1; killAt <= steps[1]; ++killAt) {
    const std::string dir = makeTempDir("crash-box");
    EXPECT_EQ(runDriver(dir, full, killAt), -9) << "kill at step " << killAt;
    EXPECT_EQ(inconsistency(dir, {}), "") << "kill at step " << killAt;
    const Entries now = boxKeysOf(settledStore(dir));
    if (now != keys[0] && now != keys[1]) {
      ++split;
      ADD_FAILURE() << "kill at step " << killAt << " of " << steps[0] + 1 << ".." << steps[1]
                    << ": coins " << now.at("TWCoinNum")
                    << " stand neither with the box unbought nor with its prize stored";
    }
    std::system(("rm -rf '" + dir + "' '" + dir + ".out'").c_str());
  }
  std::printf("crash consistency, lottery box: kills at steps %ld..%ld, %d split\n", steps[0] + 1,
              steps[1], split);
  engine::setLogSink(nullptr);
  engine::FileUtils::destroyInstance();
}

namespace {

// 2026-12-25 11:00 UTC: the 25th in UTC, still the 24th (23:00) at UTC-12.
constexpr long long kServerClock = 1798196400;
constexpr int kStarts = 6;
const char* const kZones[] = {"UTC0", "<-12>12"};

// One start of the game on the fixed server clock in a time zone: the logo,
// the configuration answer, the main scene, and the series reward taken when
// its screen comes up. The steps of writing it took, or -1 when it was killed.
long startInZone(const std::string& dir, const std::string& service, const char* zone, bool first,
                 long killAt) {
  ScopedTimeZone tz(zone);
  std::vector<std::string> args = {"--service", service};
  if (killAt > 0) args.insert(args.end(), {"--kill-at-write-step", std::to_string(killAt)});
  DriverProcess d(dir, kSeed, args);
  if (!d.started()) return -2;
  e2e::DriverBot bot(d);
  // Yesterday's player, from a store kept before the end of the day was.
  if (first) bot.send("set ServerDate 20261224120000 TWGetReward 1 TWDay 0 TWCoinNum 0");
  bot.send("set logintarsel 1");
  bot.send("launch");
  bot.send("waitservice");
  bot.send("wait 6.8");
  e2e::Dump shown = bot.dump();
  long steps = -1;
  if (shown && e2e::stringAt(shown.get(), {"screen"}) == "series") {
    bot.send("tapnode 1501");
    bot.send("wait 2");
    shown = bot.dump();
  }
  if (shown) steps = e2e::intAt(shown.get(), {"writeSteps"});
  shown.reset();
  const int code = d.finish();
  return code == 0 ? steps : -1;
}

// The series as stored: the coins agree with the days paid.
std::string seriesMismatch(const Entries& store) {
  auto day = store.find("TWDay");
  auto coins = store.find("TWCoinNum");
  const int days = day == store.end() ? 0 : std::atoi(day->second.c_str());
  const int held = coins == store.end() ? 0 : std::atoi(coins->second.c_str());
  int paid = 0;
  for (int d = 1; d <= days; ++d) paid += SeriesRules::seriesCoins(d);
  if (held != paid)
    return std::to_string(held) + " coins for " + std::to_string(days) + " days of the series";
  return "";
}

}  // namespace

TEST(CrashConsistency, TimeZoneFlipsOnOneServerClockPayOneSeriesRewardAndKillsSplitNothing) {
  engine::setLogSink([](const std::string&) {});
  LoopbackServiceEnv env;
  loopback::LoopbackHttpServer server(loopback::Reply{
      200, R"({"ret":1000,"data":[],"timestamp":)" + std::to_string(kServerClock) + "}"});
  ASSERT_TRUE(server.started());
  auto prepare = [](const std::string& dir) {
    writeServiceSettings(
        dir + "/service.json",
        std::string(R"({"serviceAddress":"http://unused.invalid/Brume/index.php",)") +
            R"("appId":"00112233445566778899aabb","secretKey":"e2e-signing-key!"})");
  };

  // Without kills: the first start is the next day in UTC and pays day 1;
  // every flip after it, to the 24th at UTC-12 and back, pays nothing.
  long steps[kStarts] = {};
  {
    const std::string dir = makeTempDir("crash-zone-dry");
    prepare(dir);
    std::string lastDate;
    for (int i = 0; i < kStarts; ++i) {
      steps[i] = startInZone(dir, server.base(), kZones[i % 2], i == 0, 0);
      ASSERT_GT(steps[i], 0) << "start " << i;
      const Entries store = settledStore(dir);
      const std::string date = store.count("ServerDate") ? store.at("ServerDate") : "";
      EXPECT_GE(date.substr(0, 8), lastDate.substr(0, 8)) << "start " << i << ": never back";
      lastDate = date;
      EXPECT_EQ(store.at("TWCoinNum"), "188") << "start " << i << " in " << kZones[i % 2];
      EXPECT_EQ(store.at("TWDay"), "1") << "start " << i;
    }
    EXPECT_EQ(lastDate.substr(0, 8), "20261225");
    std::system(("rm -rf '" + dir + "'").c_str());
  }

  // Kills at drawn steps of each start in turn; the starts after it run on.
  std::mt19937 draw(kKillSeed);
  int wrong = 0;
  for (int trial = 0; trial < 2 * kStarts; ++trial) {
    const int killed = trial % kStarts;
    const long killAt = std::uniform_int_distribution<long>(1, steps[killed])(draw);
    const std::string dir = makeTempDir("crash-zone");
    prepare(dir);
    for (int i = 0; i < kStarts; ++i) {
      const long got =
          startInZone(dir, server.base(), kZones[i % 2], i == 0, i == killed ? killAt : 0);
      if (i == killed) {
        EXPECT_EQ(got, -1) << "start " << i << " killed at step " << killAt;
      } else {
        EXPECT_GT(got, 0) << "start " << i;
      }
      const Entries store = settledStore(dir);
      std::string problem = inconsistency(dir, {});
      if (problem.empty()) problem = seriesMismatch(store);
      auto day = store.find("TWDay");
      if (problem.empty() && day != store.end() && std::atoi(day->second.c_str()) > 1)
        problem = "TWDay " + day->second + " from one day of the server's clock";
      if (!problem.empty()) {
        ++wrong;
        ADD_FAILURE() << "start " << killed << " killed at step " << killAt << ", after start " << i
                      << ": " << problem;
        break;
      }
    }
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  std::printf("crash consistency, time-zone flips: %d trials over %d starts, %d wrong\n",
              2 * kStarts, kStarts, wrong);
  engine::setLogSink(nullptr);
  engine::FileUtils::destroyInstance();
}
