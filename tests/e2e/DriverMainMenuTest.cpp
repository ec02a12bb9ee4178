// A new player's whole way through the screens, by the headless driver: the
// logo, the main menu with its settings group, help pages and two switches, a
// game started, left through the pause menu and continued, a failed level and
// the restart back to the main menu. Every screen has a way on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverMainMenu : public DriverTest {
 protected:
  // Removes the smallest group until none is left: a careless player, who
  // falls short of the first goal. The last dump, or null.
  static Dump playCarelessly(DriverBot& bot) {
    for (int move = 0; move < 150; ++move) {
      Dump s = bot.dump();
      if (!s) return s;
      const BoardGrid g = boardOf(s.get());
      BoardCell pick{-1, -1};
      size_t fewest = 101;
      for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r) {
          if (!g.kind[c][r]) continue;
          const size_t n = BoardRules::floodGroup(g, BoardCell{c, r}).size();
          if (n >= 2 && n < fewest) {
            fewest = n;
            pick = BoardCell{c, r};
          }
        }
      if (pick.column < 0) return s;
      if (!boolAt(s.get(), {"touch"})) {
        bot.send("wait 0.5");
        continue;
      }
      bot.removeGroupAt(pick.column, pick.row);
    }
    ADD_FAILURE() << "the board did not end within 150 moves";
    return nullptr;
  }

  static bool onScreen(const cJSON* s, const char* screen) {
    return stringAt(s, {"screen"}) == screen;
  }
};

}  // namespace

TEST_F(DriverMainMenu, FromTheLogoThroughTheMenuAGameLeftContinuedFailedAndRestarted) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);

  // A player past the tutorial (its own test plays a new player's first game).
  bot.send("set TWNewTeach 1");
  // ... who has told the game a name (the name entry has tests of its own).
  bot.send("set tarselname Warden");
  bot.send("set logintarsel 1");
  // The logo, about five seconds, then the main menu.
  bot.send("launch");
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "logo");
  s = bot.waitFor([](const cJSON* j) { return onScreen(j, "main"); }, 0.25, 30, "the main menu");
  ASSERT_NE(s, nullptr);
  EXPECT_GE(intAt(s.get(), {"t"}), 4);
  EXPECT_LE(intAt(s.get(), {"t"}), 6);
  EXPECT_EQ(bot.timesHeard("game_sound_logo.mp3"), 1);
  EXPECT_EQ(bot.timesHeard("menu_sound_3.mp3"), 1);
  EXPECT_EQ(storedInt(s.get(), "TWFirstGame"), 1);
  EXPECT_EQ(intAt(s.get(), {"scene"}), 1);
  EXPECT_EQ(intAt(s.get(), {"coins"}), 0);
  EXPECT_FALSE(boolAt(s.get(), {"main", "continue"})) << "nothing saved yet";
  bot.send("wait 3");  // every button has popped in
  // The first day's series reward came up a second after the menu; taking
  // day 1 pays 188 coins and closes it.
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "series");
  bot.send("tapnode 1501");
  bot.send("wait 2");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "main");
  EXPECT_EQ(intAt(s.get(), {"coins"}), 188);

  // The settings group opens; the help pages come and go.
  bot.send("tapframe ui_main_button_exchange.png");
  bot.send("wait 0.6");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(boolAt(s.get(), {"main", "settingsOpen"}));
  bot.send("tapframe ui_main_button_help.png");
  bot.send("wait 1.6");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "help");
  bot.send("tapframe ui_main_button_back.png");
  bot.send("wait 2.1");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "main");

  // Sound and music off and on again: the store, the pictures and the music agree.
  struct Switch {
    const char* picture;
    const char* key;
    const char* member;
  };
  const Switch switches[] = {{"ui_main_button_sound", "TWPlaySound", "sound"},
                             {"ui_main_button_music", "TWPlayMusic", "music"}};
  for (const Switch& sw : switches) {
    SCOPED_TRACE(sw.key);
    bot.send(std::string("tapframe ") + sw.picture + ".png");
    s = bot.dump();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(storedInt(s.get(), sw.key), 1);
    EXPECT_EQ(stringAt(s.get(), {"main", sw.member}), "off");
    bot.send(std::string("tapframe ") + sw.picture + "_off.png");
    s = bot.dump();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(storedInt(s.get(), sw.key), 0);
    EXPECT_EQ(stringAt(s.get(), {"main", sw.member}), "on");
  }
  bot.send("tapframe ui_main_button_music.png");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(nullAt(s.get(), {"music"})) << "music off is silence";
  bot.send("tapframe ui_main_button_music_off.png");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(nullAt(s.get(), {"music"}));
  bot.send("tapframe ui_main_button_exchange.png");
  bot.send("wait 0.6");

  // Back on the main menu asks the host (which would ask the player).
  s = bot.dump();
  bot.send("back");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(jsonOf(s.get(), "externalCalls"), "[\"10\"]");
  EXPECT_FALSE(boolAt(s.get(), {"main", "settingsOpen"}));
  // It asks inside the game; Back again answers no.
  EXPECT_EQ(stringAt(s.get(), {"dialog", "text"}), "Quit the game?");
  bot.send("back");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(nullAt(s.get(), {"dialog"}));

  // Start: a new game at level 1, through the prop shop.
  bot.send("tapframe ui_main_start.png");
  s = bot.waitFor([](const cJSON* j) { return onScreen(j, "props"); }, 0.5, 10, "the prop shop");
  ASSERT_NE(s, nullptr);
  bot.send("wait 1.6");  // the menu slides out, the shop in
  bot.send("tapframe ui_main_start.png");
  s = bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 40, "the first board");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(intAt(s.get(), {"game", "level"}), 1);
  EXPECT_EQ(intAt(s.get(), {"game", "score"}), 0);
  size_t size = 0;
  const BoardCell group = largestGroup(boardOf(s.get()), &size);
  ASSERT_GE(group.column, 0);
  bot.removeGroupAt(group.column, group.row);
  bot.send("wait 1.5");

  // Escape pauses and, in the pause menu, continues.
  bot.send("back");
  bot.send("wait 0.5");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "pause");
  bot.send("back");
  bot.send("wait 0.5");
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "game");
  EXPECT_TRUE(boolAt(s.get(), {"game", "isRunning"}));

  // Leave through the pause menu (Escape, then the main-menu button and yes).
  bot.send("back");
  bot.send("wait 0.5");
  const Dump left = bot.dump();
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(stringAt(left.get(), {"screen"}), "pause");
  bot.send("tapnode 1000 1");
  bot.send("wait 0.5");
  bot.send("tapnode 1015 1");
  s = bot.waitFor([](const cJSON* j) { return onScreen(j, "main"); }, 0.5, 10, "the main menu");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(boolAt(s.get(), {"main", "continue"}));
  EXPECT_EQ(storedInt(s.get(), "TWIsSave"), 1);

  // Continue: the same board, the same score.
  bot.send("wait 2");
  bot.send("tapframe ui_main_continue.png");
  s = bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 40, "the board again");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(boardOf(s.get()), boardOf(left.get())) << "kinds, cell by cell";
  EXPECT_EQ(intAt(s.get(), {"game", "score"}), intAt(left.get(), {"game", "score"}));
  EXPECT_EQ(intAt(s.get(), {"game", "level"}), 1);

  // Careless boards fall short of a goal before long (each goal is a running
  // total): the game-over screen, then restart.
  s.reset();
  for (int board = 0; board < 6 && !s; ++board) {
    ASSERT_NE(playCarelessly(bot), nullptr);
    Dump next = bot.waitFor(
        [](const cJSON* j) {
          size_t n = 0;
          return !nullAt(j, {"gameOver"}) ||
                 (boolAt(j, {"touch"}) && largestGroup(boardOf(j), &n).column >= 0);
        },
        0.5, 60, "the next board or the game-over screen");
    ASSERT_NE(next, nullptr);
    if (!nullAt(next.get(), {"gameOver"})) s = std::move(next);
  }
  ASSERT_NE(s, nullptr) << "six careless boards all passed";
  s = bot.waitFor(
      [](const cJSON* j) {
        return stringAt(j, {"gameOver", "phase"}) == "done";
      },
      0.5, 80, "the game-over screen's end");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(boolAt(s.get(), {"game", "isPass"}));
  bot.send("wait 1.6");  // the restart button slides in
  bot.send("tapnode 1016 1010");
  s = bot.waitFor([](const cJSON* j) { return onScreen(j, "main"); }, 0.5, 10, "the main menu");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(intAt(s.get(), {"scene"}), 1);
  EXPECT_FALSE(boolAt(s.get(), {"main", "continue"})) << "the run is over";
  EXPECT_EQ(storedInt(s.get(), "TWIsSave"), 0);
  EXPECT_EQ(intAt(s.get(), {"coins"}), storedInt(s.get(), "TWCoinNum"));
  s.reset();
  expectCleanEnd(d);
}

TEST_F(DriverMainMenu, TapframeCountsTheVisiblePicturesInReadingOrder) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, {}, true));
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr);
  const BoardGrid g = boardOf(s.get());
  ASSERT_EQ(jsonOf(s.get(), "attach"), "[]") << "every star shows its colour's own picture";
  // The stars of colour 1 as a reader meets them: the top row first, then
  // left to right (board rows grow upwards). The last of them in a group is
  // the one tapped.
  std::vector<BoardCell> order;
  for (int r = 9; r >= 0; --r)
    for (int c = 0; c < 10; ++c)
      if (g.kind[c][r] == 1) order.push_back(BoardCell{c, r});
  int n = 0;
  for (size_t i = 0; i < order.size(); ++i)
    if (BoardRules::floodGroup(g, order[i]).size() >= 2) n = static_cast<int>(i) + 1;
  ASSERT_GT(n, 3) << "the seed's board should hold a colour-1 group low down";

  bot.send("tapframe game_star_1_1.png " + std::to_string(n));
  s = bot.dump();
  ASSERT_NE(s, nullptr);
  const cJSON* first =
      cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(s.get(), "selection"), 0);
  ASSERT_NE(first, nullptr) << "the tap lit up a group";
  const BoardCell expected = order[static_cast<size_t>(n - 1)];
  EXPECT_EQ(cJSON_GetArrayItem(first, 0)->valueint, expected.column);
  EXPECT_EQ(cJSON_GetArrayItem(first, 1)->valueint, expected.row);
  s.reset();
  expectCleanEnd(d);
}

TEST_F(DriverMainMenu, TapframeOfAnUnknownPictureOrBeyondTheLastIsABadLine) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"tapframe no_such_frame.png", "no frame or picture named no_such_frame.png"},
      {"tapframe ui_main_start.png 2", "1 visible node(s) drawn with ui_main_start.png"},
      {"tapframe ui_main_start.png 0", "tapframe takes N from 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    DriverProcess d(dir_, 7);
    ASSERT_TRUE(d.started());
    d.send("launch");
    d.send("wait 9");
    d.send(c.line);
    EXPECT_EQ(d.finish(), 2);
    EXPECT_NE(d.errors().find(c.message), std::string::npos) << d.errors();
  }
}

// A first start that gets no configuration answer (no network) still has a
// colour for the daily colour mission, drawn when the main scene comes, kept
// at the next start, and counted by the game.
TEST_F(DriverMainMenu, AFirstStartWithoutAnAnswerHasTodaysColour) {
  int colour = 0;
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    DriverProcess d(dir_, 7);
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    bot.send("set TWGetReward 1 tarselname Bob logintarsel 1");
    bot.send("launch");
    bot.send("wait 6");
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr) << d.errors();
    ASSERT_EQ(stringAt(s.get(), {"screen"}), "main");
    EXPECT_TRUE(storedText(s.get(), "ServerDate").empty()) << "no answer came";
    const int stored = storedInt(s.get(), "TWMission_StarID");
    EXPECT_GE(stored, 1);
    EXPECT_LE(stored, 5);
    if (start == 1) colour = stored;
    EXPECT_EQ(stored, colour) << "drawn once, not at every start";
    bot.send("scene 2");
    bot.send("wait 8");
    s = bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 30, "the go signal");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(intAt(s.get(), {"game", "missionStar", "kind"}), colour);
    expectCleanEnd(d);
  }
}
