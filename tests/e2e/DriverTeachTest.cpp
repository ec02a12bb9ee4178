// The tutorial game played through the headless driver as a new player
// would, from the first launch through the main menu's Start and the prop shop's: every step's
// allowed touch on what the step lights (the group, the prop button, the colour, the star for the
// bomb), a touch outside the lit rectangle and one on its border ignored at every step, and
// afterwards the stored flag set, the stocks untouched and the next game a random one.
#include <gtest/gtest.h>

#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

struct Area {
  double x = 0, y = 0, w = 0, h = 0;
};

// The dump's `teach` step, 0 when no step is shown.
int teachStep(const cJSON* dump) {
  const cJSON* step = at(dump, {"teach", "step"});
  return cJSON_IsNumber(step) ? step->valueint : 0;
}

Area teachRect(const cJSON* dump) {
  const cJSON* r = at(dump, {"teach", "rect"});
  Area a;
  if (cJSON_GetArraySize(r) != 4) return a;
  a.x = cJSON_GetArrayItem(r, 0)->valuedouble;
  a.y = cJSON_GetArrayItem(r, 1)->valuedouble;
  a.w = cJSON_GetArrayItem(r, 2)->valuedouble;
  a.h = cJSON_GetArrayItem(r, 3)->valuedouble;
  return a;
}

std::string tapAt(double x, double y) {
  return "tap " + std::to_string(x) + " " + std::to_string(y);
}

// What a step's touch is: the driver line, and how many times (a group is
// lit by the first tap and removed by the second).
struct StepPlay {
  int step;
  const char* tap;
  int times;
};

class DriverTeach : public DriverTest {
 protected:
  // Waits until step n is up and its rectangle has settled (a sliding step
  // arrives 2.45 s after it comes).
  Dump waitForStep(DriverBot& bot, int n) {
    Dump s = bot.waitFor([n](const cJSON* j) { return teachStep(j) == n; }, 0.25, 40,
                         ("tutorial step " + std::to_string(n)).c_str());
    return s;
  }
};

TEST_F(DriverTeach, ANewPlayerPlaysTheWholeTutorialThenARandomGame) {
  // A first launch with a fresh data folder: the logo, the main menu, Start.
  DriverProcess d(dir_, 5);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  bot.send("launch");
  Dump s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "logo");
  EXPECT_EQ(storedInt(s.get(), "TWNewTeach"), -1) << "a new player";
  s = bot.waitFor([](const cJSON* j) { return stringAt(j, {"screen"}) == "main"; }, 0.5, 30,
                  "the main menu");
  ASSERT_NE(s, nullptr) << d.errors();
  bot.send("wait 2");  // the menu has slid in
  // The first day's series reward came up a second after the menu; take it.
  bot.send("tapnode 1501");
  bot.send("wait 2");
  // The first Start asks for the player's name; then Start again.
  bot.send("tapframe ui_main_start.png");
  bot.send("wait 1");
  bot.send("type Warden");
  bot.send("tapframe ui_main_button_enter.png");
  bot.send("wait 1");
  bot.send("tapframe ui_main_start.png");
  bot.send("wait 1.6");  // the prop shop has slid in
  bot.send("tapframe ui_main_start.png");
  bot.send("wait 8");
  s = waitForStep(bot, 1);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "teach");
  const BoardGrid teachingBoard = boardOf(s.get());
  for (const char* key : {"TWProp1Num", "TWProp2Num", "TWProp3Num"})
    EXPECT_EQ(storedInt(s.get(), key), 2) << key;

  const StepPlay plays[] = {
      {1, "tapcell 3 9", 2},     // the red group in the top rows
      {2, "tapnode 100", 1},     // the magic star
      {3, "tapcell 0 6", 1},     // the star to repaint
      {4, "tapnode 1003 5", 1},  // yellow, the only colour offered
      {5, "tapcell 4 4", 2},     // the yellow group it joined
      {6, "tapnode 103", 1},     // the brush
      {7, "tapnode 102", 1},     // the bomb
      {8, "tapcell 8 1", 1},     // where the bomb goes
  };
  for (const StepPlay& play : plays) {
    SCOPED_TRACE("step " + std::to_string(play.step));
    s = waitForStep(bot, play.step);
    ASSERT_NE(s, nullptr) << d.errors();
    bot.send("wait 2.5");  // steps 6 and 7 slide in; the chooser opens
    s = bot.dump();
    ASSERT_NE(s, nullptr) << d.errors();
    ASSERT_EQ(teachStep(s.get()), play.step);
    const Area a = teachRect(s.get());
    ASSERT_GT(a.w, 0);
    const std::string boardBefore = jsonOf(s.get(), "board");

    // Just outside the rectangle, on its bottom border and on its left one:
    // all swallowed. Nothing lights up, nothing is armed, no step is taken.
    bot.send(tapAt(a.x + a.w / 2, a.y - 3));
    bot.send(tapAt(a.x + a.w / 2, a.y));
    bot.send(tapAt(a.x, a.y + a.h / 2));
    // Only yellow may be chosen: blue, inside the lit chooser, does nothing.
    if (play.step == 4) bot.send("tapnode 1003 1");
    bot.send("wait 0.2");
    s = bot.dump();
    ASSERT_NE(s, nullptr) << d.errors();
    EXPECT_EQ(teachStep(s.get()), play.step) << "a touch outside the lit spot took the step";
    EXPECT_EQ(stringAt(s.get(), {"screen"}), "teach");
    EXPECT_EQ(jsonOf(s.get(), "selection"), "[]");
    EXPECT_EQ(jsonOf(s.get(), "board"), boardBefore);

    for (int i = 0; i < play.times; ++i) bot.send(play.tap);
  }
  s = waitForStep(bot, 9);
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_TRUE(nullAt(s.get(), {"teach", "rect"})) << "the last word lets nothing through";
  EXPECT_EQ(storedInt(s.get(), "TWNewTeach"), 1);
  // The last word goes after four seconds; the game plays on as a normal one.
  s = bot.waitFor([](const cJSON* j) { return nullAt(j, {"teach"}); }, 0.5, 12,
                  "the end of the tutorial");
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "game");
  for (const char* key : {"TWProp1Num", "TWProp2Num", "TWProp3Num"})
    EXPECT_EQ(storedInt(s.get(), key), 2) << key << ": the tutorial's props are free";
  EXPECT_EQ(intAt(s.get(), {"hud", "magicStar"}), 2);
  EXPECT_EQ(intAt(s.get(), {"hud", "bomb"}), 2);
  EXPECT_EQ(intAt(s.get(), {"hud", "brush"}), 2);

  // The next game, the player's way: leave through the pause menu, Start
  // again and say yes to a new game over the saved one.
  bot.send("tapnode 101");
  bot.send("tapnode 1000 1");
  bot.send("tapnode 1015 1");
  s = bot.waitFor([](const cJSON* j) { return stringAt(j, {"screen"}) == "main"; }, 0.5, 30,
                  "the main menu again");
  ASSERT_NE(s, nullptr) << d.errors();
  bot.send("wait 2");
  bot.send("tapframe ui_main_start.png");
  bot.send("tapframe ui_main_button_yes.png");
  bot.send("wait 1.6");  // the prop shop has slid in
  bot.send("tapframe ui_main_start.png");
  bot.send("wait 8");
  s = bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 30,
                  "the next game's go signal");
  ASSERT_NE(s, nullptr) << d.errors();
  bot.send("wait 3");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "game");
  EXPECT_TRUE(nullAt(s.get(), {"teach"})) << "no guide in the next game";
  EXPECT_EQ(boardOf(s.get()).starCount(), 100);
  EXPECT_NE(boardOf(s.get()), teachingBoard) << "the next game's board is a random one";
  EXPECT_EQ(storedInt(s.get(), "TWNewTeach"), 1);
  s.reset();
  expectCleanEnd(d);
}

}  // namespace
