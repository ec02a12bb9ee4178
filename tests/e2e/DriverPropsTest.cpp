// The three board props used from the HUD through the headless driver, as a
// player would: the bomb on a tapped cell, the brush at once, the magic star
// on a tapped star with a colour from its chooser. Each is paid from the
// stock and the HUD's count, and each use stores the prop mission.
#include <gtest/gtest.h>

#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverProps : public DriverTest {
 protected:
  // A seeded level-5 game with 3 magic stars, 7 bombs (5 for this game) and
  // 2 brushes, its HUD taking touches; the board as it stands then.
  BoardGrid startWithProps(DriverBot& bot) {
    bot.startAt(5, 1, {"set TWProp1Num 3", "set TWProp2Num 7", "set TWProp3Num 2"}, true);
    if (::testing::Test::HasFatalFailure()) return BoardGrid();
    Dump s = bot.dump();
    if (!s) return BoardGrid();
    EXPECT_EQ(intAt(s.get(), {"hud", "magicStar"}), 3);
    EXPECT_EQ(intAt(s.get(), {"hud", "bomb"}), 5);
    EXPECT_EQ(intAt(s.get(), {"hud", "brush"}), 2);
    EXPECT_EQ(storedInt(s.get(), "TWMissionAch_4"), -1);
    return boardOf(s.get());
  }
};

// The board once the 3 x 3 block around (c, r) is gone and each column's
// stars have fallen into the gap (a block on a full board empties no column).
BoardGrid withoutBlock(const BoardGrid& before, int c, int r) {
  BoardGrid after;
  for (int col = 0; col < 10; ++col) {
    int to = 0;
    for (int row = 0; row < 10; ++row) {
      const bool inBlock = col >= c - 1 && col <= c + 1 && row >= r - 1 && row <= r + 1;
      if (!inBlock && before.kind[col][row]) after.kind[col][to++] = before.kind[col][row];
    }
  }
  return after;
}

}  // namespace

TEST_F(DriverProps, TheBombTakesTheBlockAroundTheTappedStar) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  const BoardGrid before = startWithProps(bot);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(before.starCount(), 100);

  bot.send("tapnode 102");
  bot.send("tapcell 4 4");
  bot.send("wait 1.5");
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(boardOf(s.get()), withoutBlock(before, 4, 4)) << boardOf(s.get()).toText();
  EXPECT_EQ(storedInt(s.get(), "TWProp2Num"), 6);
  EXPECT_EQ(intAt(s.get(), {"hud", "bomb"}), 4);
  EXPECT_EQ(storedInt(s.get(), "TWMissionAch_4"), 1);
  EXPECT_TRUE(boolAt(s.get(), {"touch"})) << "play goes on";
  bot.send("wait 2");  // the scores fly to the HUD
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_GE(intAt(s.get(), {"game", "score"}), 405)
      << "nine stars of mixed colours pay like a group of 9";
  s.reset();
  expectCleanEnd(d);
}

TEST_F(DriverProps, TheBrushRepaintsTheBoardAtOnce) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  const BoardGrid before = startWithProps(bot);
  ASSERT_FALSE(HasFatalFailure());

  bot.send("tapnode 103");
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWProp3Num"), 1);
  EXPECT_EQ(intAt(s.get(), {"hud", "brush"}), 1);
  EXPECT_EQ(storedInt(s.get(), "TWMissionAch_4"), 1);

  bot.send("wait 3");  // the show, the repaint and the stars flying home
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  const BoardGrid after = boardOf(s.get());
  int repainted = 0;
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 10; ++r) {
      EXPECT_NE(after.kind[c][r], 0) << "no star goes, at " << c << "," << r;
      EXPECT_GE(after.kind[c][r], 1);
      EXPECT_LE(after.kind[c][r], 5);
      repainted += after.kind[c][r] != before.kind[c][r] ? 1 : 0;
    }
  EXPECT_GT(repainted, 0) << after.toText();
  EXPECT_EQ(intAt(s.get(), {"game", "score"}), 0) << "a repaint scores nothing";
  EXPECT_TRUE(boolAt(s.get(), {"touch"}));
  s.reset();
  expectCleanEnd(d);
}

TEST_F(DriverProps, TheMagicStarGivesTheTappedStarTheChosenColour) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  const BoardGrid before = startWithProps(bot);
  ASSERT_FALSE(HasFatalFailure());
  const int c = 0, r = 0;
  const int colour = before.kind[c][r] % 5 + 1;  // another colour than its own

  bot.send("tapnode 100");
  bot.send("tapcell " + cellArgs(c, r));
  bot.send("wait 0.5");
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWProp1Num"), 3) << "nothing is paid until a colour is chosen";
  EXPECT_EQ(storedInt(s.get(), "TWMissionAch_4"), -1);

  bot.send("tapnode 1003 " + std::to_string(colour));
  bot.send("wait 1");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  BoardGrid expected = before;
  expected.kind[c][r] = colour;
  EXPECT_EQ(boardOf(s.get()), expected) << boardOf(s.get()).toText();
  EXPECT_EQ(storedInt(s.get(), "TWProp1Num"), 2);
  EXPECT_EQ(intAt(s.get(), {"hud", "magicStar"}), 2);
  EXPECT_EQ(storedInt(s.get(), "TWMissionAch_4"), 1);
  EXPECT_TRUE(boolAt(s.get(), {"touch"}));
  s.reset();
  expectCleanEnd(d);
}
