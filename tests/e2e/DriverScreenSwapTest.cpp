// A screen that closes while the next one is already coming in, through the
// headless driver: the screen sliding out must not take a sprite sheet the
// other one still draws from, and the driver's members and commands must reach
// the screen on top, not the one leaving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverScreenSwap : public DriverTest {};

struct SwapCase {
  const char* what;
  std::vector<std::string> lines;
  const char* screen;  // on top at the end
};

}  // namespace

// The missions screen reopened while the old one slides out (the mission
// sheet), and the series screen opening as the prop shop leaves (the corner
// glints' sheet, which both draw from): every picture is still found.
TEST_F(DriverScreenSwap, AScreenThatGoesLeavesTheSheetsOfTheNextOne) {
  const SwapCase cases[] = {
      {"missions reopened while the old one slides out",
       {"set TWGetReward 1 TWMissionAch_3 1 TWMissionAch_4 1 TWMissionAch_5 1", "launch",
        "wait 6", "tapframe ui_main_button_mission1.png", "tapnode 1402",
        "tapframe ui_main_button_mission1.png", "wait 7", "tapnode 1401", "wait 3"},
       "missions"},
      {"the series screen under the prop shop leaving",
       {"set tarselname Bob logintarsel 1", "launch", "wait 5.02", "tapframe ui_main_start.png",
        "tapnode 1120 10", "wait 2", "tapnode 1501", "wait 0.1"},
       "series"},
  };
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = makeTempDir("swap");
    DriverProcess d(dir, 5);
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    for (const std::string& line : c.lines) bot.send(line);
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr) << d.errors();
    EXPECT_EQ(stringAt(s.get(), {"screen"}), c.screen);
    expectCleanEnd(d);
    std::system(("rm -rf '" + dir + "'").c_str());
  }
}

// The prop shop left for the main menu and opened again at once: while the
// old one still slides out, the dump's "props" and `buyprop` are the new
// shop's, the one `screen` names.
TEST_F(DriverScreenSwap, TheDriverReachesTheShopOnTopWhileTheOldOneLeaves) {
  DriverProcess d(dir_, 5);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  for (const char* line :
       {"set tarselname Bob logintarsel 1 TWGetReward 1 TWCoinNum 5000 TWProp1Num 2", "launch",
        "wait 6", "tapframe ui_main_start.png", "wait 2", "tapnode 1120 10", "wait 0.3",
        "tapframe ui_main_start.png"})
    bot.send(line);
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  ASSERT_EQ(stringAt(s.get(), {"screen"}), "props");
  ASSERT_FALSE(nullAt(s.get(), {"props"})) << "the shop on top is up";
  EXPECT_EQ(cJSON_GetArrayItem(at(s.get(), {"props", "stocks"}), 0)->valueint, 2);
  bot.send("buyprop 1");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(cJSON_GetArrayItem(at(s.get(), {"props", "stocks"}), 0)->valueint, 3);
  EXPECT_EQ(storedInt(s.get(), "TWProp1Num"), 3);
  expectCleanEnd(d);
}
