// The player's name and the best-score board through the headless driver:
// the first Start asks for a name, typed as the keyboard would type it; three
// lost games with three heroes show on the board best first with that name,
// hero and level; a better game afterwards takes the top.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

const std::string kName = u8"\u00dcn\u00efc\u00f8d\u00e9 \u540d\u524d";  // Ünïcødé 名前

// Level 50's goal is far beyond one board: a game started there is lost.
constexpr int kFailingLevel = 50;
// From the main scene's start (or the game's restart) until every button has popped in.
constexpr const char* kUntilMenu = "wait 4";

struct Game {
  int score;
  int hero;
  int level;
};

struct Row {
  int place;
  std::string name;
  int score;
  int hero;
  int level;
};

std::vector<Row> rowsOf(const cJSON* dump) {
  std::vector<Row> rows;
  const cJSON* row = nullptr;
  cJSON_ArrayForEach(row, at(dump, {"rank", "rows"})) {
    rows.push_back(Row{intAt(row, {"place"}), stringAt(row, {"name"}), intAt(row, {"score"}),
                       intAt(row, {"hero"}), intAt(row, {"level"})});
  }
  return rows;
}

class DriverRank : public DriverTest {
 protected:
  // From the main menu: Start with the hero at the level and play until a
  // level is lost (at once at level 50, or from level 1 on with
  // `fromLevelOne`), let the game-over screen count, and restart back to the
  // main menu. The run as the game scored it (score -1 when it failed).
  Game playLostGame(DriverBot& bot, int hero, int heroLevel, bool fromLevelOne) {
    const std::string n = std::to_string(hero);
    bot.send("set TWSelRole " + n);
    bot.send("set TWRole" + n + "Buy 1");
    bot.send("set TWRole" + n + "_LV " + std::to_string(heroLevel));
    bot.send("tapframe ui_main_start.png");
    // On through the prop shop, as it slides in.
    bot.send("wait 1.6");
    bot.send("tapnode 1120 11");
    // Start has reset the level to 1; the game scene reads it when it comes.
    if (!fromLevelOne) bot.send("set TWMissionLv " + std::to_string(kFailingLevel));
    const Game failed{-1, hero, heroLevel};
    auto boardOrGameOver = [](const cJSON* j) {
      size_t size = 0;
      return !nullAt(j, {"gameOver"}) ||
             (boolAt(j, {"touch"}) && largestGroup(boardOf(j), &size).column >= 0);
    };
    for (int board = 0;; ++board) {
      if (board == 40) {
        ADD_FAILURE() << "no level lost in 40 boards";
        return failed;
      }
      Dump s = bot.waitFor(boardOrGameOver, 0.5, 60, "a board in play or the game-over screen");
      if (!s) return failed;
      if (!nullAt(s.get(), {"gameOver"})) break;
      if (!bot.playBoardOut()) return failed;
    }
    Dump s = bot.waitFor(
        [](const cJSON* j) {
          return stringAt(j, {"gameOver", "phase"}) == "done";
        },
        0.5, 40, "the end of the game-over count");
    if (!s) return failed;
    const int score = intAt(s.get(), {"game", "score"});
    bot.send("wait 1.6");  // the restart button slides in
    bot.send("tapnode 1016 1010");
    bot.send(kUntilMenu);
    return Game{score, hero, heroLevel};
  }

  // Opens the board from the main menu's ranking button once it has come up.
  Dump openRank(DriverBot& bot) {
    bot.send("tapframe ui_main_button_rank1.png");
    bot.send("wait 1.6");
    return bot.dump();
  }

  static void expectRows(const cJSON* dump, std::vector<Game> runs) {
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Game& a, const Game& b) { return a.score > b.score; });
    const std::vector<Row> rows = rowsOf(dump);
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      EXPECT_EQ(rows[i].place, static_cast<int>(i + 1));
      if (i >= runs.size()) {
        // A slot no run has filled shows its place alone.
        EXPECT_EQ(rows[i].name, "");
        EXPECT_EQ(rows[i].score, -1);
        EXPECT_EQ(rows[i].hero, 0);
        EXPECT_EQ(rows[i].level, -1);
        continue;
      }
      const Game expected = runs[i];
      EXPECT_EQ(rows[i].name, kName);
      EXPECT_EQ(rows[i].score, expected.score);
      EXPECT_EQ(rows[i].hero, expected.hero);
      EXPECT_EQ(rows[i].level, expected.level);
    }
  }
};

}  // namespace

TEST_F(DriverRank, TheFirstStartAsksForANameAndTheBoardListsTheLostGamesBestFirstWithIt) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  // Past the tutorial, which has a test of its own; no name yet.
  bot.send("set TWNewTeach 1");
  bot.send("launch");
  bot.send("wait 5");
  bot.send(kUntilMenu);
  // The first day's series reward comes up over the menu; take it.
  bot.send("tapnode 1501");
  bot.send("wait 2");

  // No name yet: Start opens the name entry, with the field taking the keyboard.
  bot.send("tapframe ui_main_start.png");
  bot.send("wait 1");
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "login");
  EXPECT_EQ(intAt(s.get(), {"scene"}), 1) << "no game without a name";
  EXPECT_TRUE(boolAt(s.get(), {"login", "editing"}));
  EXPECT_EQ(storedText(s.get(), "tarselname", "none"), "none");

  // Typed with a slip mended by Backspace; Enter only closes the keyboard.
  bot.send("type " + kName + "x");
  bot.send("key Backspace");
  bot.send("key Enter");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"login", "text"}), kName);
  EXPECT_FALSE(boolAt(s.get(), {"login", "editing"}));
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "login") << "Enter does not confirm";
  bot.send("tapframe ui_main_button_enter.png");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "main");
  EXPECT_EQ(storedText(s.get(), "tarselname"), kName);
  EXPECT_EQ(storedInt(s.get(), "logintarsel"), 1);

  // Three lost games with three heroes at three levels.
  std::vector<Game> runs;
  for (const Game& hero : {Game{0, 2, 4}, Game{0, 3, 7}, Game{0, 1, 1}}) {
    runs.push_back(playLostGame(bot, hero.hero, hero.level, false));
    ASSERT_GT(runs.back().score, 0) << "hero " << hero.hero << ": " << d.errors();
  }
  ASSERT_NE(runs[0].score, runs[1].score) << "this seed's games score apart";
  ASSERT_NE(runs[1].score, runs[2].score);
  ASSERT_NE(runs[0].score, runs[2].score);

  s = openRank(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "rank");
  expectRows(s.get(), runs);

  // Back: the board goes and the main menu comes back.
  bot.send("tapframe ui_main_button_back.png");
  bot.send("wait 2.5");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "main");
  EXPECT_TRUE(nullAt(s.get(), {"rank"}));
  // The menu takes the Back key again: the host is asked whether to quit.
  bot.send("key Escape");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(jsonOf(s.get(), "externalCalls"), "[\"10\"]");
  EXPECT_EQ(stringAt(s.get(), {"dialog", "text"}), "Quit the game?");
  // Back again answers no.
  bot.send("key Escape");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_TRUE(nullAt(s.get(), {"dialog"}));

  // A game from level 1, lost only after some levels were passed, scores
  // above the three and takes the top.
  runs.push_back(playLostGame(bot, 4, 2, true));
  const int best = std::max({runs[0].score, runs[1].score, runs[2].score});
  ASSERT_GT(runs.back().score, best) << "passed levels add up";
  s = openRank(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  expectRows(s.get(), runs);
  s.reset();
  expectCleanEnd(d);
}
