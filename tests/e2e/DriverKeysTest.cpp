// The host's keyboard through the driver's `key NAME`: the cursor over the
// board, a level played with keys alone, the hint, the HUD's keys, pause and
// the mute switch, and what a bad key name gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverKeys : public DriverTest {};

// Each entry must be a [column, row] pair of numbers, since both items are read without a check.
// The cells keep the dump's order, which matters to callers that compare the result with a group
// as whole vectors.
std::vector<BoardCell> selectionOf(const cJSON* dump) {
  std::vector<BoardCell> cells;
  const cJSON* cell = nullptr;
  cJSON_ArrayForEach(cell, at(dump, {"selection"})) {
    cells.push_back({static_cast<int>(cJSON_GetArrayItem(cell, 0)->valuedouble),
                     static_cast<int>(cJSON_GetArrayItem(cell, 1)->valuedouble)});
  }
  return cells;
}

// The cursor as JSON text: "[column,row]" with the column first, or "null" when no cursor shows.
// Comparing text lets the tests treat both cases alike.
std::string cursorOf(const cJSON* dump) { return jsonOf(dump, "cursor"); }

// The arrow presses that take the cursor from one cell to another.
std::vector<std::string> arrowsTo(BoardCell from, BoardCell to) {
  // At most one loop of each pair runs, and equal cells give no keys at all. Up raises the row
  // because board rows count from the bottom: from {2,3} to {0,4} the presses are Left, Left, Up.
  std::vector<std::string> keys;
  for (int c = from.column; c < to.column; ++c) keys.push_back("key Right");
  for (int c = from.column; c > to.column; --c) keys.push_back("key Left");
  for (int r = from.row; r < to.row; ++r) keys.push_back("key Up");
  for (int r = from.row; r > to.row; --r) keys.push_back("key Down");
  return keys;
}

}  // namespace

TEST_F(DriverKeys, TheCursorShowsAtTheFirstKeyBottomLeftAndStopsAtTheEdges) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  ASSERT_NO_FATAL_FAILURE(bot.startAt(1));
  // The steps run in one game, so each expected cursor builds on the one before: from [0,0], two
  // Rights and an Up give [2,1]. Twelve presses are more than the ten cells of a row or column, so
  // the cursor must stop at 9 and not wrap round.
  const struct {
    std::vector<std::string> keys;
    const char* cursor;
  } steps[] = {
      {{}, "null"},
      {{"key Up"}, "[0,0]"},  // the first key only shows the cursor
      {{"key Left", "key Down"}, "[0,0]"},
      {{"key Right", "key Right", "key Up"}, "[2,1]"},
      {std::vector<std::string>(12, "key Up"), "[2,9]"},
      {std::vector<std::string>(12, "key right"), "[9,9]"},
      {{"key Down", "key Left"}, "[8,8]"},
  };
  for (const auto& step : steps) {
    for (const std::string& k : step.keys) bot.send(k);
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(cursorOf(s.get()), step.cursor) << step.keys.size() << " keys";
  }
  // A finger hides the cursor; the next key shows it where it was, unmoved.
  bot.send("tapcell 5 5");
  Dump s = bot.dump();
  EXPECT_EQ(cursorOf(s.get()), "null");
  bot.send("key Left");
  s = bot.dump();
  EXPECT_EQ(cursorOf(s.get()), "[8,8]");
  bot.send("wait 1.2");  // the HUD takes touches
  bot.send("key Escape");
  bot.send("wait 1");
  s = bot.dump();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "pause");
  EXPECT_EQ(cursorOf(s.get()), "null") << "no cursor while the pause menu is up";
  s.reset();
  expectCleanEnd(d);
}

TEST_F(DriverKeys, ALevelPlayedWithTheKeyboardAloneMatchesTheSameMovesByFinger) {
  // The same greedy player twice: once by cursor and Return, once by tapcell.
  std::string finalDumps[2];
  // Run 0 taps and run 1 uses keys. Both get seed 7, so they are dealt the same board, and each
  // has its own directory, so nothing stored by the first can reach the second.
  for (int byKeys = 0; byKeys < 2; ++byKeys) {
    DriverProcess d(dir_ + "/" + std::to_string(byKeys), 7);
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    ASSERT_NO_FATAL_FAILURE(bot.startAt(1));
    // The test's own idea of where the cursor is; it is not read back from the dump. It holds
    // because the first key shows the cursor at the bottom left without moving it, and the arrows
    // sent later lead exactly to the chosen cell.
    BoardCell cursor{0, 0};
    if (byKeys) bot.send("key Down");  // shows the cursor
    int moves = 0;
    // The limit counts rounds, not removals: a round spent waiting for the board to take touches
    // uses one up as well.
    for (; moves < 150; ++moves) {
      Dump s = bot.dump();
      ASSERT_NE(s, nullptr);
      const std::vector<BoardCell> best = BoardRules::bestGroup(boardOf(s.get()));
      // Checked before the touch flag, because an ended board takes no touches either; the other
      // way round, the loop would wait until the limit.
      if (best.empty()) break;
      if (!boolAt(s.get(), {"touch"})) {
        bot.send("wait 0.5");
        continue;
      }
      const BoardCell cell = best.front();
      if (byKeys) {
        for (const std::string& k : arrowsTo(cursor, cell)) bot.send(k);
        cursor = cell;
        // The first press lights the group and the second removes it, as two taps on one cell do.
        // Using Return for one and space for the other covers both keys.
        bot.send("key Return");
        // Two frames of 1/60 s make 0.0333333 s. The wait keeps the keyboard game in step with the
        // one played by taps.
        bot.send("wait 0.0333333");  // a tap's two frames
        bot.send("key space");
        bot.send("wait 0.0333333");
      } else {
        bot.send("tapcell " + cellArgs(cell.column, cell.row));
        bot.send("tapcell " + cellArgs(cell.column, cell.row));
      }
      bot.send("wait 2");
    }
    ASSERT_LT(moves, 150) << "the board did not end";
    bot.send("wait 4");
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr);
    // Keeps the final comparison meaningful: two games in which nothing was played would match as
    // well.
    EXPECT_GE(intAt(s.get(), {"game", "score"}), 1000);
    // The cursor is the one thing the two games differ in.
    cJSON_DeleteItemFromObject(s.get(), "cursor");
    cJSON_DeleteItemFromObject(s.get(), "sounds");
    // Only these two sections are compared, as text, so any difference in score, level or
    // remaining stars shows up.
    finalDumps[byKeys] = jsonOf(s.get(), "game") + jsonOf(s.get(), "board");
    s.reset();
    expectCleanEnd(d);
  }
  EXPECT_EQ(finalDumps[0], finalDumps[1]);
}

TEST_F(DriverKeys, TheHintLightsTheBestGroupAndNeverRemovesIt) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, {}, true));
  bot.send("tapcell 0 0");  // some other selection first
  Dump before = bot.dump();
  ASSERT_NE(before, nullptr);
  const BoardGrid grid = boardOf(before.get());
  const std::vector<BoardCell> best = BoardRules::bestGroup(grid);
  ASSERT_FALSE(best.empty());
  // A second tap on a lit group removes it, so one press would prove little. The later presses
  // meet a group that is already lit and must leave it there.
  for (int press = 0; press < 3; ++press) {
    bot.send("key H");
    bot.send("wait 0.5");
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr);
    // Vector equality covers the order too: the dump must list the lit cells in the order in which
    // bestGroup returns them.
    EXPECT_EQ(selectionOf(s.get()), best) << "press " << press;
    EXPECT_EQ(boardOf(s.get()), grid) << "press " << press << " removed stars";
    EXPECT_EQ(intAt(s.get(), {"game", "score"}), intAt(before.get(), {"game", "score"}));
    // The hint is free: the prop counts and the stored coins are compared with the dump taken
    // before the first press, so a charge on any of the three presses would show.
    for (const char* prop : {"magicStar", "bomb", "brush"})
      EXPECT_EQ(intAt(s.get(), {"hud", prop}), intAt(before.get(), {"hud", prop})) << prop;
    EXPECT_EQ(storedText(s.get(), "TWCoinNum"), storedText(before.get(), "TWCoinNum"));
  }
  before.reset();
  expectCleanEnd(d);
}

TEST_F(DriverKeys, HudKeysDoWhatTheirButtonsDo) {
  const struct {
    const char* key;
    const char* tap;
  } cases[] = {
      {"key B", "tapnode 102"},
      {"key r", "tapnode 103"},
      {"key M", "tapnode 100"},
      {"key P", "tapnode 101"},
  };
  int run = 0;
  for (const auto& c : cases) {
    std::string dumps[2];
    // Run 0 presses the key and run 1 taps the button, each in a new game with the same seed and
    // stored counts. The counter gives the eight games directories 0 to 7.
    for (int i = 0; i < 2; ++i) {
      DriverProcess d(dir_ + "/" + std::to_string(run++), 7);
      ASSERT_TRUE(d.started());
      DriverBot bot(d);
      ASSERT_NO_FATAL_FAILURE(
          bot.startAt(5, 1, {"set TWProp1Num 3", "set TWProp2Num 7", "set TWProp3Num 2"}, true));
      if (i == 0) {
        bot.send(c.key);
        // Nearly the whole dump is compared, including its clock, so the key has to be given the
        // two frames that a tap takes.
        bot.send("wait 0.0333333");
      } else {
        bot.send(c.tap);
      }
      bot.send("wait 1");
      Dump s = bot.dump();
      ASSERT_NE(s, nullptr);
      cJSON_DeleteItemFromObject(s.get(), "cursor");
      // cJSON allocates this text and the caller owns it, so it is copied into the string and then
      // released with cJSON_free.
      char* text = cJSON_PrintUnformatted(s.get());
      dumps[i] = text;
      cJSON_free(text);
      s.reset();
      expectCleanEnd(d);
    }
    EXPECT_EQ(dumps[0], dumps[1]) << c.key;
  }
}

TEST_F(DriverKeys, PPausesAndContinues) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, {}, true));
  // The presses follow one another in one game, so the same key has to open the pause menu and
  // close it, twice over.
  const char* screens[] = {"pause", "game", "pause", "game"};
  for (const char* screen : screens) {
    bot.send("key p");
    bot.send("wait 1");
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(stringAt(s.get(), {"screen"}), screen);
  }
  expectCleanEnd(d);
}

TEST_F(DriverKeys, MuteSwitchesBothAndTheStoreKeepsIt) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  ASSERT_NO_FATAL_FAILURE(bot.startAt(1));
  // The stored values are inverted: "1" means off and "0" means on. The third step turns off the
  // sound alone, leaving 1 and 0. F9 must then give 1 and 1, where flipping each value by itself
  // would give 0 and 1.
  const struct {
    const char* line;
    const char* sound;
    const char* music;
    bool musicPlays;
  } steps[] = {
      {"key F9", "1", "1", false},
      {"key Ctrl+M", "0", "0", true},
      {"set TWPlaySound 1", "1", "0", true},  // one off: the switch turns both off
      {"key F9", "1", "1", false},
  };
  for (const auto& step : steps) {
    bot.send(step.line);
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(storedText(s.get(), "TWPlaySound", "0"), step.sound) << step.line;
    EXPECT_EQ(storedText(s.get(), "TWPlayMusic", "0"), step.music) << step.line;
    EXPECT_EQ(!nullAt(s.get(), {"music"}), step.musicPlays) << step.line;
  }
  expectCleanEnd(d);
}

TEST_F(DriverKeys, OnTheMainMenuTabAndReturnPressTheButtonsInReadingOrder) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  // A player with a name who took today's series reward: the menu is on top.
  bot.send("set tarselname Warden");
  // Without this the series reward would come up about a second after the menu and take its place
  // on top.
  bot.send("set TWGetReward 1");
  bot.send("launch");
  Dump s = bot.waitFor([](const cJSON* j) { return stringAt(j, {"screen"}) == "main"; }, 0.5, 40,
                       "the main menu");
  ASSERT_NE(s, nullptr);
  // Long enough for the buttons to have popped in before Tab looks for the first of them.
  bot.send("wait 3");
  EXPECT_EQ(cursorOf(s.get()), "null") << "no board, no cursor";
  // The first button in reading order is the start button, top of the menu.
  bot.send("key Tab");
  bot.send("key Return");
  bot.send("wait 3");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "props") << "start was pressed: the prop shop";
  s.reset();
  expectCleanEnd(d);
}

TEST_F(DriverKeys, AnUnknownKeyNameStopsTheScriptNamingTheLine) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  d.send("key Right");
  d.send("key Hyper");
  EXPECT_EQ(d.finish(), 2);
  EXPECT_NE(d.errors().find("script line 2: unknown key 'Hyper'"), std::string::npos) << d.errors();
}

// In the first case, Tab and Return open the dialog, the next pair answers "no", and two Tabs then
// reach continue, because the pause menu has started again without a focus. In the last case
// Shift+Tab, with nothing focused, goes straight to continue.
TEST_F(DriverKeys, ThePauseMenuAndItsDialogArePlayedWithTabAndReturn) {
  // Each dialog or screen starts without a focus; Tab lands on its first
  // button in reading order (the dialog's "no" is on the left, "yes" right).
  const struct {
    const char* name;
    std::vector<std::string> keys;
    int scene;
    const char* screen;
  } cases[] = {
      {"leave, then no, then continue",
       {"key Tab", "key Return", "key Tab", "key Return", "key Tab", "key Tab", "key Return"},
       2,
       "game"},
      {"leave, then yes", {"key Tab", "key Return", "key Tab", "key Tab", "key Return"}, 1, ""},
      {"continue, going back from the first", {"key Shift+Tab", "key Return"}, 2, "game"},
  };
  int run = 0;
  for (const auto& c : cases) {
    DriverProcess d(dir_ + "/" + std::to_string(run++), 7);
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, {}, true));
    bot.send("key Escape");
    bot.send("wait 1");
    for (const std::string& k : c.keys) {
      bot.send(k);
      // The next key may be meant for a dialog that this one opens or closes, so the change gets
      // time to finish.
      bot.send("wait 0.5");
    }
    bot.send("wait 3");
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(intAt(s.get(), {"scene"}), c.scene) << c.name;
    // An empty name means that only the scene is checked, as in the case that leaves the game for
    // scene 1.
    if (*c.screen) {
      EXPECT_EQ(stringAt(s.get(), {"screen"}), c.screen) << c.name;
    }
    s.reset();
    expectCleanEnd(d);
  }
}
