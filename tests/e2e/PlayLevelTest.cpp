// Whole games played through the headless driver, as a player would: launch,
// wait for the go signal, remove the largest group until the board ends, and
// watch the level be judged by the score.
#include <gtest/gtest.h>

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
