// The layout tour: every screen in its states, at the design frame 640 × 960
// and at a tall phone's 1080 × 2400, each looked at once it has settled, with
// nothing drawn over anything (`overlaps` empty: no two labels, buttons,
// badges, figures or heads over each other, no text past its box or the
// screen, nothing in a scroll view that no scrolling shows whole, no scroll
// view reaching over the frame of the panel it lies on). A visit is a driver
// script; its "check [SCREEN [DIALOG]]" lines are where the screen (with the
// dialog kind, when given, that must be up) is looked at.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

// Drives the game through scripted visits and reads the layout report in the dumps the driver
// sends back. Each visit is one script for a driver process of its own: its lines go out in order,
// its "check" lines stay in the test, and its name only labels a failure. The tour runs at two
// frames, a second test looks at two crowded moments of a game, and the last one shows that the
// report does name overlaps when there are some.
struct Visit {
  const char* name;
  std::vector<std::string> lines;
};

// Today's series reward already taken, so that nothing opens over the menu.
const char* const kRewardTaken = "set TWGetReward 1";
// A stored player name. With it the ranking button leads to the ranking; without it the same
// button leads to the name entry, which is why the visits to the login screen leave this line out.
const char* const kNamed = "set tarselname Ann logintarsel 1";
// Past the tutorial, hero 1 at level 1, the first level next.
const char* const kPlayer =
    "set TWGetReward 1 TWSelRole 1 TWRole1_LV 1 TWNewTeach 1 TWMissionLv 1 TWScore 0";

// The order inside a script matters: settings come before the launch or the tap that reads them,
// and a wait before a check lets the screen settle. The continued game's counts, for example, are
// set after leaving has saved the game and before the continue button is tapped. In the hero visit
// seven taps on the next button show heroes 2 to 8, the eighth goes round to hero 1 and the ninth
// stops at hero 2, which is then bought and upgraded.
std::vector<Visit> visits() {
  return {
      {"a new player's first launch: the series reward", {"launch", "wait 9", "check series"}},
      {"a new player's main menu, settings open",
       {kRewardTaken, "launch", "wait 9", "check main", "tapframe ui_main_button_exchange.png",
        "wait 1", "check main"}},
      {"a player with a saved game and a mission reward due: continue, missions and its badge",
       {kRewardTaken, "set TWIsSave 1 TWMissionAch_1 2", "launch", "wait 9", "check main",
        "wait 0.37", "check main", "wait 0.37", "check main"}},
      {"the new-game question over a saved game",
       {kRewardTaken, kNamed, "set TWIsSave 1", "launch", "wait 9", "tapframe ui_main_start.png",
        "wait 0.5", "check main newGame"}},
      {"missions in progress (activity 10)",
       {kRewardTaken, "set TWMissionAch_3 1 TWMissionAch_1 1", "launch", "wait 9",
        "tapframe ui_main_button_mission1.png", "wait 3", "check missions"}},
      {"missions all done, a reward due",
       {kRewardTaken,
        "set TWMissionAch_1 3 TWMissionAch_2 5 TWMissionAch_3 1 TWMissionAch_4 1 "
        "TWMissionAch_5 1 TWMissionAch_6 3",
        "launch", "wait 9", "tapframe ui_main_button_mission1.png", "wait 3", "check missions"}},
      {"missions with every reward taken",
       {kRewardTaken,
        "set TWMissionAch_1 3 TWMissionAch_2 5 TWMissionAch_3 1 TWMissionAch_4 1 "
        "TWMissionAch_5 1 TWMissionAch_6 3 TWMissionStep 5",
        "launch", "wait 9", "tapframe ui_main_button_mission1.png", "wait 3", "check missions"}},
      {"the HUD of a new game, as it comes and at the go",
       {kPlayer, "set TWProp1Num 3 TWProp2Num 5 TWProp3Num 5", "launch", "scene 2", "wait 3",
        "check game", "wait 6", "check game"}},
      {"a continued game's HUD with counts above five",
       {kPlayer, "set TWProp1Num 12 TWProp2Num 15 TWProp3Num 11", "launch", "scene 2", "wait 9",
        "tapnode 101", "wait 0.5", "check pause", "tapnode 1000 1", "wait 0.3",
        "check pause leaveGame", "tapnode 1015 1", "wait 3",
        "set TWProp1Num_Save 12 TWProp2Num_Save 15 TWProp3Num_Save 11",
        "tapframe ui_main_continue.png", "wait 3", "check game", "wait 6", "check game"}},
      {"the pause menu's help at its top, scrolled into its middle and to its end",
       {kPlayer, "launch", "scene 2", "wait 9", "tapnode 101", "wait 0.5", "check pause",
        "wheel 320 600 -4", "check pause", "wheel 320 600 -100", "check pause"}},
      {"the help page at its top and scrolled to its end by the wheel",
       {kRewardTaken, "launch", "wait 9", "tapframe ui_main_button_exchange.png", "wait 1",
        "tapframe ui_main_button_help.png", "wait 3", "check help", "wheel 320 500 -100",
        "check help"}},
      {"every hero card",
       {kRewardTaken, "set TWCoinNum 100000", "launch", "wait 9",
        "tapframe ui_main_button_change.png", "wait 3", "check roleSelect", "tapnode 1110 2",
        "wait 1", "check roleSelect", "tapnode 1110 2", "wait 1", "check roleSelect",
        "tapnode 1110 2", "wait 1", "check roleSelect", "tapnode 1110 2", "wait 1",
        "check roleSelect", "tapnode 1110 2", "wait 1", "check roleSelect", "tapnode 1110 2",
        "wait 1", "check roleSelect", "tapnode 1110 2", "wait 1", "check roleSelect",
        // Hero 2 bought and upgraded: its card's button and marks change.
        "tapnode 1110 2", "wait 1", "tapnode 1110 2", "wait 1", "tapnode 1004 117 2", "wait 1",
        "check roleSelect", "tapnode 1004 117 2", "wait 1", "check roleSelect"}},
      {"the quit question over the main menu",
       {kRewardTaken, kNamed, "launch", "wait 9", "back", "wait 0.5", "check main message"}},
      {"the empty-name message over the name entry",
       {kRewardTaken, "launch", "wait 9", "tapframe ui_main_button_rank1.png", "wait 1",
        "tapframe ui_main_button_enter.png", "wait 0.5", "check login message"}},
      {"the hero shop's new-game question and its shortage alert",
       {kRewardTaken, kNamed, "set TWIsSave 1 TWCoinNum 0", "launch", "wait 9",
        "tapframe ui_main_button_change.png", "wait 3", "tapnode 1110 11", "wait 0.5",
        "check roleSelect newGame", "tapnode 1015 2", "wait 0.5", "tapnode 1110 2", "wait 1",
        "tapnode 1004 117 2", "wait 0.3", "check roleSelect alert"}},
      {"the lottery before and with its prize",
       {kRewardTaken, kNamed, "set TWProp1Num 0 TWCoinNum 5000", "launch", "wait 9",
        "tapframe ui_main_start.png", "wait 3", "buyprop 6", "wait 0.5", "check lottery",
        "wait 2.5", "check lottery"}},
      {"the magic star's colour chooser",
       {kPlayer, "set TWProp1Num 2", "launch", "scene 2", "wait 10", "tapnode 100", "wait 0.5",
        "tapcell 0 0", "wait 1", "check game colourChooser"}},
      {"the tutorial's first steps",
       {"set TWGetReward 1 TWSelRole 1 TWRole1_LV 1", "launch", "mode teach", "scene 2", "wait 10",
        "check teach", "tapcell 3 9", "tapcell 3 9", "wait 2.5", "check teach"}},
      {"the prop shop", {kRewardTaken, "shop props", "wait 3", "check props"}},
      {"the ranking, empty",
       {kRewardTaken, kNamed, "launch", "wait 9", "tapframe ui_main_button_rank1.png", "wait 2",
        "check rank"}},
      {"the ranking, full and scrolled to its end",
       {kRewardTaken, kNamed,
        "set score1 999999 roleId1 8 roleLv1 60 score2 48210 roleId2 5 roleLv2 12 "
        "score3 23555 roleId3 3 roleLv3 7 score4 9870 roleId4 2 roleLv4 4 "
        "score5 4142 roleId5 1 roleLv5 1 score6 4100 roleId6 6 roleLv6 9 "
        "score7 3000 roleId7 7 roleLv7 3 score8 2000 roleId8 4 roleLv8 2 "
        "score9 1000 roleId9 1 roleLv9 1 score10 10 roleId10 1 roleLv10 1",
        "launch", "wait 9", "tapframe ui_main_button_rank1.png", "wait 2", "check rank",
        "swipe 320 300 320 900", "wait 2", "check rank"}},
      {"the name entry",
       {kRewardTaken, "launch", "wait 9", "tapframe ui_main_button_rank1.png", "wait 1", "type Ann",
        "check login"}},
  };
}

// The report as text for failure messages. cJSON_Print allocates the string, so it is copied
// before it is freed; a dump without the item prints as null and gives "(none)", while an empty
// report gives "[]".
std::string overlapsOf(const cJSON* dump) {
  char* text = cJSON_Print(cJSON_GetObjectItemCaseSensitive(dump, "overlaps"));
  std::string out = text ? text : "(none)";
  cJSON_free(text);
  return out;
}

// The parameter is the frame as "WIDTHxHEIGHT", handed to the driver's --frame option. GetParam()
// works only in the TEST_P tests; the TEST_F below shares the fixture but must not call it.
class DriverLayoutTour : public DriverTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DriverLayoutTour, EveryScreenSettlesWithNothingDrawnOverAnything) {
  for (const Visit& visit : visits()) {
    SCOPED_TRACE(visit.name);
    // Empties the data folder, so that coins, saved games and rewards of one visit don't reach the
    // next. The previous driver has gone by now, as it lives inside the loop's body.
    std::system(("rm -rf '" + dir_ + "' && mkdir -p '" + dir_ + "'").c_str());
    // The fixed seed makes each run deal the same boards, so a failure can be repeated.
    DriverProcess d(dir_, {"--seed", "7", "--frame", GetParam()});
    ASSERT_TRUE(d.started());
    int checks = 0;
    for (const std::string& line : visit.lines) {
      // Only the first five characters are compared, so a line starting with "check" never reaches
      // the driver.
      if (line.compare(0, 5, "check") != 0) {
        d.send(line);
        continue;
      }
      Dump s(d.dump());
      ASSERT_NE(s, nullptr) << d.errors();
      ++checks;
      // "check SCREEN [DIALOG]": what must be up.
      std::istringstream words(line.substr(5));
      // Both words are optional and stay empty when absent: "check main newGame" gives the screen
      // "main" and the dialog "newGame", and "check main" says nothing about a dialog.
      std::string screen, dialog;
      words >> screen >> dialog;
      if (!screen.empty()) {
        // A wrong screen doesn't stop the visit, so its later checks still report; the running
        // number tells which of several like-named checks failed.
        EXPECT_EQ(stringAt(s.get(), {"screen"}), screen) << "check " << checks;
      }
      if (!dialog.empty()) {
        EXPECT_EQ(stringAt(s.get(), {"dialog", "kind"}), dialog) << "check " << checks;
      }
      const cJSON* overlaps = cJSON_GetObjectItemCaseSensitive(s.get(), "overlaps");
      // Without this a dump that has no report would pass, since cJSON counts a missing or null
      // array as size 0.
      ASSERT_TRUE(cJSON_IsArray(overlaps)) << "check " << checks << ": no screen on top";
      EXPECT_EQ(cJSON_GetArraySize(overlaps), 0)
          << "check " << checks << " on screen \"" << stringAt(s.get(), {"screen"})
          << "\": " << overlapsOf(s.get());
    }
    // A script line the driver can't carry out, such as a tap on a tag that isn't there, gives a
    // nonzero exit code, so a script that has lost its way fails here even if its checks passed.
    EXPECT_EQ(d.finish(), 0) << d.errors();
  }
}

// The overlaps of a dump, with a failure naming them when there are any.
void expectNothingOver(const cJSON* dump, const char* what) {
  const cJSON* overlaps = cJSON_GetObjectItemCaseSensitive(dump, "overlaps");
  // A fatal failure here returns from this helper only; the calling test goes on to its next line.
  ASSERT_TRUE(cJSON_IsArray(overlaps)) << what << ": no screen on top";
  EXPECT_EQ(cJSON_GetArraySize(overlaps), 0) << what << ": " << overlapsOf(dump);
}

// Looks at the two moments of play that put the most on the screen at once. Each part has its own
// driver process in its own block, so the first has ended before the folder is emptied for the
// second.
TEST_P(DriverLayoutTour, ABigRemovalsScoresAndTheReviveOfferStandApart) {
  {
    SCOPED_TRACE("a removal of the whole board");
    DriverProcess d(dir_, {"--seed", "7", "--frame", GetParam()});
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    // A saved board of one colour: one group of a hundred.
    {
      // The file has to be complete before the game is continued, so the stream lives in a block
      // of its own, whose end writes it out and closes it.
      std::ofstream board(dir_ + "/saveData.dat");
      // One line for each star, column by column, with a line break before each but the first: "1
      // 0 0 0 0 0 0 0", then "1 0 1 0 0 0 0 0", up to "1 9 9 0 0 0 0 0".
      for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r)
          board << (c || r ? "\n" : "") << "1 " << c << " " << r << " 0 0 0 0 0";
    }
    // The saved-game flag and "mode continue" make the game take the board from the file instead
    // of dealing one; the enemy's and hero's values complete the saved game.
    bot.startAt(1, 1,
                {"set TWIsSave 1 TWContinueSelRole 1 TWIsSave_selectEnemyId 2 "
                 "TWIsSave_enemylife 1000 TWIsSave_enemyLv 1 TWIsSave_Rolelife 100",
                 "mode continue"},
                true);
    // The first tap lights the group up, the second on the same cell removes it.
    bot.send("tapcell 0 0");
    bot.send("tapcell 0 0");
    // Short enough that the scores have not yet flown off to the total.
    bot.send("wait 0.3");
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr) << d.errors();
    const BoardGrid left = boardOf(s.get());
    // Kind 0 is an empty cell. Counting a hundred of them proves that the whole group burst,
    // without which the check below would look at fewer scores than it claims.
    int gone = 0;
    for (int c = 0; c < 10; ++c)
      for (int r = 0; r < 10; ++r) gone += left.kind[c][r] == 0;
    ASSERT_EQ(gone, 100) << "the whole board went in one removal";
    expectNothingOver(s.get(), "the hundred scores resting on their stars");
    EXPECT_EQ(d.finish(), 0) << d.errors();
  }
  // The first part's saved game and board file must not be found by the second.
  std::system(("rm -rf '" + dir_ + "' && mkdir -p '" + dir_ + "'").c_str());
  {
    SCOPED_TRACE("the revive offer");
    DriverProcess d(dir_, {"--seed", "7", "--frame", GetParam()});
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    // Level 50's goal is beyond one board: the level fails.
    bot.startAt(50, 2, {"set TWCoinNum 1500"});
    // Null means the board could not be played to its end, so no game-over screen would come.
    ASSERT_NE(bot.playBoardOut(), nullptr);
    Dump s = bot.waitFor([](const cJSON* j) { return !nullAt(j, {"gameOver"}); }, 0.25, 60,
                         "the game-over screen");
    ASSERT_NE(s, nullptr);
    bot.send("wait 2.6");  // the bombs are in
    s = bot.dump();
    ASSERT_NE(s, nullptr);
    // Makes sure the countdown hasn't run out during the wait, or the check below would look at
    // another phase.
    EXPECT_EQ(stringAt(s.get(), {"gameOver", "phase"}), "revive");
    expectNothingOver(s.get(), "the bombs, their digits, the hero, the price and the balance");
    // Nobody takes the offer, so it runs out by itself and the count follows.
    bot.send("wait 7");  // the statistics
    s = bot.dump();
    ASSERT_NE(s, nullptr);
    expectNothingOver(s.get(), "the statistics");
    EXPECT_EQ(d.finish(), 0) << d.errors();
  }
}

// The last argument names the two runs, which end in "/Design" and "/TallPhone".
INSTANTIATE_TEST_SUITE_P(Frames, DriverLayoutTour, ::testing::Values("640x960", "1080x2400"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // The std::string makes this compare the characters, not the pointers.
                           // Any other frame is called TallPhone, so a third one needs a name of
                           // its own: GoogleTest refuses duplicates.
                           return std::string(info.param == std::string("640x960") ? "Design"
                                                                                   : "TallPhone");
                         });

// The check itself: buttons caught mid-way as the settings group unfolds
// from under the settings button, and a screen's labels while it slides in
// from the right edge, are named with their boxes.
TEST_F(DriverLayoutTour, OverlapsNamesButtonsOverEachOtherAndTextOffTheScreen) {
  // No frame is given here, so the driver's default one applies.
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  for (const char* line :
       {kRewardTaken, "launch", "wait 9", "tapframe ui_main_button_exchange.png", "wait 0.05"})
    d.send(line);
  // Only 0.05 s after the tap the buttons are still on their way, so here the report must not be
  // empty.
  Dump unfolding(d.dump());
  ASSERT_NE(unfolding, nullptr);
  const std::string folded = overlapsOf(unfolding.get());
  EXPECT_NE(folded.find("\"ui_main_button_help.png\""), std::string::npos) << folded;
  EXPECT_NE(folded.find("\"ui_main_button_sound.png\""), std::string::npos) << folded;
  EXPECT_NE(folded.find("\"box\""), std::string::npos) << folded;

  // The missions screen's labels cross the right edge one after another.
  for (const char* line : {"wait 1", "tapframe ui_main_button_mission1.png", "wait 0.85"})
    d.send(line);
  std::string offscreen;
  // Steps on by a sixtieth of a second, at most 20 times or about 0.33 s, and stops at the first
  // dump that reports a label off the screen, so the test doesn't hang on one exact frame of the
  // slide.
  for (int frame = 0; frame < 20 && offscreen.find("offscreen") == std::string::npos; ++frame) {
    d.send("wait 0.0166667");
    Dump sliding(d.dump());
    ASSERT_NE(sliding, nullptr);
    offscreen = overlapsOf(sliding.get());
  }
  // The tab after the colon is how cJSON_Print sets out an object's members; the unformatted print
  // would not match.
  EXPECT_NE(offscreen.find("\"misfit\":\t\"offscreen\""), std::string::npos) << offscreen;
  EXPECT_NE(offscreen.find("\"text\""), std::string::npos) << offscreen;
  EXPECT_EQ(d.finish(), 0) << d.errors();
}

}  // namespace
