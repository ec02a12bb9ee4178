// Interruptions of a game through the headless driver: the application sent
// to the background (or the pause menu left) at awkward moments, and what a
// continued game then finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"
#include "SavedGameSupport.h"

namespace {

using namespace e2e;

class DriverInterruptions : public SavedGameTest {};

// Leaving a game and starting the next one: the background report comes
// while the new game scene is still building its layers (the battle line
// comes 1.1 s after the scene, with the board's slide), when the controller
// must not lead to a layer of the game that has gone.
TEST_F(DriverInterruptions, BackgroundWhileTheNextGameIsBuildingWritesNoStaleLayer) {
  for (const char* delay : {"0.2", "0.5", "0.9", "1.3", "1.6", "2.4"}) {
    SCOPED_TRACE(delay);
    const std::string dir = makeTempDir("bg");
    DriverProcess d(dir, 7);
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, {}, true));
    bot.send("tapnode 101");
    bot.send("wait 0.5");
    bot.send("tapnode 1000 1");
    bot.send("wait 0.5");
    bot.send("tapnode 1015 1");
    bot.send("wait 1.5");
    bot.send("mode new");
    bot.send("scene 2");
    bot.send(std::string("wait ") + delay);
    bot.send("background");
    bot.send("foreground");
    bot.send("wait 3");
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr) << "the driver died: " << d.errors();
    EXPECT_EQ(intAt(s.get(), {"scene"}), 2);
    EXPECT_EQ(stringAt(s.get(), {"screen"}), "game");
    EXPECT_EQ(d.finish(), 0) << d.errors();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
}

// Sent to the background while the last group bursts: the snapshot keeps the
// group's scores that are still flying, and the board it keeps, which has no
// group left, ends as soon as it is continued instead of waiting for a tap.
TEST_F(DriverInterruptions, ASaveDuringTheLastRemovalKeepsItsScoresAndTheBoardEndsWhenContinued) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, savedGame(lastGroupBoard(), 100)));
  bot.send("wait 2");  // the stars have dropped onto their cells
  bot.send("tapcell 0 0");
  Dump lit = bot.dump();
  ASSERT_NE(lit, nullptr);
  const std::string expected = stringAt(lit.get(), {"hud", "expected"});
  const int groupScore = std::atoi(expected.substr(expected.find('\n') + 1).c_str());
  ASSERT_GT(groupScore, 20) << expected;
  bot.send("tapcell 0 0");
  bot.send("wait 0.2");
  bot.send("background");
  bot.send("foreground");
  Dump saved = bot.dump();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(intAt(saved.get(), {"game", "score"}), 100) << "nothing has landed yet";
  EXPECT_EQ(storedInt(saved.get(), "TWScore"), 100 + groupScore);
  EXPECT_EQ(storedInt(saved.get(), "TWIsSave"), 1);
  const std::string snapshot = snapshotText();
  EXPECT_EQ(std::count(snapshot.begin(), snapshot.end(), '\n'), 9) << "ten stars";

  bot.send("scene 1");
  bot.send("wait 1");
  bot.send("mode continue");
  bot.send("scene 2");
  Dump ended = bot.waitFor(
      [](const cJSON* j) {
        return !nullAt(j, {"gameOver"}) || intAt(j, {"game", "level"}) == 2;
      },
      0.5, 60, "the end of the continued board");
  ASSERT_NE(ended, nullptr);
  EXPECT_EQ(intAt(ended.get(), {"game", "score"}), 100 + groupScore + 380)
      << "the group's scores and the bonus for ten stars left";
  EXPECT_EQ(storedInt(ended.get(), "TWIsSave"), 0);
  expectCleanEnd(d);
}

// From the end of a board on, and with the game-over screen up, there is no
// game to continue: the saved-game flag goes to 0, and a background report
// writes neither the board's file nor the score.
TEST_F(DriverInterruptions, AnEndedBoardAndTheGameOverScreenLeaveNoGameToContinue) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, savedGame(lastGroupBoard(), 100)));
  bot.send("wait 2");  // the stars have dropped onto their cells
  const std::string before = snapshotText();
  bot.removeGroupAt(0, 0);
  Dump ended = bot.dump();
  ASSERT_NE(ended, nullptr);
  ASSERT_FALSE(boolAt(ended.get(), {"touch"})) << "the board has ended";
  EXPECT_EQ(storedInt(ended.get(), "TWIsSave"), 0);
  const int storedScore = storedInt(ended.get(), "TWScore");

  bot.send("background");
  bot.send("foreground");
  Dump counting = bot.dump();
  ASSERT_NE(counting, nullptr);
  EXPECT_EQ(storedInt(counting.get(), "TWIsSave"), 0);
  EXPECT_EQ(storedInt(counting.get(), "TWScore"), storedScore);

  Dump over = bot.waitFor([](const cJSON* j) { return !nullAt(j, {"gameOver"}); }, 0.5, 40,
                          "the game-over screen");
  ASSERT_NE(over, nullptr);
  bot.send("background");
  bot.send("foreground");
  Dump after = bot.dump();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(storedInt(after.get(), "TWIsSave"), 0);
  EXPECT_EQ(storedInt(after.get(), "TWScore"), storedScore);
  EXPECT_EQ(snapshotText(), before) << "the old board's file is left alone";
  expectCleanEnd(d);
}

// The enemy's death takes 1.5 s. A save in the middle of it keeps what the
// death leads to, the next enemy at full life: a continued game never brings
// back an enemy at 0 life, which no hit could reach and which would strike on.
TEST_F(DriverInterruptions, ASaveDuringTheEnemysDeathKeepsTheNextEnemy) {
  DriverProcess d(dir_, 5);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  // One life point left: the first removal kills it.
  ASSERT_NO_FATAL_FAILURE(bot.startAt(
      1, 1,
      {"set TWIsSave 1 TWIsSave_enemylife 1 TWIsSave_Rolelife 60 TWIsSave_enemyLv 1 "
       "TWIsSave_selectEnemyId 2 TWContinueSelRole 1",
       "mode continue"},
      true));
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr);
  size_t size = 0;
  const BoardCell group = largestGroup(boardOf(s.get()), &size);
  ASSERT_GE(group.column, 0);
  bot.send("tapcell " + cellArgs(group.column, group.row));
  bot.send("tapcell " + cellArgs(group.column, group.row));
  Dump dying = bot.waitFor([](const cJSON* j) { return intAt(j, {"enemy", "life"}) == 0; }, 0.1,
                           20, "the killing blow");
  ASSERT_NE(dying, nullptr);
  ASSERT_EQ(intAt(dying.get(), {"enemy", "id"}), 2) << "still on its way out";
  bot.send("background");
  bot.send("foreground");
  Dump saved = bot.dump();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(storedInt(saved.get(), "TWIsSave"), 1);
  EXPECT_EQ(storedInt(saved.get(), "TWIsSave_selectEnemyId"), 3);
  EXPECT_EQ(storedInt(saved.get(), "TWIsSave_enemyLv"), 2);
  EXPECT_EQ(storedInt(saved.get(), "TWIsSave_enemylife"), 2000);

  bot.send("scene 1");
  bot.send("wait 1");
  bot.send("mode continue");
  bot.send("scene 2");
  bot.send("wait 8");
  Dump back = bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 30,
                          "the continued game");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(intAt(back.get(), {"enemy", "id"}), 3);
  EXPECT_EQ(intAt(back.get(), {"enemy", "level"}), 2);
  EXPECT_EQ(intAt(back.get(), {"enemy", "life"}), 2000);
  expectCleanEnd(d);
}

// A saved enemy life of 0 or less (stored so by an earlier version, or
// damaged) is read as that death: the game goes on with the next enemy,
// which walks in, takes hits and can die.
TEST_F(DriverInterruptions, AStoredEnemyLifeOfZeroContinuesWithTheNextEnemy) {
  DriverProcess d(dir_, 5);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  bot.send(
      "set TWNewTeach 1 tarselname Bob logintarsel 1 TWGetReward 1 TWIsSave 1 "
      "TWIsSave_enemylife 0 TWIsSave_Rolelife 60 TWIsSave_enemyLv 1 TWIsSave_selectEnemyId 2 "
      "TWContinueSelRole 1");
  bot.send("launch");
  bot.send("wait 6");
  bot.send("tapframe ui_main_continue.png");
  bot.send("wait 8");
  Dump s = bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 30,
                       "the continued game");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(intAt(s.get(), {"enemy", "id"}), 3);
  EXPECT_EQ(intAt(s.get(), {"enemy", "level"}), 2);
  EXPECT_EQ(intAt(s.get(), {"enemy", "life"}), 2000);
  EXPECT_EQ(intAt(s.get(), {"enemy", "maxLife"}), 2000);
  // The enemy has arrived: a removal hits it.
  bot.send("wait 1.5");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(boolAt(s.get(), {"enemy", "ready"}));
  size_t size = 0;
  const BoardCell group = largestGroup(boardOf(s.get()), &size);
  ASSERT_GE(group.column, 0);
  bot.removeGroupAt(group.column, group.row);
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_LT(intAt(s.get(), {"enemy", "life"}), 2000) << "the hit landed";
  expectCleanEnd(d);
}

}  // namespace
