// The mouse wheel through the headless driver, read back from the dump's
// `scroll`: on the help page and on the best-score board the view under the
// point moves 60 points a notch inside its bounds, a turn elsewhere moves
// nothing, and a screen without a scroll view dumps null.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverWheel : public DriverTest {};

// The x (0) or y (1) offset of the first scroll view of the screen on top; NaN when none.
double scrollOffset(const cJSON* dump, int axis) {
  const cJSON* list = at(dump, {"scroll"});
  const cJSON* first = cJSON_IsArray(list) ? cJSON_GetArrayItem(list, 0) : nullptr;
  const cJSON* v = cJSON_IsArray(first) ? cJSON_GetArrayItem(first, axis) : nullptr;
  return cJSON_IsNumber(v) ? v->valuedouble : std::nan("");
}

struct Turn {
  const char* line;
  double fromTop;  // the offset after it, above the first one (the top of the content shown)
};

TEST_F(DriverWheel, TheWheelScrollsTheViewUnderThePointInsideItsBounds) {
  struct Screen {
    const char* name;
    std::vector<std::string> open;
  };
  const Screen screens[] = {
      {"help",
       {"tapframe ui_main_button_exchange.png", "wait 0.6", "tapframe ui_main_button_help.png",
        "wait 1.6"}},
      {"rank", {"set logintarsel 1", "tapframe ui_main_button_rank1.png", "wait 2"}},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    DriverProcess d(dir_ + "/" + screen.name, 3);
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    for (const char* line :
         {"set TWNewTeach 1", "set TWGetReward 1", "set tarselname Warden", "launch", "wait 10"})
      bot.send(line);
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(stringAt(s.get(), {"screen"}), "main");
    EXPECT_TRUE(nullAt(s.get(), {"scroll"})) << "the main menu scrolls nothing";
    for (const std::string& line : screen.open) bot.send(line);
    s = bot.dump();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(stringAt(s.get(), {"screen"}), screen.name);
    const double top = scrollOffset(s.get(), 1);
    // The content is taller than its view and shows its top first.
    ASSERT_LT(top, -300) << "the view has room to scroll";
    const Turn turns[] = {
        {"wheel 320 480 -2", 120},      // towards the user: further down
        {"wheel 320 480 1", 60},        // away from the user: back up
        {"wheel 320 480 100", 0},       // stops at the top
        {"wheel 320 10 -1", 0},         // below the view: nothing scrolls
        {"wheel 320 480 -1000", -top},  // stops at the end
    };
    for (const Turn& turn : turns) {
      SCOPED_TRACE(turn.line);
      bot.send(turn.line);
      s = bot.dump();
      ASSERT_NE(s, nullptr);
      EXPECT_NEAR(scrollOffset(s.get(), 1) - top, turn.fromTop, 0.01);
      EXPECT_EQ(scrollOffset(s.get(), 0), 0) << "the view scrolls up and down only";
    }
    expectCleanEnd(d);
  }
}

}  // namespace
