// A failed level through the headless driver: the game-over screen's revive
// offer and its countdown, the count-up of the statistics, the coins paid,
// the top-ten board, the restart, and a revive bought with coins, failed
// again and left by the restart's picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

// Level 50's goal (260000) is far beyond one board: the level fails.
constexpr int kFailingLevel = 50;

class DriverGameOver : public DriverTest {
 protected:
  // Plays the board out and waits for the game-over screen.
  Dump failLevel(DriverBot& bot, const std::vector<std::string>& settings) {
    bot.startAt(kFailingLevel, 1, settings);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    if (!bot.playBoardOut()) return nullptr;
    return bot.waitFor([](const cJSON* s) { return !nullAt(s, {"gameOver"}); }, 0.25, 60,
                       "the game-over screen");
  }
};

}  // namespace

TEST_F(DriverGameOver, TheOfferRunsOutTheCountShowsTheRunTheCoinsArePaidAndRestartLeaves) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  // A board that already holds a better and a worse run, with their heroes.
  const std::vector<std::string> settings = {
      "set TWCoinNum 200", "set score1 50000", "set roleId1 3", "set roleLv1 7",
      "set score2 1000",   "set roleId2 2",    "set roleLv2 4"};
  Dump s = failLevel(bot, settings);
  ASSERT_NE(s, nullptr);
  const int finalScore = intAt(s.get(), {"game", "score"});
  ASSERT_GT(finalScore, 1000);
  ASSERT_LT(finalScore, 50000);
  EXPECT_EQ(stringAt(s.get(), {"gameOver", "phase"}), "revive");
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 200) << "nothing is paid while the offer is up";

  // The two bombs count 3, 2, 1, 0 and the offer goes.
  std::vector<int> countdown;
  std::vector<int> shownScores;
  std::vector<int> shownCoins;
  std::string phase = "revive";
  std::string externalCalls;  // the codes of every dump, in order
  for (int i = 0; i < 200 && phase != "done"; ++i) {
    bot.send("wait 0.25");
    s = bot.dump();
    ASSERT_NE(s, nullptr) << d.errors();
    externalCalls += jsonOf(s.get(), "externalCalls");
    phase = stringAt(s.get(), {"gameOver", "phase"});
    if (phase == "revive") {
      const int c = intAt(s.get(), {"gameOver", "countdown"});
      if (countdown.empty() || countdown.back() != c) countdown.push_back(c);
    } else if (phase == "score") {
      shownScores.push_back(intAt(s.get(), {"gameOver", "shownScore"}));
    } else if (phase == "coins") {
      shownCoins.push_back(intAt(s.get(), {"gameOver", "shownCoins"}));
    }
  }
  ASSERT_EQ(phase, "done");
  EXPECT_EQ(countdown, (std::vector<int>{3, 2, 1, 0}));
  bot.send("wait 0.25");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  externalCalls += jsonOf(s.get(), "externalCalls");
  EXPECT_EQ(externalCalls.find("\"8\""), externalCalls.rfind("\"8\""))
      << "the host hears once that the count is done: " << externalCalls;
  EXPECT_NE(externalCalls.find("\"8\""), std::string::npos) << externalCalls;
  EXPECT_EQ(bot.timesHeard("game_sound_24.mp3"), 3) << "one tick for each of 2, 1 and 0";

  // The score counts up, in steps, to the final score; then the coins.
  ASSERT_GE(shownScores.size(), 3u);
  for (size_t i = 1; i < shownScores.size(); ++i) EXPECT_GE(shownScores[i], shownScores[i - 1]);
  int between = 0;
  for (int v : shownScores) between += (v > 0 && v < finalScore) ? 1 : 0;
  EXPECT_GE(between, 3) << "the score is counted up, not shown at once";
  EXPECT_EQ(intAt(s.get(), {"gameOver", "shownScore"}), finalScore);
  EXPECT_EQ(intAt(s.get(), {"game", "score"}), finalScore);

  const int reward = intAt(s.get(), {"game", "rewardCoin"});
  ASSERT_GT(reward, 0);
  ASSERT_FALSE(shownCoins.empty());
  for (size_t i = 1; i < shownCoins.size(); ++i) EXPECT_GE(shownCoins[i], shownCoins[i - 1]);
  EXPECT_LT(shownCoins.front(), reward);
  EXPECT_EQ(intAt(s.get(), {"gameOver", "shownCoins"}), reward);
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 200 + reward) << "the reward is paid exactly once";

  // The run took slot 2 below the better run; the worse one moved down with
  // its own hero and level.
  EXPECT_EQ(storedInt(s.get(), "score1"), 50000);
  EXPECT_EQ(storedInt(s.get(), "roleId1"), 3);
  EXPECT_EQ(storedInt(s.get(), "roleLv1"), 7);
  EXPECT_EQ(storedInt(s.get(), "score2"), finalScore);
  EXPECT_EQ(storedInt(s.get(), "roleId2"), 1);
  EXPECT_EQ(storedInt(s.get(), "roleLv2"), 1);
  EXPECT_EQ(storedInt(s.get(), "score3"), 1000);
  EXPECT_EQ(storedInt(s.get(), "roleId3"), 2);
  EXPECT_EQ(storedInt(s.get(), "roleLv3"), 4);
  EXPECT_EQ(storedInt(s.get(), "score4"), -1) << "no more slots than runs";
  EXPECT_EQ(storedInt(s.get(), "TWMissionAch_2"), 1) << "one finished game today";
  EXPECT_EQ(storedInt(s.get(), "TWDayScore"), finalScore);

  // Restart: the run is cleared and the game scene goes.
  bot.send("wait 1.6");  // the restart button slides in
  bot.send("tapnode 1016 1010");
  bot.send("wait 1");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_NE(intAt(s.get(), {"scene"}), 2);
  EXPECT_TRUE(nullAt(s.get(), {"game"}));
  EXPECT_TRUE(nullAt(s.get(), {"board"}));
  EXPECT_EQ(storedInt(s.get(), "TWScore"), 0);
  EXPECT_EQ(storedInt(s.get(), "TWMissionLv"), 1);
  EXPECT_EQ(storedInt(s.get(), "TWIsSave"), 0);
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 200 + reward);
  // Going to the background now writes no snapshot of the gone game.
  bot.send("background");
  bot.send("foreground");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWIsSave"), 0);
  s.reset();
  expectCleanEnd(d);
}

TEST_F(DriverGameOver, AThousandCoinsReviveTheHeroForTheSameLevelWithTheScoreKept) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  Dump s = failLevel(bot, {"set TWCoinNum 1500"});
  ASSERT_NE(s, nullptr);
  const int score = intAt(s.get(), {"game", "score"});
  const int maxLife = intAt(s.get(), {"game", "heroMaxLife"});
  ASSERT_LT(intAt(s.get(), {"game", "heroLife"}), maxLife) << "this seed's enemy has hit the hero";
  const BoardGrid ended = boardOf(s.get());

  bot.send("wait 2");  // the revive button has come up
  bot.send("tapnode 1016 1009");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 500);
  EXPECT_EQ(intAt(s.get(), {"game", "reviveCount"}), 1);

  s = bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 30, "play again");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(nullAt(s.get(), {"gameOver"}));
  EXPECT_EQ(intAt(s.get(), {"game", "level"}), kFailingLevel);
  EXPECT_EQ(intAt(s.get(), {"game", "score"}), score) << "the revived game keeps its score";
  EXPECT_EQ(intAt(s.get(), {"game", "heroLife"}), maxLife);
  const BoardGrid fresh = boardOf(s.get());
  EXPECT_EQ(fresh.starCount(), 100) << "a new, full board";
  EXPECT_FALSE(fresh == ended);
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 500) << "a revive pays out nothing";

  // Failing again: no second offer, straight to the count, and the coins paid.
  ASSERT_NE(bot.playBoardOut(), nullptr);
  s = bot.waitFor([](const cJSON* j) { return !nullAt(j, {"gameOver"}); }, 0.25, 60,
                  "the second game-over screen");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(stringAt(s.get(), {"gameOver", "phase"}), "revive");
  s = bot.waitFor(
      [](const cJSON* j) {
        return stringAt(j, {"gameOver", "phase"}) == "done";
      },
      0.5, 40, "the end of the count");
  ASSERT_NE(s, nullptr);
  EXPECT_GT(intAt(s.get(), {"game", "score"}), score);
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 500 + intAt(s.get(), {"game", "rewardCoin"}));

  // The second screen's restart is pressed by its picture as by its tag; it
  // leaves at once, so a second press finds no game-over screen and says
  // what is up instead.
  bot.send("wait 1.6");
  bot.send("tapframe ui_game_button_restart.png");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_NE(intAt(s.get(), {"scene"}), 2);
  EXPECT_TRUE(nullAt(s.get(), {"gameOver"}));
  EXPECT_EQ(storedInt(s.get(), "TWIsSave"), 0);
  s.reset();
  d.send("tapnode 1016 1010");
  EXPECT_EQ(d.finish(), 2);
  EXPECT_NE(d.errors().find("no node with tag 1016 on that path; the screen on top is \"\""),
            std::string::npos)
      << d.errors();
}
