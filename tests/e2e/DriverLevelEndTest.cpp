// How the end of a board judges its level, through the headless driver on
// screens of several shapes: by the score with every flying score and the
// bonus counted, however long their flight takes on a tall screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"
#include "SavedGameSupport.h"

namespace {

using namespace e2e;

class DriverLevelEnd : public SavedGameTest {};

TEST_F(DriverLevelEnd, TheLevelIsJudgedWithTheLastGroupAndTheBonusOnEveryScreen) {
  // The board's last group (column 0, ten stars) pays 512 with hero 1 at
  // level 1; ten stars stay, for a bonus of 380. Level 1's goal is 1000.
  struct Case {
    const char* frame;
    int score;  // before the last group
  };
  const Case cases[] = {
      {"640x960", 200},    // the bonus makes the goal
      {"1080x2400", 200},  // the same, the bonus flying longer
      {"1080x2400", 600},  // the last group itself makes the goal
      {"720x1600", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frame) + " from " + std::to_string(c.score));
    std::string dir = makeTempDir("end");
    dir_.swap(dir);
    {
      DriverProcess d(dir_, {"--seed", "7", "--frame", c.frame});
      ASSERT_TRUE(d.started());
      DriverBot bot(d);
      ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, savedGame(lastGroupBoard(), c.score)));
      bot.send("wait 2");
      bot.removeGroupAt(0, 0);
      Dump passed = bot.waitFor(
          [](const cJSON* j) {
            return !nullAt(j, {"gameOver"}) || storedInt(j, "TWMissionLv") == 2;
          },
          0.5, 40, "the judgement");
      ASSERT_NE(passed, nullptr);
      EXPECT_EQ(storedInt(passed.get(), "TWMissionLv"), 2) << "the level is passed";
      EXPECT_TRUE(nullAt(passed.get(), {"gameOver"}));
      EXPECT_EQ(bot.timesHeard("game_sound_16.mp3"), 1) << "the level's sound";
      EXPECT_EQ(bot.timesHeard("game_sound_7.mp3"), 0) << "no failure sound";
      bot.send("wait 3");
      Dump later = bot.dump();
      ASSERT_NE(later, nullptr);
      EXPECT_EQ(intAt(later.get(), {"game", "score"}), c.score + 512 + 380);
      expectCleanEnd(d);
    }
    dir_.swap(dir);
    std::system(("rm -rf '" + dir + "'").c_str());
  }
}

}  // namespace
