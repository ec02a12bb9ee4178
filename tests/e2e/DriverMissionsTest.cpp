// The daily missions and the login series through the headless driver: the
// series paid once a day across a first start, the same day, the next day and
// a gap; and a day's play (a finished game, a used bomb, a bought box) shown
// on the missions screen, whose activity rewards pay in order, each once.
//
// The day itself changes where the day rollover changes it, in the store:
// rollover() below writes what the rollover writes for a first start, a next
// day and a gap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

enum class Day { First, Next, Gap };

// What the day rollover stores when the server's date arrives.
void rollover(DriverBot& bot, Day day, const std::string& stamp, int colour) {
  bot.send("set ServerDate " + stamp);
  bot.send("set TWGetReward 0");
  bot.send("set TWMission_StarID " + std::to_string(colour));
  if (day == Day::First) return;
  for (int k = 1; k <= 6; ++k) bot.send("set TWMissionAch_" + std::to_string(k) + " 0");
  bot.send("set TWDayScore 0");
  bot.send("set TWMission_StarNum 0");
  bot.send("set TWMissionStep 0");
  if (day == Day::Gap) bot.send("set TWDay 0");
}

std::vector<int> missionValues(const cJSON* s) {
  std::vector<int> values;
  const cJSON* v = at(s, {"missions", "values"});
  const cJSON* item = nullptr;
  cJSON_ArrayForEach(item, v) values.push_back(item->valueint);
  return values;
}

class DriverMissions : public DriverTest {
 protected:
  // The main scene as a start or a return from a game builds it (through the
  // half-second loading scene), and a second later: the series screen while
  // today's reward is due.
  static Dump enterMainScene(DriverBot& bot) {
    bot.send("scene 1");
    bot.send("wait 1.7");
    return bot.dump();
  }

  // The main menu's missions button once it has popped in, then the slide.
  static Dump openMissions(DriverBot& bot) {
    bot.send("wait 2.6");
    bot.send("tapframe ui_main_button_mission1.png");
    bot.send("wait 1.6");
    return bot.dump();
  }

  // The missions screen's back button, and the main menu sliding in again.
  static void leaveMissions(DriverBot& bot) {
    bot.send("tapnode 1402");
    bot.send("wait 1.6");
  }

  // The series screen's take, then the coin's flight and the screen closing.
  static Dump takeSeries(DriverBot& bot) {
    bot.send("tapnode 1501");
    Dump taken = bot.dump();
    EXPECT_TRUE(boolAt(taken.get(), {"series", "taken"}));
    bot.send("wait 2");
    return bot.dump();
  }
};

}  // namespace

TEST_F(DriverMissions, TheSeriesPaysOnceADayAndAGapStartsItAgain) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  bot.send("set TWCoinNum 0");

  // First start: day 1 is offered with 188 coins.
  rollover(bot, Day::First, "20261201093000", 2);
  Dump s = enterMainScene(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "series");
  EXPECT_EQ(intAt(s.get(), {"series", "day"}), 0);
  EXPECT_EQ(intAt(s.get(), {"series", "coins"}), 188);
  EXPECT_FALSE(boolAt(s.get(), {"series", "taken"}));
  s = takeSeries(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_TRUE(nullAt(s.get(), {"series"})) << "the screen closed";
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 188);
  EXPECT_EQ(intAt(s.get(), {"coins"}), 188) << "the coin label, once the coin has landed";
  EXPECT_EQ(storedInt(s.get(), "TWDay"), 1);
  EXPECT_EQ(storedInt(s.get(), "TWGetReward"), 1);

  // The same day (a return from a game): nothing is offered.
  s = enterMainScene(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_TRUE(nullAt(s.get(), {"series"}));
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 188);

  // The next day: day 2 with 288 coins, and the missions start again.
  bot.send("set TWMissionAch_2 4");
  rollover(bot, Day::Next, "20261202081500", 5);
  s = enterMainScene(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(intAt(s.get(), {"series", "day"}), 1);
  EXPECT_EQ(intAt(s.get(), {"series", "coins"}), 288);
  s = takeSeries(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 188 + 288);
  EXPECT_EQ(storedInt(s.get(), "TWDay"), 2);
  EXPECT_FALSE(boolAt(s.get(), {"main", "badge"}));
  s = openMissions(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "missions");
  EXPECT_EQ(missionValues(s.get()), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(intAt(s.get(), {"missions", "activity"}), 0);
  EXPECT_FALSE(boolAt(s.get(), {"missions", "takeEnabled"}));
  leaveMissions(bot);

  // Two days without a start: the series starts again at day 1.
  rollover(bot, Day::Gap, "20261204200000", 1);
  s = enterMainScene(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(intAt(s.get(), {"series", "day"}), 0);
  EXPECT_EQ(intAt(s.get(), {"series", "coins"}), 188);
  s = takeSeries(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 188 + 288 + 188);
  EXPECT_EQ(storedInt(s.get(), "TWDay"), 1);
  s.reset();
  expectCleanEnd(d);
}

TEST_F(DriverMissions, ADaysPlayShowsOnTheMissionsScreenAndTheRewardsPayInOrder) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  rollover(bot, Day::First, "20261201093000", 3);
  bot.send("set TWGetReward 1");  // today's series reward is taken already
  // Five stars of today's colour short of the first mark.
  bot.startAt(50, 1,
              {"set TWCoinNum 1000", "set TWProp2Num 3", "set TWProp5Num 0", "set TWProp1Num 0",
               "set TWMission_StarNum 95"},
              true);
  ASSERT_FALSE(HasFatalFailure());

  // A bomb, then the board played out: the level fails.
  bot.send("tapnode 102");
  bot.send("tapcell 4 4");
  bot.send("wait 1.5");
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWMissionAch_4"), 1);
  ASSERT_NE(bot.playBoardOut(), nullptr);
  s = bot.waitFor(
      [](const cJSON* j) {
        return stringAt(j, {"gameOver", "phase"}) == "done";
      },
      0.5, 120, "the end of the statistics");
  ASSERT_NE(s, nullptr);
  const int stars = intAt(s.get(), {"game", "missionStar", "num"});
  const int dayScore = intAt(s.get(), {"game", "score"});
  EXPECT_GE(stars, 100) << "the board holds more than five stars of each colour";
  EXPECT_EQ(storedInt(s.get(), "TWMission_StarNum"), stars);
  const int coinsAfterGame = storedInt(s.get(), "TWCoinNum");
  const int scoreLevel = dayScore >= 15000 ? 3 : dayScore >= 12000 ? 2 : dayScore >= 8000 ? 1 : 0;

  // Back to the main menu; a box bought in the prop shop marks its mission.
  bot.send("wait 1.6");
  bot.send("tapnode 1016 1010");
  bot.send("wait 0.6");
  bot.send("set TWMissionAch_3 1");
  s = openMissions(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "missions");
  const int starLevel = stars >= 400 ? 3 : stars >= 200 ? 2 : 1;
  EXPECT_EQ(missionValues(s.get()), (std::vector<int>{scoreLevel, 1, 1, 1, 0, starLevel}));
  const int activity = 10 * scoreLevel + 5 + 10 + 10 + 5 * starLevel;
  EXPECT_EQ(intAt(s.get(), {"missions", "activity"}), activity);
  EXPECT_EQ(intAt(s.get(), {"missions", "marks"}), activity / 20);
  EXPECT_EQ(intAt(s.get(), {"missions", "step"}), 0);
  ASSERT_TRUE(boolAt(s.get(), {"missions", "takeEnabled"}));

  // 300 coins at 20.
  bot.send("tapnode 1401");
  bot.send("wait 2.5");  // the coin flies, the reward's text goes
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), coinsAfterGame + 300);
  EXPECT_EQ(storedInt(s.get(), "TWMissionStep"), 1);
  EXPECT_EQ(intAt(s.get(), {"missions", "step"}), 1);
  EXPECT_EQ(bot.timesHeard("menu_sound_7.mp3"), 1);

  // A share from the main menu; the rest of the day's missions done: every
  // reward in order, each once.
  leaveMissions(bot);
  bot.send("wait 2.6");
  bot.send("tapframe ui_main_button_social.png");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWMissionAch_5"), 1);
  bot.send("set TWMissionAch_1 3");
  bot.send("set TWMissionAch_2 5");
  bot.send("set TWMissionAch_6 3");
  bot.send("scene 1");  // the menu built again shows the badge
  bot.send("wait 0.6");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_TRUE(boolAt(s.get(), {"main", "badge"}));
  s = openMissions(bot);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(intAt(s.get(), {"missions", "activity"}), 100);
  EXPECT_EQ(intAt(s.get(), {"missions", "marks"}), 5);

  struct Paid {
    int coins;
    int lifeBonus;
    int magicStar;
  };
  const int c0 = coinsAfterGame + 300;
  const std::vector<Paid> after = {
      {c0, 1, 0}, {c0 + 500, 1, 0}, {c0 + 500, 1, 1}, {c0 + 1300, 1, 1}};
  for (size_t i = 0; i < after.size(); ++i) {
    bot.send("tapnode 1401");
    bot.send("wait 2.5");
    s = bot.dump();
    ASSERT_NE(s, nullptr) << d.errors();
    EXPECT_EQ(storedInt(s.get(), "TWMissionStep"), static_cast<int>(i) + 2);
    EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), after[i].coins) << i;
    EXPECT_EQ(storedInt(s.get(), "TWProp5Num"), after[i].lifeBonus) << i;
    EXPECT_EQ(storedInt(s.get(), "TWProp1Num"), after[i].magicStar) << i;
  }
  EXPECT_FALSE(boolAt(s.get(), {"missions", "takeEnabled"})) << "all five taken";
  bot.send("tapnode 1401");
  bot.send("wait 2.5");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWMissionStep"), 5);
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), c0 + 1300);
  s.reset();
  expectCleanEnd(d);
}
