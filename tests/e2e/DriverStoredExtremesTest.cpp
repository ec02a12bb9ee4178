// Every stored number is outside input (its digest is a plain MD5 anyone can
// recompute): a game played from a store holding extreme values must neither
// overflow (the sanitizer build aborts on it) nor show nonsense.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverStoredExtremes : public DriverTest {};

struct Extreme {
  const char* what;
  std::vector<std::string> settings;
  bool continued;
};

std::string setTo(const char* key, long long value) {
  return std::string("set ") + key + " " + std::to_string(value);
}

}  // namespace

TEST_F(DriverStoredExtremes, AGamePlayedFromExtremeStoredValuesStaysInRange) {
  const Extreme cases[] = {
      {"hero level lowest", {setTo("TWRole1_LV", INT_MIN)}, false},
      {"hero level highest", {setTo("TWRole1_LV", INT_MAX)}, false},
      {"mission level highest", {setTo("TWMissionLv", INT_MAX)}, false},
      {"mission level lowest", {setTo("TWMissionLv", INT_MIN)}, false},
      {"coins highest", {setTo("TWCoinNum", INT_MAX)}, false},
      {"coins lowest", {setTo("TWCoinNum", INT_MIN)}, false},
      {"score highest", {setTo("TWScore", INT_MAX)}, false},
      {"score lowest", {setTo("TWScore", INT_MIN)}, false},
      {"props highest",
       {setTo("TWProp1Num", INT_MAX), setTo("TWProp2Num", INT_MAX), setTo("TWProp3Num", INT_MAX),
        setTo("TWProp4Num", INT_MAX), setTo("TWProp5Num", INT_MAX)},
       false},
      {"props lowest",
       {setTo("TWProp1Num", INT_MIN), setTo("TWProp2Num", INT_MIN), setTo("TWProp3Num", INT_MIN),
        setTo("TWProp4Num", INT_MIN), setTo("TWProp5Num", INT_MIN)},
       false},
      {"missions highest",
       {setTo("TWMission_StarNum", INT_MAX), setTo("TWMissionAch_2", INT_MAX),
        setTo("TWDayScore", INT_MAX), setTo("TWMaxScore", INT_MAX)},
       false},
      {"saved game highest",
       {setTo("TWIsSave_enemyLv", INT_MAX), setTo("TWIsSave_enemylife", INT_MAX),
        setTo("TWIsSave_Rolelife", INT_MAX), setTo("TWIsSave_selectEnemyId", INT_MAX),
        setTo("TWContinueSelRole", INT_MAX), setTo("TWProp1Num_Save", INT_MAX),
        setTo("TWProp2Num_Save", INT_MAX), setTo("TWProp3Num_Save", INT_MAX)},
       true},
      {"saved game lowest",
       {setTo("TWIsSave_enemyLv", INT_MIN), setTo("TWIsSave_enemylife", INT_MIN),
        setTo("TWIsSave_Rolelife", INT_MIN), setTo("TWIsSave_selectEnemyId", INT_MIN),
        setTo("TWContinueSelRole", INT_MIN), setTo("TWProp1Num_Save", INT_MIN),
        setTo("TWProp2Num_Save", INT_MIN), setTo("TWProp3Num_Save", INT_MIN)},
       true},
  };
  for (const Extreme& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = makeTempDir("extreme");
    {
      DriverProcess d(folder, 11);
      ASSERT_TRUE(d.started());
      DriverBot bot(d);
      std::vector<std::string> settings = c.settings;
      if (c.continued) {
        settings.push_back("set TWIsSave 1");
        settings.push_back("mode continue");
      }
      // Level 60's goal is out of reach of one board: the game ends in the
      // game-over screen, which pays the coins.
      ASSERT_NO_FATAL_FAILURE(bot.startAt(60, 1, settings));
      Dump s = bot.dump();
      ASSERT_NE(s, nullptr) << d.errors();
      EXPECT_GE(intAt(s.get(), {"game", "level"}), 1);
      EXPECT_GE(intAt(s.get(), {"game", "score"}), 0);
      EXPECT_GE(intAt(s.get(), {"game", "heroLife"}), 0);
      // A few removals, then the board played out to its end and the game over.
      Dump end = bot.playBoardOut();
      ASSERT_NE(end, nullptr) << d.errors();
      bot.send("wait 40");
      Dump after = bot.dump();
      ASSERT_NE(after, nullptr) << "driver died: " << d.errors();
      // Paid out when the game ended (a passed level goes on instead).
      const int coins = storedInt(after.get(), "TWCoinNum");
      if (coins != -1) {
        EXPECT_GE(coins, 0);
      }
      EXPECT_GE(intAt(after.get(), {"game", "score"}), 0);
      bot.send("background");
      EXPECT_EQ(d.finish(), 0) << d.errors();
    }
    std::system(("rm -rf '" + folder + "'").c_str());
  }
}
