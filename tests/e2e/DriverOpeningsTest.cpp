// The two heroes with an opening of their own, through the headless driver:
// hero 8 waves the magic wand (its sound, "game_sound_13.mp3") before every
// level's board, hero 6 opens the prop lottery once, at the start of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

constexpr const char* kWandSound = "game_sound_13.mp3";
constexpr const char* kBoardFillSound = "game_sound_20.mp3";

class DriverOpenings : public DriverTest {
 protected:
  // Sets up the hero for level 1, launches and enters the game; dumps every half second until
  // play starts, calling `seen` with each.
  Dump launchUntilPlay(DriverBot& bot, int hero, const std::function<void(const cJSON*)>& seen) {
    for (const std::string& line :
         {"set TWSelRole " + std::to_string(hero), "set TWRole" + std::to_string(hero) + "_LV 1",
          std::string("set TWNewTeach 1"), std::string("set TWMissionLv 1"),
          std::string("set TWScore 0"), std::string("launch"), std::string("scene 2")}) {
      bot.send(line);
    }
    return bot.waitFor(
        [&seen](const cJSON* s) {
          seen(s);
          return boolAt(s, {"touch"});
        },
        0.5, 40, "the go signal");
  }
};

}  // namespace

TEST_F(DriverOpenings, HeroEightWavesTheWandBeforeEveryLevel) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  int lotteries = 0;
  auto noLottery = [&lotteries](const cJSON* s) { lotteries += nullAt(s, {"lottery"}) ? 0 : 1; };
  ASSERT_NE(launchUntilPlay(bot, 8, noLottery), nullptr);
  EXPECT_EQ(bot.timesHeard(kWandSound), 1);

  ASSERT_NE(bot.playBoardOut(), nullptr);
  Dump s = bot.waitFor(
      [&](const cJSON* j) {
        noLottery(j);
        return intAt(j, {"game", "level"}) == 2 && boolAt(j, {"touch"});
      },
      0.5, 60, "level 2 in play");
  ASSERT_NE(s, nullptr) << "this seed's greedy play should pass level 1";

  // Wand, board, wand, board: each level's board comes after the wand.
  std::vector<std::string> order;
  std::vector<int> boardLevels;
  for (const DriverBot::Heard& h : bot.heard()) {
    if (h.name == kWandSound) order.push_back("wand");
    if (h.name == kBoardFillSound) {
      order.push_back("board");
      boardLevels.push_back(h.level);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"wand", "board", "wand", "board"}));
  EXPECT_EQ(boardLevels, (std::vector<int>{1, 2}));
  EXPECT_EQ(lotteries, 0) << "the lottery is hero 6's";
  s.reset();
  expectCleanEnd(d);
}

TEST_F(DriverOpenings, HeroSixOpensTheLotteryOnceBeforeTheFirstBoard) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  std::vector<int> results;  // the result of every dump that showed one
  bool boardBeforeLottery = false;
  auto watch = [&](const cJSON* s) {
    if (!nullAt(s, {"lottery"})) {
      results.push_back(intAt(s, {"lottery", "result"}));
      boardBeforeLottery = boardBeforeLottery || bot.timesHeard(kBoardFillSound) > 0;
    }
  };
  Dump s = launchUntilPlay(bot, 6, watch);
  ASSERT_NE(s, nullptr);
  ASSERT_FALSE(results.empty()) << "no lottery before play";
  EXPECT_GE(results.front(), 1);
  EXPECT_LE(results.front(), 11);
  for (int r : results) EXPECT_EQ(r, results.front()) << "one draw";
  EXPECT_FALSE(boardBeforeLottery) << "the board comes once the box has gone";
  EXPECT_TRUE(nullAt(s.get(), {"lottery"})) << "the box has gone when play starts";
  EXPECT_EQ(bot.timesHeard("game_sound_chest.mp3"), 1);
  EXPECT_EQ(bot.timesHeard(kBoardFillSound), 1);

  // The next level opens no box.
  ASSERT_NE(bot.playBoardOut(), nullptr);
  const size_t shown = results.size();
  s = bot.waitFor(
      [&](const cJSON* j) {
        watch(j);
        return intAt(j, {"game", "level"}) == 2 && boolAt(j, {"touch"});
      },
      0.5, 60, "level 2 in play");
  ASSERT_NE(s, nullptr) << "this seed's greedy play should pass level 1";
  EXPECT_EQ(results.size(), shown);
  EXPECT_EQ(bot.timesHeard("game_sound_chest.mp3"), 1);
  EXPECT_EQ(bot.timesHeard(kWandSound), 0) << "the wand is hero 8's";
  s.reset();
  expectCleanEnd(d);
}
