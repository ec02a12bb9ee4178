// The daily missions and the login series through the headless driver, each
// start of the game answered by a configuration service on 127.0.0.1 with the
// server's clock: the series paid once a day across a first start, the same
// day, the next day and a gap; and a day's play (a finished game, a used bomb,
// a bought box, a share) shown on the missions screen, whose activity rewards
// pay in order, each once.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackServiceEnv.h"

namespace {

using namespace e2e;

// Server clocks (UTC): 2026-12-01 09:30 and 21:00, 2026-12-02 08:15, 2026-12-04 20:00.
constexpr long long kDay1Morning = 1796117400;
constexpr long long kDay1Evening = 1796158800;
constexpr long long kDay2 = 1796199300;
constexpr long long kDay4 = 1796414400;

std::vector<int> missionValues(const cJSON* s) {
  std::vector<int> values;
  const cJSON* v = at(s, {"missions", "values"});
  const cJSON* item = nullptr;
  cJSON_ArrayForEach(item, v) values.push_back(item->valueint);
  return values;
}

class DriverMissions : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    writeServiceSettings(
        dir_ + "/service.json",
        std::string(R"({"serviceAddress":"http://unused.invalid/Brume/index.php",)") +
            R"("appId":"00112233445566778899aabb","secretKey":"e2e-signing-key!"})");
  }

  // One start of the game on the server's day `now`: the presets stored, the
  // logo, the configuration answer (the day rollover), the main scene and,
  // a second later, the series screen while today's reward is due.
  struct Start {
    std::unique_ptr<loopback::LoopbackHttpServer> server;
    std::unique_ptr<DriverProcess> process;
    std::unique_ptr<DriverBot> bot;
    Dump shown;  // the dump once the main scene has stood a second
  };
  Start startOn(long long now, const std::vector<std::string>& presets = {}) {
    Start st;
    st.server = std::make_unique<loopback::LoopbackHttpServer>(loopback::Reply{
        200, R"({"ret":1000,"data":[{"name":"tileWarden_adwall","status":"On"}],"timestamp":)" +
                 std::to_string(now) + "}"});
    EXPECT_TRUE(st.server->started());
    st.process = std::make_unique<DriverProcess>(
        dir_, 7, std::vector<std::string>{"--service", st.server->base()});
    EXPECT_TRUE(st.process->started());
    st.bot = std::make_unique<DriverBot>(*st.process);
    for (const std::string& line : presets) st.bot->send(line);
    st.bot->send("launch");
    st.bot->send("waitservice");
    st.bot->send("wait 6.8");  // the logo's five seconds, then a second of the main scene
    st.shown = st.bot->dump();
    EXPECT_NE(st.shown, nullptr) << st.process->errors();
    return st;
  }

  LoopbackServiceEnv env_;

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
  // First start: today's colour is drawn and day 1 is offered with 188 coins.
  {
    Start st = startOn(kDay1Morning, {"set TWCoinNum 0"});
    ASSERT_NE(st.shown, nullptr);
    const cJSON* s = st.shown.get();
    EXPECT_EQ(stringAt(s, {"serverDate"}), "20261201093000");
    EXPECT_GE(storedInt(s, "TWMission_StarID"), 1);
    EXPECT_LE(storedInt(s, "TWMission_StarID"), 5);
    EXPECT_EQ(stringAt(s, {"screen"}), "series");
    EXPECT_EQ(intAt(s, {"series", "day"}), 0);
    EXPECT_EQ(intAt(s, {"series", "coins"}), 188);
    EXPECT_FALSE(boolAt(s, {"series", "taken"}));
    Dump after = takeSeries(*st.bot);
    ASSERT_NE(after, nullptr) << st.process->errors();
    EXPECT_TRUE(nullAt(after.get(), {"series"})) << "the screen closed";
    EXPECT_EQ(storedInt(after.get(), "TWCoinNum"), 188);
    EXPECT_EQ(intAt(after.get(), {"coins"}), 188) << "the coin label, once the coin has landed";
    EXPECT_EQ(storedInt(after.get(), "TWDay"), 1);
    EXPECT_EQ(storedInt(after.get(), "TWGetReward"), 1);
    // A return from a game the same day offers nothing.
    after = enterMainScene(*st.bot);
    ASSERT_NE(after, nullptr) << st.process->errors();
    EXPECT_TRUE(nullAt(after.get(), {"series"}));
    after.reset();
    expectCleanEnd(*st.process);
  }
  // The same day again: nothing is offered.
  {
    Start st = startOn(kDay1Evening, {"set TWMissionAch_2 4"});
    ASSERT_NE(st.shown, nullptr);
    EXPECT_EQ(stringAt(st.shown.get(), {"screen"}), "main");
    EXPECT_TRUE(nullAt(st.shown.get(), {"series"}));
    EXPECT_EQ(storedInt(st.shown.get(), "TWCoinNum"), 188);
    EXPECT_EQ(storedInt(st.shown.get(), "TWMissionAch_2"), 4) << "the day's missions stay";
    st.shown.reset();
    expectCleanEnd(*st.process);
  }
  // The next day: day 2 with 288 coins, and the missions start again.
  {
    Start st = startOn(kDay2);
    ASSERT_NE(st.shown, nullptr);
    EXPECT_EQ(intAt(st.shown.get(), {"series", "day"}), 1);
    EXPECT_EQ(intAt(st.shown.get(), {"series", "coins"}), 288);
    Dump s = takeSeries(*st.bot);
    ASSERT_NE(s, nullptr) << st.process->errors();
    EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 188 + 288);
    EXPECT_EQ(storedInt(s.get(), "TWDay"), 2);
    EXPECT_FALSE(boolAt(s.get(), {"main", "badge"}));
    s = openMissions(*st.bot);
    ASSERT_NE(s, nullptr) << st.process->errors();
    EXPECT_EQ(stringAt(s.get(), {"screen"}), "missions");
    EXPECT_EQ(missionValues(s.get()), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(intAt(s.get(), {"missions", "activity"}), 0);
    EXPECT_FALSE(boolAt(s.get(), {"missions", "takeEnabled"}));
    s.reset();
    expectCleanEnd(*st.process);
  }
  // Two days without a start: the series starts again at day 1.
  {
    Start st = startOn(kDay4);
    ASSERT_NE(st.shown, nullptr);
    EXPECT_EQ(intAt(st.shown.get(), {"series", "day"}), 0);
    EXPECT_EQ(intAt(st.shown.get(), {"series", "coins"}), 188);
    Dump s = takeSeries(*st.bot);
    ASSERT_NE(s, nullptr) << st.process->errors();
    EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 188 + 288 + 188);
    EXPECT_EQ(storedInt(s.get(), "TWDay"), 1);
    s.reset();
    expectCleanEnd(*st.process);
  }
}

TEST_F(DriverMissions, ADaysPlayShowsOnTheMissionsScreenAndTheRewardsPayInOrder) {
  // A first start; today's series reward taken; then a game at level 50
  // (whose goal one board never reaches), five stars of today's colour short
  // of the colour mission's first mark.
  Start st = startOn(kDay1Morning, {"set TWCoinNum 1000", "set TWProp2Num 3", "set TWProp5Num 0",
                                    "set TWProp1Num 0", "set TWSelRole 1", "set TWRole1_LV 1",
                                    "set TWNewTeach 1", "set TWMissionLv 50", "set TWScore 0"});
  ASSERT_NE(st.shown, nullptr);
  DriverProcess& d = *st.process;
  DriverBot& bot = *st.bot;
  ASSERT_NE(takeSeries(bot), nullptr);
  bot.send("set TWMission_StarNum 95");
  bot.send("mode new");
  bot.send("scene 2");
  bot.send("wait 8");
  ASSERT_NE(bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 30, "the go"),
            nullptr);
  bot.send("wait 1.2");  // the HUD takes touches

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
