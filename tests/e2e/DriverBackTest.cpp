// Back on every screen and under every dialog, by the headless driver: Back
// does what the screen's own back or close button does, answers a dialog's
// "no" (or closes it), and does nothing where a screen has no way back. The
// dialog on top is seen in `dump.dialog`, the platform message boxes included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

// A player past the first day's series reward, with a name and coins.
const char* const kMenuPlayer =
    "set TWGetReward 1 TWNewTeach 1 tarselname Ann logintarsel 1 TWCoinNum 5000";

struct Seen {
  std::string screen;
  std::string dialog;  // the dialog's kind, "" for none
};

struct BackCase {
  const char* name;
  std::vector<std::string> setup;  // up to the screen or dialog Back is tried on
  Seen before;
  double settle;  // seconds after Back before looking again
  Seen after;
  // More to check in the dump after Back (may be empty).
  std::function<void(const cJSON*)> check;
};

std::vector<std::string> fromMenu(std::vector<std::string> lines,
                                  const char* player = kMenuPlayer) {
  std::vector<std::string> all = {player, "launch", "wait 7"};
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

std::vector<std::string> inGame(std::vector<std::string> lines) {
  std::vector<std::string> all = {
      "set TWSelRole 1 TWRole1_LV 1 TWNewTeach 1 TWMissionLv 1 TWScore 0 TWProp1Num 2", "launch",
      "scene 2", "wait 10"};
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

std::string dialogKind(const cJSON* s) {
  return nullAt(s, {"dialog"}) ? "" : stringAt(s, {"dialog", "kind"});
}

void expectSeen(const cJSON* s, const Seen& seen, const char* when) {
  EXPECT_EQ(stringAt(s, {"screen"}), seen.screen) << when;
  EXPECT_EQ(dialogKind(s), seen.dialog) << when;
}

class DriverBack : public DriverTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(DriverBack, DoesWhatTheScreensWayBackDoes) {
  const BackCase& c = GetParam();
  DriverProcess d(dir_, 5);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  for (const std::string& line : c.setup) bot.send(line);
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  expectSeen(s.get(), c.before, "before Back");
  bot.send("back");
  bot.send("wait " + std::to_string(c.settle));
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  expectSeen(s.get(), c.after, "after Back");
  if (c.check) c.check(s.get());
  expectCleanEnd(d);
}

const BackCase kCases[] = {
    {"HelpPage",
     fromMenu({"tapframe ui_main_button_exchange.png", "wait 1", "tapframe ui_main_button_help.png",
               "wait 2"}),
     {"help", ""},
     2.5,
     {"main", ""},
     nullptr},
    {"Ranking",
     fromMenu({"tapframe ui_main_button_rank1.png", "wait 2"}),
     {"rank", ""},
     2.5,
     {"main", ""},
     nullptr},
    {"Missions",
     fromMenu({"tapframe ui_main_button_mission1.png", "wait 2"}),
     {"missions", ""},
     2,
     {"main", ""},
     nullptr},
    {"HeroShop",
     fromMenu({"tapframe ui_main_button_change.png", "wait 2"}),
     {"roleSelect", ""},
     2,
     {"main", ""},
     nullptr},
    {"PropShopFromTheMenu",
     fromMenu({"tapframe ui_main_start.png", "wait 2"}),
     {"props", ""},
     2,
     {"main", ""},
     nullptr},
    {"PropShopFromTheHeroShop",
     fromMenu({"tapframe ui_main_button_change.png", "wait 2", "tapnode 1110 11", "wait 2"}),
     {"props", ""},
     2,
     {"roleSelect", ""},
     nullptr},
    {"NameEntry",
     fromMenu({"tapframe ui_main_button_rank1.png", "wait 1", "type Ann"},
              "set TWGetReward 1 TWNewTeach 1"),
     {"login", ""},
     1,
     {"main", ""},
     [](const cJSON* s) {
       EXPECT_EQ(storedText(s, "tarselname", "unset"), "unset") << "closing stores nothing";
     }},
    {"NewGameQuestionOnTheMenu",
     fromMenu({"set TWIsSave 1", "tapframe ui_main_start.png", "wait 0.5"}),
     {"main", "newGame"},
     0.5,
     {"main", ""},
     [](const cJSON* s) { EXPECT_EQ(storedInt(s, "TWIsSave"), 1) << "the saved game stays"; }},
    {"NewGameQuestionInTheHeroShop",
     fromMenu({"set TWIsSave 1", "tapframe ui_main_button_change.png", "wait 2", "tapnode 1110 11",
               "wait 0.5"}),
     {"roleSelect", "newGame"},
     0.5,
     {"roleSelect", ""},
     [](const cJSON* s) { EXPECT_EQ(storedInt(s, "TWIsSave"), 1); }},
    {"ShortageAlertInTheHeroShop",
     fromMenu({"set TWCoinNum 0", "tapframe ui_main_button_change.png", "wait 2", "tapnode 1110 2",
               "wait 0.5", "tapnode 1004 117 2", "wait 0.3"}),
     {"roleSelect", "alert"},
     0.1,
     {"roleSelect", ""},
     nullptr},
    {"EmptyNameMessage",
     fromMenu({"tapframe ui_main_button_rank1.png", "wait 1", "tapframe ui_main_button_enter.png",
               "wait 0.5"},
              "set TWGetReward 1 TWNewTeach 1"),
     {"login", "message"},
     0.5,
     {"login", ""},
     [](const cJSON* s) {
       EXPECT_TRUE(boolAt(s, {"login", "editing"})) << "the field has the keyboard again";
     }},
    {"QuitQuestion",
     fromMenu({"back"}),
     {"main", "message"},
     0.5,
     {"main", ""},
     [](const cJSON* s) {
       // Answered no: the menu takes Back again later, nothing was quit.
       EXPECT_EQ(intAt(s, {"scene"}), 1);
     }},
    {"SeriesScreenBeforeItsRewardIsTaken",
     fromMenu({}, "set TWNewTeach 1"),
     {"series", ""},
     1,
     {"series", ""},
     nullptr},
    {"SeriesScreenOnceItsRewardIsTaken",
     fromMenu({"tapnode 1501", "wait 0.05"}, "set TWNewTeach 1"),
     {"series", ""},
     0.3,
     {"main", ""},
     [](const cJSON* s) { EXPECT_EQ(storedInt(s, "TWGetReward"), 1); }},
    {"LotteryBeforeItsPrize",
     fromMenu(
         {"set TWProp1Num 0", "tapframe ui_main_start.png", "wait 2", "buyprop 6", "wait 0.5"}),
     {"lottery", ""},
     0.5,
     {"lottery", ""},
     nullptr},
    {"LotteryOnceItsPrizeIsShown",
     fromMenu({"set TWProp1Num 2 TWProp2Num 2 TWProp3Num 0 TWProp4Num 0 TWProp5Num 0",
               "tapframe ui_main_start.png", "wait 2", "buyprop 6", "wait 2.5"}),
     {"lottery", ""},
     0.1,
     {"props", ""},
     [](const cJSON* s) {
       // The prize was given as at the end of the show: one more of some prop
       // (2 + 2 + 0 + 0 + 0 stocked before), or a hero for the next game.
       int sum = 0;
       const cJSON* stocks = at(s, {"props", "stocks"});
       const cJSON* n = nullptr;
       cJSON_ArrayForEach(n, stocks) sum += n->valueint;
       EXPECT_TRUE(sum == 5 || sum == 4) << jsonOf(s, "props");
     }},
    {"Game", inGame({}), {"game", ""}, 0.5, {"pause", ""}, nullptr},
    {"PauseMenu",
     inGame({"back", "wait 0.5"}),
     {"pause", ""},
     0.5,
     {"game", ""},
     [](const cJSON* s) {
       EXPECT_TRUE(boolAt(s, {"game", "isRunning"}));
     }},
    {"LeaveGameConfirmation",
     inGame({"back", "wait 0.5", "tapnode 1000 1", "wait 0.5"}),
     {"pause", "leaveGame"},
     0.5,
     {"pause", ""},
     nullptr},
    {"MagicStarChooser",
     inGame({"tapnode 100", "wait 0.5", "tapcell 0 0", "wait 1"}),
     {"game", "colourChooser"},
     0.5,
     {"game", ""},
     [](const cJSON* s) {
       EXPECT_EQ(intAt(s, {"hud", "magicStar"}), 2) << "closed unused";
       EXPECT_TRUE(nullAt(s, {"hud", "armed"}));
     }},
    {"MagicStarChooserInTheTutorial",
     {"set TWSelRole 1 TWRole1_LV 1", "launch", "mode teach", "scene 2", "wait 10", "tapcell 3 9",
      "tapcell 3 9", "wait 2.5", "tapnode 100", "wait 2.5", "tapcell 0 6", "wait 2.5"},
     {"teach", "colourChooser"},
     0.5,
     {"teach", "colourChooser"},
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Screens, DriverBack, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BackCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(DriverTest, TheDialogOnTopIsInTheDumpWithItsButtons) {
  DriverProcess d(dir_, 5);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  for (const std::string& line : fromMenu({"set TWIsSave 1"})) bot.send(line);
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_TRUE(nullAt(s.get(), {"dialog"}));
  bot.send("tapframe ui_main_start.png");
  bot.send("wait 0.5");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "main") << "the screen under the dialog";
  EXPECT_EQ(stringAt(s.get(), {"dialog", "kind"}), "newGame");
  EXPECT_FALSE(stringAt(s.get(), {"dialog", "text"}).empty());
  EXPECT_EQ(jsonOf(at(s.get(), {"dialog"}), "buttons"),
            "[{\"tag\":1,\"name\":\"yes\"},{\"tag\":2,\"name\":\"no\"}]");

  // The quit question, asked inside the game: the loop runs on under it (the
  // clock moves, the menu's animations go on) and its buttons are tapped by tag.
  bot.send("tapnode 1015 2");
  bot.send("back");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"dialog", "kind"}), "message");
  EXPECT_EQ(stringAt(s.get(), {"dialog", "title"}), "Tile Warden");
  EXPECT_EQ(stringAt(s.get(), {"dialog", "text"}), "Quit the game?");
  EXPECT_EQ(jsonOf(at(s.get(), {"dialog"}), "buttons"),
            "[{\"tag\":1,\"name\":\"No\"},{\"tag\":2,\"name\":\"Yes\"}]");
  const double t = at(s.get(), {"t"})->valuedouble;
  bot.send("wait 1");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_NEAR(at(s.get(), {"t"})->valuedouble, t + 1, 1e-6);
  EXPECT_EQ(stringAt(s.get(), {"dialog", "kind"}), "message") << "up until answered";
  // A tap beside it reaches nothing below: the main menu's start stays
  // unpressed, so once the question is answered no dialog is left.
  bot.send("tapframe ui_main_start.png");
  bot.send("wait 0.5");
  bot.send("tapnode 1015 1");
  bot.send("wait 0.5");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "main");
  EXPECT_TRUE(nullAt(s.get(), {"dialog"})) << jsonOf(s.get(), "dialog");
  bot.send("back");

  // Yes quits: the driver ends its run there, as closing the window does,
  // and the lines after it are not run.
  bot.send("tapnode 1015 2");
  bot.send("tapframe no_such_frame.png");
  EXPECT_EQ(d.finish(), 0) << d.errors();
  EXPECT_EQ(d.errors().find("script line"), std::string::npos) << d.errors();
}

}  // namespace

namespace {

TEST_F(DriverTest, OnTheGameOverScreenBackWaitsForTheRestartButtonAndThenPressesIt) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  // Level 50's goal is far beyond one board: the level fails.
  bot.startAt(50, 1);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_NE(bot.playBoardOut(), nullptr);
  Dump s = bot.waitFor(
      [](const cJSON* j) {
        return stringAt(j, {"gameOver", "phase"}) == "revive";
      },
      0.25, 60, "the revive offer");
  ASSERT_NE(s, nullptr) << d.errors();
  bot.send("back");
  bot.send("wait 0.5");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "gameOver") << "the offer has no way back";
  EXPECT_EQ(intAt(s.get(), {"scene"}), 2);
  s = bot.waitFor(
      [](const cJSON* j) {
        return stringAt(j, {"gameOver", "phase"}) == "done";
      },
      0.5, 80, "the end of the count");
  ASSERT_NE(s, nullptr) << d.errors();
  bot.send("wait 3");  // the restart button slides in
  bot.send("back");
  s = bot.waitFor([](const cJSON* j) { return intAt(j, {"scene"}) == 1; }, 0.5, 10,
                  "the main scene");
  ASSERT_NE(s, nullptr) << d.errors();
  expectCleanEnd(d);
}

}  // namespace

namespace {

// P is the pause key only: it pauses and continues, and leaves the magic
// star's chooser (which Back closes) alone.
TEST_F(DriverTest, ThePauseKeyPausesAndContinuesButClosesNoChooser) {
  DriverProcess d(dir_, 5);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  for (const std::string& line : inGame({"tapnode 100", "wait 0.5", "tapcell 0 0", "wait 1"}))
    bot.send(line);
  bot.send("key P");
  bot.send("wait 0.5");
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(dialogKind(s.get()), "colourChooser");
  bot.send("back");
  bot.send("wait 0.5");
  bot.send("key P");
  bot.send("wait 0.5");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "pause");
  bot.send("key P");
  bot.send("wait 0.5");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "game");
  expectCleanEnd(d);
}

}  // namespace

namespace {

// While a message box is up the keyboard is not the field's beneath it.
TEST_F(DriverTest, AMessageBoxTakesTheKeyboardFromTheNameFieldUntilItGoes) {
  DriverProcess d(dir_, 5);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  for (const std::string& line : fromMenu({"tapframe ui_main_button_rank1.png", "wait 1",
                                           "tapframe ui_main_button_enter.png", "wait 0.5"},
                                          "set TWGetReward 1 TWNewTeach 1"))
    bot.send(line);
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"dialog", "text"}), "The name not null\xef\xbc\x81~");
  EXPECT_FALSE(boolAt(s.get(), {"login", "editing"}));
  bot.send("tapnode 1015 1");  // OK
  bot.send("type Ann");
  bot.send("tapframe ui_main_button_enter.png");
  bot.send("wait 2");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedText(s.get(), "tarselname"), "Ann");
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "rank");
  expectCleanEnd(d);
}

}  // namespace
