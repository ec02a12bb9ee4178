// Leaving a game through the pause menu and continuing it, through the
// headless driver: the snapshot brings back the board with its attachments,
// the hero's life, the enemy and this game's prop counts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverSaveGame : public DriverTest {};

}  // namespace

TEST_F(DriverSaveGame, AGameLeftThroughThePauseMenuContinuesAsItWasLeft) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  // Hero 5 brings a coin to every new board. Seven bombs in stock, five for a game.
  ASSERT_NO_FATAL_FAILURE(
      bot.startAt(5, 5, {"set TWProp1Num 3", "set TWProp2Num 7", "set TWProp3Num 2"}, true));
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr);
  size_t size = 0;
  const BoardCell group = largestGroup(boardOf(s.get()), &size);
  ASSERT_GE(group.column, 0);
  bot.removeGroupAt(group.column, group.row);
  // One bomb spent: this game's count (4) is not what a new game would take
  // from the stock (five of six).
  bot.send("tapnode 102");
  bot.send("tapcell 5 1");
  bot.send("wait 1.5");
  // Let the enemy land a hit, so the hero's life is not a full bar.
  s = bot.waitFor(
      [](const cJSON* j) {
        return boolAt(j, {"touch"}) &&
               intAt(j, {"game", "heroLife"}) < intAt(j, {"game", "heroMaxLife"});
      },
      0.5, 40, "an enemy hit");
  ASSERT_NE(s, nullptr);

  bot.send("tapnode 101");  // pause: the game stands still from here
  bot.send("wait 0.5");
  const Dump left = bot.dump();
  ASSERT_NE(left, nullptr);
  ASSERT_NE(jsonOf(left.get(), "attach"), "[]") << "hero 5's coin is on the board";
  EXPECT_EQ(intAt(left.get(), {"hud", "bomb"}), 4);
  EXPECT_LT(intAt(left.get(), {"enemy", "life"}), intAt(left.get(), {"enemy", "maxLife"}));
  EXPECT_LT(boardOf(left.get()).starCount(), 100);

  bot.send("tapnode 1000 1");  // the main-menu button
  bot.send("wait 0.5");
  bot.send("tapnode 1015 1");  // yes, leave
  bot.send("wait 1");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_NE(intAt(s.get(), {"scene"}), 2);
  EXPECT_EQ(storedInt(s.get(), "TWIsSave"), 1);
  struct stat st;
  EXPECT_EQ(stat((dir_ + "/saveData.dat").c_str(), &st), 0) << "the board's snapshot";

  bot.send("mode continue");
  bot.send("scene 2");
  bot.send("wait 6");
  const Dump back = bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 30,
                                "the continued game");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(boardOf(back.get()), boardOf(left.get())) << "kinds, cell by cell";
  EXPECT_EQ(jsonOf(back.get(), "attach"), jsonOf(left.get(), "attach"));
  for (const char* k : {"level", "score", "heroLife", "heroMaxLife"}) {
    EXPECT_EQ(intAt(back.get(), {"game", k}), intAt(left.get(), {"game", k})) << k;
  }
  for (const char* k : {"id", "life", "level", "maxLife"}) {
    EXPECT_EQ(intAt(back.get(), {"enemy", k}), intAt(left.get(), {"enemy", k})) << "enemy " << k;
  }
  for (const char* k : {"magicStar", "bomb", "brush"}) {
    EXPECT_EQ(intAt(back.get(), {"hud", k}), intAt(left.get(), {"hud", k})) << k;
  }
  EXPECT_EQ(intAt(back.get(), {"hero", "activeRole", "id"}), 5);
  expectCleanEnd(d);
}
