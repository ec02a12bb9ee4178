// The level loop's numbers: goals (running totals), the score arithmetic of a
// level, the coins a game pays and the colour mission's target.
#include <gtest/gtest.h>

#include "battle/RoleTables.h"
#include "board/BoardRules.h"
#include "session/LevelTables.h"

using namespace LevelTables;

namespace {

TEST(LevelTables, GoalAtTheEdgesOfEveryRowAndPastTheTable) {
  const struct {
    int level;
    float goal;
  } cases[] = {
      {-3, 1000},
      {0, 1000},
      {1, 1000},
      {2, 3000},
      {10, 35000},
      {11, 40000},
      {20, 80000},
      {21, 85000},
      {30, 130000},
      {31, 136000},
      {40, 190000},
      {41, 197000},
      {50, 260000},
      {51, 268000},
      {60, 340000},
      {61, 349000},
      {70, 430000},
      {71, 440000},
      {80, 530000},
      {81, 541000},
      {86, 597000},
      {90, 645000},
      {91, 658000},
      {96, 724000},
      {100, 780000},
      // level * 15000 - 720000 from 101 on
      {101, 795000},
      {102, 810000},
      {200, 2280000},
      {1000, 14280000},
  };
  for (const auto& c : cases) EXPECT_EQ(missionGoalForLevel(c.level), c.goal) << c.level;
}

TEST(LevelTables, GoalsRiseWithEveryLevelAcrossTheEndOfTheTable) {
  // A goal that fell would let a level pass on the board before it; the
  // formula past 100 has to pick up where the table ends.
  for (int level = 2; level <= 300; ++level) {
    ASSERT_GT(missionGoalForLevel(level), missionGoalForLevel(level - 1)) << level;
  }
  EXPECT_EQ(missionGoalTable.front(), 1000);
  EXPECT_EQ(missionGoalTable.back(), 780000);
}

TEST(LevelTables, StoredLevelIsAtLeastOne) {
  EXPECT_EQ(clampMissionLevel(-2), 1);
  EXPECT_EQ(clampMissionLevel(0), 1);
  EXPECT_EQ(clampMissionLevel(1), 1);
  EXPECT_EQ(clampMissionLevel(137), 137);
}

TEST(LevelTables, LevelPassesWhenTheRunningScoreReachesTheGoal) {
  const struct {
    int level;
    int score;
    bool passed;
  } cases[] = {
      {1, 999, false},
      {1, 1000, true},
      {1, 1001, true},
      // Level 2 needs 3000 in total, not 3000 more than level 1 asked.
      {2, 2999, false},
      {2, 3000, true},
      {101, 794999, false},
      {101, 795000, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isGoalReached(missionGoalForLevel(c.level), c.score), c.passed)
        << c.level << " " << c.score;
  }
}

TEST(LevelTables, GoalLabelTruncates) {
  EXPECT_EQ(goalLabelValue(35000.0f), 35000);
  EXPECT_EQ(goalLabelValue(795000.0f), 795000);
  EXPECT_EQ(goalLabelValue(1000.9f), 1000);
}

TEST(LevelTables, FlyingScoreTruncatesTheSum) {
  EXPECT_EQ(scoreAfterAdd(0, 5.0f), 5);
  EXPECT_EQ(scoreAfterAdd(10, 2.9f), 12);
  EXPECT_EQ(scoreAfterAdd(100, RoleTables::hammerScore(327)), 1017);  // 917.5
  EXPECT_EQ(scoreAfterAdd(5, 0.5f), 5);
  EXPECT_EQ(scoreAfterAdd(999999, 1.0f), 1000000);
}

TEST(LevelTables, ExpectedScoreForASelectedGroup) {
  const struct {
    int stars;
    int hero;
    int level;
    int expected;
  } cases[] = {
      {0, 1, 1, 0},      {1, 1, 1, 0},  // a single star is no group
      {2, 1, 1, 32},                    // 20 + 12 * 1.0
      {3, 3, 2, 56},                    // 45 + 17 * 0.7 = 56.9
      {10, 8, 100, 616},                // 500 + 333 * 0.35 = 616.55
      {2, 8, 9, 41},                    // 20 + 60 * 0.35f, which is 21 in single precision
  };
  for (const auto& c : cases) {
    const Role_Struct r = RoleTables::computeRole(c.hero, c.level);
    EXPECT_EQ(expectedScore(c.stars, r.skill, r.roleID), c.expected)
        << c.stars << " stars, hero " << c.hero;
  }
}

// The HUD's promise must be what the removal pays (the stars' scores plus the
// skill bonus), for every hero at every level the shop sells and every group
// size, and for skills no hero reaches: 180 * 0.65f lies just under 117, where
// a sum in single precision would round up to 137.
TEST(LevelTables, ExpectedScoreIsWhatTheRemovalPays) {
  for (int hero = 1; hero <= RoleTables::kRoleCount; ++hero) {
    const int maxLevel = RoleTables::roleBaseRow(hero).maxLevel;
    for (int level = 1; level <= maxLevel; ++level) {
      const int skill = RoleTables::computeRole(hero, level).skill;
      for (int n = 2; n <= 100; ++n) {
        ASSERT_EQ(expectedScore(n, skill, hero),
                  BoardRules::groupStarScore(n, false) + RoleTables::skillScoreBonus(skill, hero))
            << "n " << n << " hero " << hero << " level " << level;
      }
    }
  }
  ASSERT_FLOAT_EQ(RoleTables::roleAdditionCal(4), 0.65f);
  EXPECT_EQ(expectedScore(2, 180, 4), 136);
  EXPECT_EQ(BoardRules::groupStarScore(2, false) + RoleTables::skillScoreBonus(180, 4), 136);
}

TEST(LevelTables, CoinRewardIsTenPerLevelPlusOnePerHundredPoints) {
  const struct {
    int level;
    int score;
    int coins;
  } cases[] = {
      {1, 0, 10},       {1, 99, 10},         {1, 100, 11},
      {10, 35000, 450}, {100, 780000, 8800}, {101, 795099, 8960},
  };
  for (const auto& c : cases)
    EXPECT_EQ(levelRewardCoins(c.level, c.score), c.coins) << c.level << " " << c.score;
}

TEST(LevelTables, ColourMissionStopsCountingAtFourHundred) {
  EXPECT_FALSE(isMissionStarDone(0));
  EXPECT_FALSE(isMissionStarDone(399));
  EXPECT_TRUE(isMissionStarDone(400));
  EXPECT_TRUE(isMissionStarDone(1000));
}

}  // namespace
