// The two shops through the headless driver, as a player with a set coin
// balance goes through them from the main menu's change-hero button: every hero card paged both
// ways by arrows and swipes, hero 2 refused one coin short and bought at its price, hero 1 upgraded
// to its maximum, each prop bought, the lottery box opened, and a game started from the prop shop
// in which the bought hero and props count.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"
#include "battle/RoleTables.h"
#include "board/BoardRules.h"

namespace {

using namespace e2e;

constexpr const char* kHeroArrows = "tapnode 1110 ";
constexpr int kSeed = 5;

class DriverShops : public DriverTest {
 protected:
  // The hero card on show, or 0 when the hero shop is not up.
  static int heroShown(const cJSON* s) { return intAt(s, {"roleSelect", "hero"}); }

  static int stockSum(const cJSON* s) {
    int sum = 0;
    for (int i = 0; i < 5; ++i) sum += cJSON_GetArrayItem(at(s, {"props", "stocks"}), i)->valueint;
    return sum;
  }
  static int stock(const cJSON* s, int prop) {
    return cJSON_GetArrayItem(at(s, {"props", "stocks"}), prop - 1)->valueint;
  }
};

}  // namespace

TEST_F(DriverShops, HeroesAndPropsBoughtInTheShopsCountInTheGameStartedThere) {
  DriverProcess d(dir_, kSeed);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  bot.send("set TWNewTeach 1");
  bot.send("set TWGetReward 1");  // today's series reward was taken
  bot.send("set TWMission_StarID 2");  // and today's colour drawn (the seed's draws stay as they were)
  bot.send("set tarselname Warden");  // the name was given before
  bot.send("set TWCoinNum 8887");
  bot.send("set TWScore 900");  // left from an earlier game; a new game starts afresh
  bot.send("set TWMissionLv 3");
  bot.send("launch");
  Dump s = bot.waitFor([](const cJSON* j) { return stringAt(j, {"screen"}) == "main"; }, 0.5, 30,
                       "the main menu");
  ASSERT_NE(s, nullptr) << d.errors();
  bot.send("wait 3.5");  // the buttons pop in
  bot.send("tapframe ui_main_button_change.png");
  bot.send("wait 1.6");
  s = bot.dump();
  ASSERT_NE(s, nullptr) << d.errors();
  ASSERT_EQ(stringAt(s.get(), {"screen"}), "roleSelect");
  ASSERT_EQ(heroShown(s.get()), 1);

  // Every card, forwards and back, by arrows and by swipes; a swipe of 50
  // points or less turns nothing.
  struct Turn {
    std::string line;
    int step;  // +1 the next hero, -1 the previous, 0 none
  };
  std::vector<Turn> turns;
  for (int i = 0; i < 8; ++i) turns.push_back({std::string(kHeroArrows) + "2", +1});
  for (int i = 0; i < 8; ++i) turns.push_back({std::string(kHeroArrows) + "1", -1});
  for (int i = 0; i < 8; ++i) turns.push_back({"swipe 400 700 250 700", +1});
  for (int i = 0; i < 8; ++i) turns.push_back({"swipe 250 700 400 700", -1});
  turns.push_back({"swipe 300 700 350 700", 0});
  turns.push_back({"swipe 350 700 300 700", 0});
  turns.push_back({"swipe 300 700 300 900", 0});
  int expected = 1;
  std::vector<int> seenForward;
  for (const Turn& t : turns) {
    bot.send(t.line);
    bot.send("wait 0.35");
    s = bot.dump();
    ASSERT_NE(s, nullptr) << d.errors();
    expected = t.step > 0 ? expected % 8 + 1 : t.step < 0 ? (expected + 6) % 8 + 1 : expected;
    EXPECT_EQ(heroShown(s.get()), expected) << t.line;
    if (t.step > 0 && seenForward.size() < 8) seenForward.push_back(heroShown(s.get()));
    EXPECT_EQ(storedInt(s.get(), "TWSelRole"), 1) << "only hero 1 is owned yet";
  }
  EXPECT_EQ(seenForward, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 1}));

  // Hero 2: one coin short, then exactly its price.
  bot.send(std::string(kHeroArrows) + "2");
  bot.send("wait 0.35");
  bot.send("tapnode 1004 117 2");
  s = bot.dump();
  EXPECT_EQ(intAt(s.get(), {"roleSelect", "price"}), 8888);
  EXPECT_FALSE(boolAt(s.get(), {"roleSelect", "owned"}));
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 8887);
  EXPECT_EQ(bot.timesHeard("menu_sound_2.mp3"), 1) << "the shortage";
  bot.send("wait 2.5");  // the alert goes by itself
  bot.send("set TWCoinNum 8888");
  bot.send("tapnode 1004 117 2");
  s = bot.dump();
  EXPECT_TRUE(boolAt(s.get(), {"roleSelect", "owned"}));
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 0);
  EXPECT_EQ(storedInt(s.get(), "TWRole2Buy"), 1);
  EXPECT_EQ(storedInt(s.get(), "TWSelRole"), 2);
  EXPECT_EQ(intAt(s.get(), {"roleSelect", "price"}), 200) << "the upgrade from level 1";
  EXPECT_EQ(intAt(s.get(), {"coins"}), 0) << "the coin bar follows";

  // Hero 1 to its maximum, with exactly the coins the 29 upgrades cost.
  int cost = 0;
  for (int level = 1; level < 30; ++level) cost += RoleTables::upgradePriceForLevel(level);
  bot.send(std::string(kHeroArrows) + "1");
  bot.send("wait 0.35");
  bot.send("set TWCoinNum " + std::to_string(cost));
  for (int level = 1; level < 30; ++level) {
    bot.send("tapnode 1003 117 1");
    bot.send("wait 0.1");
  }
  s = bot.dump();
  EXPECT_EQ(heroShown(s.get()), 1);
  EXPECT_EQ(intAt(s.get(), {"roleSelect", "level"}), 30);
  EXPECT_FALSE(boolAt(s.get(), {"roleSelect", "button"})) << "no button at the maximum";
  EXPECT_TRUE(boolAt(s.get(), {"roleSelect", "maxMarks"}));
  EXPECT_EQ(storedInt(s.get(), "TWRole1_LV"), 30);
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 0);
  const Role_Struct top = RoleTables::computeRole(1, 30);
  EXPECT_EQ(intAt(s.get(), {"roleSelect", "life"}), top.life);
  EXPECT_EQ(intAt(s.get(), {"roleSelect", "attack"}), top.attack);
  EXPECT_EQ(intAt(s.get(), {"roleSelect", "skill"}), top.skill);
  EXPECT_EQ(bot.timesHeard("menu_sound_6.mp3"), 29);

  // Back to hero 2, who plays the next game; on to the prop shop.
  bot.send(std::string(kHeroArrows) + "2");
  bot.send("wait 0.35");
  bot.send(std::string(kHeroArrows) + "11");  // start
  bot.send("wait 1.6");
  s = bot.dump();
  ASSERT_EQ(stringAt(s.get(), {"screen"}), "props") << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWSelRole"), 2);
  EXPECT_EQ(storedInt(s.get(), "TWScore"), 0);
  EXPECT_EQ(storedInt(s.get(), "TWMissionLv"), 1);
  EXPECT_EQ(jsonOf(at(s.get(), {"props"}), "stocks"), "[2,2,2,0,0]") << "the first-run stock";

  // One of each prop, then the box.
  bot.send("set TWCoinNum 4200");
  std::vector<std::string> descriptions;
  for (int prop = 1; prop <= 5; ++prop) {
    bot.send("buyprop " + std::to_string(prop));
    s = bot.dump();
    descriptions.push_back(stringAt(s.get(), {"props", "description"}));
  }
  EXPECT_EQ(jsonOf(at(s.get(), {"props"}), "stocks"), "[3,3,3,1,1]");
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 500);
  for (size_t i = 0; i < descriptions.size(); ++i) {
    EXPECT_FALSE(descriptions[i].empty()) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(descriptions[i], descriptions[j]) << i << " " << j;
  }
  bot.send("tapnode 1121 2");  // the bomb's picture only describes it
  s = bot.dump();
  EXPECT_EQ(stringAt(s.get(), {"props", "description"}), descriptions[1]);
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 500);

  bot.send("buyprop 6");
  s = bot.dump();
  EXPECT_EQ(stringAt(s.get(), {"screen"}), "lottery");
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 0);
  EXPECT_EQ(storedInt(s.get(), "TWMissionAch_3"), 1);
  bot.send("wait 3");
  s = bot.dump();
  const int prize = intAt(s.get(), {"props", "box"});
  ASSERT_GE(prize, 1);
  ASSERT_LE(prize, 5) << "this seed's box holds a prop";
  bot.send("wait 4");
  s = bot.dump();
  ASSERT_EQ(stringAt(s.get(), {"screen"}), "props");
  EXPECT_TRUE(nullAt(s.get(), {"props", "box"})) << "the box has gone";
  ASSERT_EQ(stockSum(s.get()), 12);
  EXPECT_EQ(stock(s.get(), prize), prize <= 3 ? 4 : 2) << "the prize is on its badge";
  const int magicStars = stock(s.get(), 1), bombs = stock(s.get(), 2), brushes = stock(s.get(), 3);
  const int scoreBonuses = stock(s.get(), 4), lifeBonuses = stock(s.get(), 5);

  // The game from the prop shop.
  bot.send("tapnode 1120 11");
  s = bot.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 40, "the go signal");
  ASSERT_NE(s, nullptr);
  bot.send("wait 1.2");  // the touch blocker of the go signal goes
  s = bot.dump();
  EXPECT_EQ(intAt(s.get(), {"hero", "activeRole", "id"}), 2) << "the hero bought";
  EXPECT_EQ(intAt(s.get(), {"hero", "activeRole", "level"}), 1);
  EXPECT_EQ(intAt(s.get(), {"game", "level"}), 1);
  EXPECT_EQ(intAt(s.get(), {"hud", "magicStar"}), std::min(magicStars, 5));
  EXPECT_EQ(intAt(s.get(), {"hud", "bomb"}), std::min(bombs, 5));
  EXPECT_EQ(intAt(s.get(), {"hud", "brush"}), std::min(brushes, 5));
  EXPECT_EQ(storedInt(s.get(), "TWProp4Num"), scoreBonuses - 1) << "one score bonus spent";
  EXPECT_EQ(storedInt(s.get(), "TWProp5Num"), lifeBonuses - 1) << "one life bonus spent";
  const Role_Struct hero = RoleTables::computeRole(2, 1);
  const double withBonus = RoleTables::heroMaxLife(1, hero.life, true);
  EXPECT_NEAR(at(s.get(), {"game", "heroMaxLife"})->valuedouble, withBonus, 1e-3)
      << "the life bonus";

  // A group without items scores its stars 1.1 times each, plus the skill.
  const BoardGrid grid = boardOf(s.get());
  BoardCell pick{-1, -1};
  size_t size = 0;
  const std::string attach = jsonOf(s.get(), "attach");
  for (int c = 0; c < 10 && pick.column < 0; ++c) {
    for (int r = 0; r < 10 && pick.column < 0; ++r) {
      const auto group = BoardRules::floodGroup(grid, BoardCell{c, r});
      if (group.size() < 2) continue;
      bool plain = true;
      for (const BoardCell& g : group) {
        const std::string cell = "[" + std::to_string(g.column) + "," + std::to_string(g.row) + ",";
        plain = plain && attach.find(cell) == std::string::npos;
      }
      if (plain) {
        pick = BoardCell{c, r};
        size = group.size();
      }
    }
  }
  ASSERT_GE(pick.column, 0) << "a group without items";
  const int before = intAt(s.get(), {"game", "score"});
  bot.removeGroupAt(pick.column, pick.row);
  bot.send("wait 2");
  s = bot.dump();
  const int n = static_cast<int>(size);
  const int skill = RoleTables::skillScoreBonus(hero.skill, 2);
  EXPECT_EQ(intAt(s.get(), {"game", "score"}) - before, BoardRules::groupStarScore(n, true) + skill)
      << "the score bonus, a group of " << n;
  s.reset();
  expectCleanEnd(d);
}
