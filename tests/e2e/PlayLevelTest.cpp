// Whole games played through the headless driver, as a player would: launch,
// wait for the go signal, remove the largest group until the board ends, and
// watch the level be judged by the score.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverGame : public DriverTest {};

}  // namespace

TEST_F(DriverGame, ASeededGamePassesLevelOneAndCarriesTheScoreIntoLevelTwo) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  ASSERT_NO_FATAL_FAILURE(bot.startAt(1));
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(intAt(s.get(), {"game", "level"}), 1);
  EXPECT_EQ(intAt(s.get(), {"game", "goal"}), 1000);
  EXPECT_TRUE(boolAt(s.get(), {"game", "isRunning"}));

  ASSERT_NE(bot.playBoardOut(), nullptr);
  // The end-of-board bonus flies in, then the level is judged 5 s after the end.
  bot.send("wait 4");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  const int score = intAt(s.get(), {"game", "score"});
  ASSERT_GE(score, 1000) << "this seed's greedy play should reach the first goal";

  bot.send("wait 12");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(intAt(s.get(), {"game", "level"}), 2);
  EXPECT_EQ(intAt(s.get(), {"game", "goal"}), 3000) << "a goal is a running total";
  EXPECT_EQ(intAt(s.get(), {"game", "score"}), score) << "the score carries over";
  EXPECT_EQ(storedText(s.get(), "TWMissionLv"), "2");
  s.reset();
  expectCleanEnd(d);
}

TEST_F(DriverGame, AGameShortOfItsGoalFailsTheLevel) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  ASSERT_NO_FATAL_FAILURE(bot.startAt(50));  // a goal of 260000 cannot be reached on one board
  ASSERT_NE(bot.playBoardOut(), nullptr);
  bot.send("wait 16");
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(intAt(s.get(), {"game", "level"}), 50);
  EXPECT_FALSE(boolAt(s.get(), {"game", "isPass"}));
  EXPECT_FALSE(boolAt(s.get(), {"touch"})) << "a failed level waits for the game-over screen";
  EXPECT_EQ(storedText(s.get(), "TWMissionLv"), "50");
  s.reset();
  expectCleanEnd(d);
}

// The go signal turns the board's switch on, but the level's touch blocker
// eats every tap for 1.1 s more: the dump's `touch` says true only once a tap
// selects, and from the first moment it says so, a tap on a group lights it.
TEST_F(DriverGame, TheBoardTakesTouchesFromTheMomentTheDumpSaysSo) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  bot.send("set TWSelRole 1 TWRole1_LV 1 TWNewTeach 1 TWMissionLv 1 TWScore 0");
  bot.send("launch");
  bot.send("scene 2");
  bot.send("wait 7");
  Dump s = bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 1.0 / 60, 300,
                       "the board taking touches");
  ASSERT_NE(s, nullptr);
  size_t size = 0;
  const BoardCell group = largestGroup(boardOf(s.get()), &size);
  ASSERT_GE(group.column, 0);
  bot.send("tapcell " + cellArgs(group.column, group.row));
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(s.get(), "selection")),
            static_cast<int>(size))
      << "at t = " << at(s.get(), {"t"})->valuedouble;
  expectCleanEnd(d);
}

// The benchmark's level (bench/make-level-script.py plays it by the dumps'
// `touch`): every first tap of a pair lights a group, the second removes it.
TEST_F(DriverGame, EveryTapOfTheBenchLevelCounts) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  std::ifstream in(std::string(TW_SOURCE_DIR) + "/bench/level1.tw");
  ASSERT_TRUE(in.good());
  std::string previous;
  int pairs = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const bool tap = line.rfind("tapcell ", 0) == 0;
    if (tap && line == previous) {
      bot.send(line);  // the second tap of the pair removes the group
      previous.clear();
      continue;
    }
    bot.send(line);
    previous = tap ? line : std::string();
    if (!tap) continue;
    ++pairs;
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr) << d.errors();
    EXPECT_GE(cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(s.get(), "selection")), 2)
        << line << " (pair " << pairs << ") selected nothing";
  }
  EXPECT_GT(pairs, 5);
  expectCleanEnd(d);
}
