// When the board props may start and how an armed one is put back, through
// the headless driver: no prop while a removal is under way, a second press
// or the pause button disarms, and the expected score never outlives the
// selection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"
#include "SavedGameSupport.h"

namespace {

using namespace e2e;

class DriverPropTiming : public SavedGameTest {
 protected:
  // Columns 0..4 in colour 1 (a group of 50, whose bursts take about 3 s) and
  // ten single stars in columns 5..9 that never touch one of their colour.
  static std::vector<std::string> longRemovalBoard() {
    // Each line starts with colour, column and row: "1 0 3 0 0 0 0 0" is a star of colour 1 in
    // column 0, row 3. The board has 50 + 10 = 60 stars.
    std::vector<std::string> lines;
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 10; ++r)
        lines.push_back("1 " + std::to_string(c) + " " + std::to_string(r) + " 0 0 0 0 0");
    // Odd columns hold 2 below 3 and even ones 3 below 2, so neighbours differ both upwards and
    // sideways: column 5 is 2, 3 and column 6 is 3, 2.
    for (int c = 5; c < 10; ++c) {
      lines.push_back(std::to_string(c % 2 ? 2 : 3) + " " + std::to_string(c) + " 0 0 0 0 0 0");
      lines.push_back(std::to_string(c % 2 ? 3 : 2) + " " + std::to_string(c) + " 1 0 0 0 0 0");
    }
    return lines;
  }

  // The HUD text has the number on its second line, after the newline. A text without one gives
  // -1, which fails the callers' greater-than checks.
  static int expectedNumber(const cJSON* dump) {
    const std::string text = stringAt(dump, {"hud", "expected"});
    const size_t nl = text.find('\n');
    return nl == std::string::npos ? -1 : std::atoi(text.c_str() + nl + 1);
  }

  // A new seeded game with two of each board prop, its HUD taking touches.
  static void startWithProps(DriverBot& bot) {
    bot.startAt(1, 1, {"set TWProp1Num 2", "set TWProp2Num 2", "set TWProp3Num 2"}, true);
    bot.send("wait 1");
  }
};

// The first tap on cell 0 0 selects the big group and the second sets it bursting. The prop
// buttons are then pressed in the middle of the bursts, and the level must still end once, with
// the score it would have had without them.
TEST_F(DriverPropTiming, NoPropStartsWhileAGroupIsStillBursting) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  std::vector<std::string> settings = savedGame(longRemovalBoard(), 0);
  for (const char* line :
       {"set TWProp1Num 2", "set TWProp2Num 2", "set TWProp3Num 2", "set TWProp1Num_Save 2",
        "set TWProp2Num_Save 2", "set TWProp3Num_Save 2"})
    settings.push_back(line);
  ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, settings, true));
  bot.send("wait 2");
  bot.send("tapcell 0 0");
  Dump lit = bot.dump();
  ASSERT_NE(lit, nullptr);
  // Read while the group is lit, because the final score is checked against this figure after the
  // text has gone.
  const int groupScore = expectedNumber(lit.get());
  ASSERT_GT(groupScore, 12500);

  bot.send("tapcell 0 0");
  // Half a second into bursts of about 3 s, so the three presses that follow land well before the
  // removal is over.
  bot.send("wait 0.5");
  bot.dump();  // the sounds so far
  for (const char* button : {"103", "102", "100"}) bot.send(std::string("tapnode ") + button);
  Dump busy = bot.dump();
  ASSERT_NE(busy, nullptr);
  EXPECT_EQ(bot.timesHeard("menu_sound2.mp3"), 3) << "each button refuses";
  EXPECT_EQ(bot.timesHeard("game_sound_4.mp3"), 0) << "no brush";
  EXPECT_TRUE(nullAt(busy.get(), {"hud", "armed"}));
  // A refused press must cost nothing: the HUD counts stay at 2, and so does the brush's stored
  // stock.
  for (const char* k : {"magicStar", "bomb", "brush"}) EXPECT_EQ(intAt(busy.get(), {"hud", k}), 2);
  EXPECT_EQ(storedInt(busy.get(), "TWProp3Num"), 2);

  Dump passed = bot.waitFor([](const cJSON* j) { return storedInt(j, "TWMissionLv") == 2; }, 0.5,
                            40, "the level's end");
  ASSERT_NE(passed, nullptr);
  // The score and the end-of-board sound are checked only after this pause, so that a second end
  // coming late would be counted as well.
  bot.send("wait 2");
  Dump later = bot.dump();
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(intAt(later.get(), {"game", "score"}), groupScore + 380)
      << "the group and one bonus for ten stars left";
  EXPECT_EQ(bot.timesHeard("game_sound_16.mp3"), 1) << "one end of board";
  expectCleanEnd(d);
}

// Covers the two props that wait for a tap on the board. The brush has no case here, as it acts on
// the press itself and is never left armed.
TEST_F(DriverPropTiming, ASecondPressOrThePauseButtonPutsAnArmedPropBack) {
  struct Case {
    const char* arm;     // the prop's button
    const char* armed;   // what the HUD then holds
    const char* cancel;  // how it is put back
  };
  const Case cases[] = {
      {"102", "bomb", "tapnode 102"},
      {"100", "magicStar", "tapnode 100"},
      {"102", "bomb", "tapnode 101"},
      {"100", "magicStar", "tapnode 101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.armed) + " put back by " + c.cancel);
    // Each case gets its own folder and driver, so stock or a saved game left by one case cannot
    // reach the next.
    std::string dir = makeTempDir("arm");
    DriverProcess d(dir, 7);
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    // A fatal assertion inside a helper returns only from that helper; this wrapper makes the test
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(startWithProps(bot));
    bot.send(std::string("tapnode ") + c.arm);
    Dump armed = bot.dump();
    ASSERT_NE(armed, nullptr);
    ASSERT_EQ(stringAt(armed.get(), {"hud", "armed"}), c.armed);

    bot.send(c.cancel);
    Dump back = bot.dump();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(nullAt(back.get(), {"hud", "armed"}));
    const bool paused = std::string(c.cancel) == "tapnode 101";
    // The pause button does two things with one press: it puts the prop back and opens the pause
    // screen, which must be left before the board is tapped.
    EXPECT_EQ(stringAt(back.get(), {"screen"}), paused ? "pause" : "game");
    if (paused) {
      bot.send("tapnode 1000 2");  // continue
      bot.send("wait 0.5");
    }
    // The next tap on the board is an ordinary one: it selects, places nothing.
    size_t size = 0;
    // Taken from the dump made right after the cancel, which is also the board the later
    // comparison uses. A negative column means no group was found, leaving nothing to tap.
    const BoardCell group = largestGroup(boardOf(back.get()), &size);
    ASSERT_GE(group.column, 0);
    bot.send("tapcell " + cellArgs(group.column, group.row));
    // The bomb's own test waits as long before it finds the block gone, so a bomb still armed here
    // would have changed the board by the time of the dump.
    bot.send("wait 1.5");
    Dump after = bot.dump();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(boardOf(after.get()), boardOf(back.get())) << "nothing placed";
    // The tap must light the whole group, not just the tapped star, so the selection is as large
    // as the group found before.
    EXPECT_EQ(cJSON_GetArraySize(at(after.get(), {"selection"})), static_cast<int>(size));
    EXPECT_EQ(stringAt(after.get(), {"screen"}), "game") << "no chooser, no dimming";
    for (const char* k : {"TWProp1Num", "TWProp2Num"}) EXPECT_EQ(storedInt(after.get(), k), 2) << k;
    EXPECT_EQ(intAt(after.get(), {"hud", "bomb"}), 2);
    EXPECT_EQ(intAt(after.get(), {"hud", "magicStar"}), 2);
    // The driver has to exit before its folder is removed, and its exit code is checked here
    // because the folder belongs to this case alone.
    EXPECT_EQ(d.finish(), 0) << d.errors();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
}

TEST_F(DriverPropTiming, TheExpectedScoreGoesWithTheSelectionAfterABomb) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  ASSERT_NO_FATAL_FAILURE(startWithProps(bot));
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr);
  size_t size = 0;
  const BoardCell group = largestGroup(boardOf(s.get()), &size);
  ASSERT_GE(group.column, 0);
  bot.send("tapcell " + cellArgs(group.column, group.row));
  Dump lit = bot.dump();
  ASSERT_NE(lit, nullptr);
  ASSERT_GT(expectedNumber(lit.get()), 0) << "the group's expected score shows";

  // The bomb is armed while the group is still lit, and the next tap places it instead of
  // selecting. Cell 9 9 is a corner, so the block around it covers only columns 8 and 9 of rows 8
  // and 9.
  bot.send("tapnode 102");
  bot.send("tapcell 9 9");
  // Dumped with no wait after the tap: the expected score must go as the bomb is placed, not when
  // it has finished. The dump after 2 s then shows that neither the text nor a selection has come
  // back.
  Dump placed = bot.dump();
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(nullAt(placed.get(), {"hud", "expected"})) << "the group is no longer selected";
  bot.send("wait 2");
  Dump after = bot.dump();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(cJSON_GetArraySize(at(after.get(), {"selection"})), 0);
  EXPECT_TRUE(nullAt(after.get(), {"hud", "expected"}));
  expectCleanEnd(d);
}

}  // namespace
