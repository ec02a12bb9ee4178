// The daily missions' rules: the activity of the six missions (capped, a level
// beyond its target counting as the target), the marks, the reward table and
// which reward is due, the badge, the texts of the screen; and the store side:
// a reward and its step are paid together, in order, each once.
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "frame/UserDataStore.h"
#include "rules/MissionRules.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/HeldStoreLock.h"

namespace {

using MissionRules::MissionValues;
using MissionRules::RewardKind;

// The expected sums follow from what one level of each mission is worth: 10 for missions 1, 3, 4
// and 5, and 5 for missions 2 and 6. With their targets of 3, 5, 1, 1, 1 and 3 that makes 30 + 25
// + 10 + 10 + 10 + 15 = 100.
TEST(MissionRules, ActivityAndMarksOfTheSixMissions) {
  struct Case {
    MissionValues values;
    int activity;
    int marks;
  };
  // {1, 2, 1, 1, 1, 1} gives 10 + 10 + 10 + 10 + 10 + 5 = 55, which is two marks. Levels have to
  // be capped before they are multiplied: the rows with 2147483647 would overflow an int
  // otherwise.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0, 0}, 0, 0},
      {{2, 0, 0, 0, 0, 0}, 20, 1},
      {{1, 1, 0, 0, 0, 0}, 15, 0},
      {{0, 0, 1, 1, 0, 0}, 20, 1},
      {{3, 5, 0, 0, 0, 0}, 55, 2},
      {{1, 2, 1, 1, 1, 1}, 55, 2},
      {{3, 5, 1, 1, 1, 2}, 95, 4},
      {{3, 5, 1, 1, 1, 3}, 100, 5},
      // Levels beyond a target (a foreign or damaged store) count as the target.
      {{9, 0, 0, 0, 0, 0}, 30, 1},
      {{0, 40, 7, 0, 0, 0}, 35, 1},
      {{3, 5, 1, 1, 1, 99}, 100, 5},
      {{2147483647, 2147483647, 1, 1, 1, 2147483647}, 100, 5},
      // Below zero counts nothing.
      {{-4, -1, -1, 0, 0, -2}, 0, 0},
  };
  for (const Case& c : cases) {
    const int activity = MissionRules::activityOf(c.values);
    EXPECT_EQ(activity, c.activity) << c.values[0] << "," << c.values[1] << "," << c.values[5];
    EXPECT_EQ(MissionRules::activityMarks(activity), c.marks) << activity;
  }
}

// One mark for every full 20 points, from none to five: 39 still gives one, 150 gives no more than
// 100 does, and a negative activity gives none.
TEST(MissionRules, MarksAtTheirBoundaries) {
  const std::vector<std::pair<int, int>> cases = {{0, 0},   {19, 0},  {20, 1}, {39, 1}, {40, 2},
                                                  {59, 2},  {60, 3},  {79, 3}, {80, 4}, {99, 4},
                                                  {100, 5}, {150, 5}, {-5, 0}};
  for (const auto& [activity, marks] : cases)
    EXPECT_EQ(MissionRules::activityMarks(activity), marks) << activity;
}

TEST(MissionRules, RewardTableInOrder) {
  struct Row {
    int step;
    int need;
    RewardKind kind;
    int coins;
    int prop;
    std::string picture;
    std::string alert;
  };
  // Step s needs 20 * (s + 1) activity, so step 3 needs 80. Steps outside 0 to 4 still get a row,
  // one that pays nothing and has its own picture.
  const std::vector<Row> rows = {
      {0, 20, RewardKind::Coins, 300, 0, "ui_main_coin1.png", "mission_reward1"},
      {1, 40, RewardKind::Prop, 0, 5, "ui_main_prop_5.png", "mission_reward2"},
      {2, 60, RewardKind::Coins, 500, 0, "ui_main_coin1.png", "mission_reward3"},
      {3, 80, RewardKind::Prop, 0, 1, "ui_main_prop_1.png", "mission_reward4"},
      {4, 100, RewardKind::Coins, 800, 0, "ui_main_coin1.png", "mission_reward5"},
      {5, 0, RewardKind::None, 0, 0, "ui_mission_word2.png", ""},
      {6, 0, RewardKind::None, 0, 0, "ui_mission_word2.png", ""},
      {-1, 0, RewardKind::None, 0, 0, "ui_mission_word2.png", ""},
  };
  for (const Row& r : rows) {
    // The lookup returns a reference, so it must have a row to give for any step, -1 included.
    const MissionRules::ActivityReward& reward = MissionRules::activityReward(r.step);
    EXPECT_EQ(reward.need, r.need) << r.step;
    EXPECT_EQ(reward.kind, r.kind) << r.step;
    EXPECT_EQ(reward.coins, r.coins) << r.step;
    EXPECT_EQ(reward.prop, r.prop) << r.step;
    EXPECT_EQ(reward.picture, r.picture) << r.step;
    // A row that pays nothing may have a null alert key. It is turned into an empty text here
    // because a null pointer must not be compared with a string.
    EXPECT_EQ(reward.alertKey ? reward.alertKey : "", r.alert) << r.step;
  }
}

TEST(MissionRules, WhichRewardIsDueAndWhenTheBadgeShows) {
  struct Case {
    int activity;
    int step;
    bool due;
    bool badge;
  };
  // A reward is due when its step lies in 0 to 4 and the activity has reached its need: 40 is
  // enough for step 1 but 39 is not. At 100 with step 0 the first reward is the one due, as they
  // are taken one after another. The badge follows the same answer.
  const std::vector<Case> cases = {
      {0, 0, false, false},
      {19, 0, false, false},
      {20, 0, true, true},
      {20, 1, false, false},
      {39, 1, false, false},
      {40, 1, true, true},
      {100, 4, true, true},
      {100, 5, false, false},
      {100, 0, true, true},
      {60, 1, true, true},
      // A step beyond the marks reached: nothing can be taken, so no badge.
      {0, 3, false, false},
      {20, 2, false, false},
      // A step no store should hold.
      {100, -1, false, false},
      {100, 7, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MissionRules::isRewardDue(c.activity, c.step), c.due) << c.activity << "/" << c.step;
    EXPECT_EQ(MissionRules::showsRewardBadge(c.activity, c.step), c.badge)
        << c.activity << "/" << c.step;
  }
}

TEST(MissionRules, ProgressTextAndBar) {
  struct Case {
    int v;
    int target;
    std::string text;
    float bar;
  };
  // Both the text and the bar stop at the target, so 7 of 3 shows as (3/3) and a full bar. Below
  // zero they part: the text prints -2 as it is, while the bar stays at 0 instead of taking a
  // negative scale.
  const std::vector<Case> cases = {
      {0, 3, "(0/3)", 0.0f}, {2, 3, "(2/3)", 2.0f / 3.0f}, {3, 3, "(3/3)", 1.0f},
      {7, 3, "(3/3)", 1.0f}, {4, 5, "(4/5)", 0.8f},        {1, 1, "(1/1)", 1.0f},
      {0, 1, "(0/1)", 0.0f}, {-2, 5, "(-2/5)", 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MissionRules::progressText(c.v, c.target), c.text) << c.v << "/" << c.target;
    EXPECT_FLOAT_EQ(MissionRules::barScale(c.v, c.target), c.bar) << c.v << "/" << c.target;
  }
}

TEST(MissionRules, NumbersPrintedIntoTheMissions) {
  // The argument is the level reached and the result is the score for the next one. Level 3 is the
  // last, so it goes on showing 15000.
  const std::vector<std::pair<int, int>> scores = {{0, 8000}, {1, 12000}, {2, 15000}, {3, 15000}};
  for (const auto& [v, mark] : scores) EXPECT_EQ(MissionRules::nextScoreMark(v), mark) << v;

  struct Colour {
    int starId;
    int v;
    std::string text;
  };
  // The number is the mark still to reach: level 1 of the green star asks for 200, and level 3
  // repeats the last mark, 400. Star ids other than 1 to 5 give an empty text.
  const std::vector<Colour> colours = {
      {1, 0, "\"blue star\"100"},
      {2, 1, "\"green star\"200"},
      {3, 2, "\"purple star\"400"},
      {4, 3, "\"red star\"400"},
      {5, 0, "\"yellow star\"100"},
      // No colour drawn yet, or one the game does not know.
      {0, 0, ""},
      {6, 1, ""},
      {-3, 0, ""},
  };
  for (const Colour& c : colours)
    EXPECT_EQ(MissionRules::colourMissionText(c.starId, c.v), c.text) << c.starId << "/" << c.v;
}

TEST(MissionRules, LevelsOfTheScoreAndColourMissionsAtTheirMarks) {
  // Every mark is inclusive, so 7999 is level 0 and 8000 is level 1; the pairs stand directly on
  // either side of each mark.
  const std::vector<std::pair<int, int>> scores = {{-5, 0},    {0, 0},     {7999, 0}, {8000, 1},
                                                   {11999, 1}, {12000, 2}, {14999, 2}, {15000, 3},
                                                   {99999, 3}};
  for (const auto& [v, level] : scores) EXPECT_EQ(MissionRules::dayScoreLevel(v), level) << v;
  const std::vector<std::pair<int, int>> stars = {{0, 0},   {99, 0},  {100, 1}, {199, 1},
                                                  {200, 2}, {399, 2}, {400, 3}, {5000, 3}};
  for (const auto& [v, level] : stars) EXPECT_EQ(MissionRules::colourStarLevel(v), level) << v;
  // The mark printed after a level is the one that reaches the next level.
  for (int level = 0; level < 3; ++level) {
    // Ties the two functions together: from level 1 the next score mark is 12000, and a score of
    // 12000 must give level 2. The loop ends before level 3, which has no further mark.
    EXPECT_EQ(MissionRules::dayScoreLevel(MissionRules::nextScoreMark(level)), level + 1);
    EXPECT_EQ(MissionRules::colourStarLevel(MissionRules::nextStarMark(level)), level + 1);
  }
}

// Runs the rules against the store: a test writes the mission levels and counts, calls a rule, and
// reads back what was stored.
class MissionStore : public GameTestFixture {
 protected:
  // Keys count from 1 and the array from 0, so v[0] goes to TWMissionAch_1. All six are written on
  // each call, so no level from an earlier call stays behind.
  static void storeMissions(const MissionValues& v) {
    for (int k = 1; k <= MissionRules::kMissionCount; ++k)
      saveUserData(("TWMissionAch_" + std::to_string(k)).c_str(), v[k - 1], true);
  }
  static int coins() { return readUserData("TWCoinNum", true); }
  static int step() { return readUserData("TWMissionStep", true); }
};

TEST_F(MissionStore, RewardsPayInOrderEachOnce) {
  saveUserData("TWCoinNum", 50, true);
  saveUserData("TWProp5Num", 0, true);
  saveUserData("TWProp1Num", 2, true);
  // An activity of 100 makes all five rewards reachable from the start, so the stored step alone
  // decides which one is paid next.
  storeMissions({3, 5, 1, 1, 1, 3});

  struct Expect {
    int coins;
    int prop5;
    int prop1;
  };
  // Running totals after each take: 50 + 300 = 350 coins, then one prop 5, then 350 + 500 = 850
  // coins, then prop 1 from 2 to 3, and finally 850 + 800 = 1650.
  const std::vector<Expect> after = {
      {350, 0, 2}, {350, 1, 2}, {850, 1, 2}, {850, 1, 3}, {1650, 1, 3}};
  for (int s = 0; s < 5; ++s) {
    const MissionRules::TakeResult take = MissionRules::takeActivityReward();
    EXPECT_TRUE(take.paid) << s;
    // The result names the step that was just paid, while the store already holds the one after
    // it.
    EXPECT_EQ(take.step, s);
    EXPECT_EQ(step(), s + 1);
    EXPECT_EQ(coins(), after[s].coins) << s;
    EXPECT_EQ(readUserData("TWProp5Num", true), after[s].prop5) << s;
    EXPECT_EQ(readUserData("TWProp1Num", true), after[s].prop1) << s;
    if (take.reward->kind == RewardKind::Coins) {
      EXPECT_EQ(take.coinTotal, after[s].coins);
    }
  }
  // All five taken: a sixth take pays nothing.
  EXPECT_FALSE(MissionRules::takeActivityReward().paid);
  EXPECT_EQ(coins(), 1650);
  EXPECT_EQ(step(), 5);
}

TEST_F(MissionStore, ARewardAddsToStoredCountsReadWithinTheirRange) {
  // -50 is read as 0, so the first reward leaves 300 and not 250. The stock of 2147483647 is read
  // as 1000000000 before one is added, which gives 1000000001 instead of an overflow.
  saveUserData("TWCoinNum", -50, true);
  saveUserData("TWProp5Num", 2147483647, true);
  storeMissions({3, 5, 0, 0, 0, 0});  // 40: the coins, then the life bonus
  EXPECT_EQ(MissionRules::takeActivityReward().coinTotal, 300);
  EXPECT_EQ(coins(), 300) << "a negative purse counts as empty";
  EXPECT_TRUE(MissionRules::takeActivityReward().paid);
  EXPECT_EQ(readUserData("TWProp5Num", true), 1000000001) << "no overflow past the top";
}

TEST_F(MissionStore, ARewardWaitsForItsActivity) {
  saveUserData("TWCoinNum", 10, true);
  storeMissions({2, 0, 0, 0, 0, 0});  // 20
  EXPECT_TRUE(MissionRules::takeActivityReward().paid);
  EXPECT_EQ(coins(), 310);
  // The life bonus needs 40.
  const MissionRules::TakeResult early = MissionRules::takeActivityReward();
  // A take that comes too early reports the step still waiting, here 1, and changes neither the
  // stored step nor a count.
  EXPECT_FALSE(early.paid);
  EXPECT_EQ(early.step, 1);
  EXPECT_EQ(step(), 1);
  EXPECT_EQ(readUserData("TWProp5Num", true), 0);
  EXPECT_FALSE(MissionRules::isRewardBadgeShown());
}

TEST_F(MissionStore, TheRewardAndItsStepAreOneCommit) {
  saveUserData("TWCoinNum", 100, true);
  storeMissions({2, 0, 0, 0, 0, 0});
  {
    // A failure around the take (a crash before the commit) keeps neither.
    UserDataTransaction outer;
    // The take runs inside the outer transaction and reports success there, yet the rollback must
    // undo the coins and the step alike. If one of them outlived it, a reward could be paid twice
    // or be lost.
    EXPECT_TRUE(MissionRules::takeActivityReward().paid);
    outer.rollback();
  }
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(step(), 0);
  EXPECT_TRUE(MissionRules::isRewardBadgeShown());
}

TEST_F(MissionStore, ARewardTheStoreRefusesIsNotPaidNowNorLaterAndStaysDue) {
  saveUserData("TWCoinNum", 100, true);
  storeMissions({2, 0, 0, 0, 0, 0});
  // While this lock is held the store cannot take the write, so the take has to report that
  // nothing was paid.
  HeldStoreLock other;
  const MissionRules::TakeResult take = MissionRules::takeActivityReward();
  EXPECT_FALSE(take.paid);
  EXPECT_EQ(coins(), 100);
  other.release();
  // Writes out whatever was kept back while the store was locked. The refused reward must not be
  // among it, or the player would get the coins now and the same reward again later.
  EXPECT_TRUE(writeKeptUserData());
  // Dropping the store's instance makes the reads below open it anew, so they show what was really
  // saved and not a value left in memory.
  engine::KeyValueStore::destroyInstance();
  EXPECT_EQ(coins(), 100) << "nor stored later";
  EXPECT_EQ(step(), 0);
  EXPECT_TRUE(MissionRules::isRewardBadgeShown()) << "still due";
}

TEST_F(MissionStore, AStepOutsideItsRangeIsLoggedAndPaysNothing) {
  saveUserData("TWCoinNum", 0, true);
  storeMissions({3, 5, 1, 1, 1, 3});
  // Valid steps are 0 to 5, where 5 means that all rewards are taken. Anything else is read as 5,
  // so nothing is paid even though the activity is 100; reading it as 0 would pay every reward
  // again.
  for (int bad : {-1, 6, 40}) {
    saveUserData("TWMissionStep", bad, true);
    // Cleared in each round so that the line counted below was written for this step and not for
    // the one before.
    log_.clear();
    EXPECT_EQ(MissionRules::readMissionStep(), 5) << bad;
    EXPECT_FALSE(MissionRules::takeActivityReward().paid) << bad;
    EXPECT_FALSE(MissionRules::isRewardBadgeShown()) << bad;
    EXPECT_GE(logLinesWith("TWMissionStep"), 1) << bad;
    EXPECT_EQ(readUserData("TWMissionStep", true), bad) << "the stored value stays as it was";
  }
  EXPECT_EQ(coins(), 0);
}

TEST_F(MissionStore, AMissionBeyondItsTargetIsLoggedAndCountsAsTheTarget) {
  storeMissions({12, 0, 0, 0, 0, 0});
  // Level 12 counts as the target 3, so the activity is 3 * 10 = 30 and not 120.
  EXPECT_EQ(MissionRules::caculateActivity(), 30);
  EXPECT_GE(logLinesWith("TWMissionAch_1"), 1);
}

TEST_F(MissionStore, ATamperedMissionReadsZero) {
  storeMissions({3, 0, 0, 0, 0, 0});
  // Writes the value directly, past saveUserData, so the digest stored with it stays that of "3".
  // The same text still matches; the "2" written below does not, and the mission then counts 0
  // instead of 20.
  engine::KeyValueStore::getInstance()->setStringForKey("TWMissionAch_1", "3");
  EXPECT_EQ(MissionRules::caculateActivity(), 30) << "digest still matches";
  engine::KeyValueStore::getInstance()->setStringForKey("TWMissionAch_1", "2");
  saveUserData("TWMissionAch_2", 0, true);
  EXPECT_EQ(MissionRules::caculateActivity(), 0) << "a value without its digest is reset";
}

TEST_F(MissionStore, AFinishedGameRaisesItsMissionsAndNeverLowersThem) {
  struct Case {
    int storedDay, score, day, ach1Before, ach1;
    int storedStars, stars, starNum, ach6Before, ach6;
    int gamesBefore, games;
  };
  // The day's score and stars keep the best game and are not summed: 150 and then 210 stars leave
  // 210. In the first row 12500 passes 12000 and 210 passes 200, so both missions go to level 2.
  // In the third a weaker game changes nothing, and the count of games stays at its target of 5.
  const Case cases[] = {
      {9000, 12500, 12500, 1, 2, 150, 210, 210, 1, 2, 0, 1},
      {0, 7999, 7999, 0, 0, 0, 99, 99, 0, 0, 4, 5},
      {16000, 500, 16000, 3, 3, 450, 120, 450, 3, 3, 5, 5},
      // An older version's higher level is kept.
      {8500, 8600, 8600, 3, 3, 120, 130, 130, 3, 3, 0, 1},
  };
  for (const Case& c : cases) {
    saveUserData("TWDayScore", c.storedDay, true);
    saveUserData("TWMissionAch_1", c.ach1Before, true);
    saveUserData("TWMission_StarNum", c.storedStars, true);
    saveUserData("TWMissionAch_6", c.ach6Before, true);
    saveUserData("TWMissionAch_2", c.gamesBefore, true);
    // Everything read below comes from this one call: it raises the day's bests first as stored
    // values and the missions' levels with them, each no lower than it was.
    MissionRules::settleGame(c.score, c.stars);
    EXPECT_EQ(readUserData("TWDayScore", true), c.day) << c.score;
    EXPECT_EQ(readUserData("TWMissionAch_1", true), c.ach1) << c.score;
    EXPECT_EQ(readUserData("TWMission_StarNum", true), c.starNum) << c.stars;
    EXPECT_EQ(readUserData("TWMissionAch_6", true), c.ach6) << c.stars;
    EXPECT_EQ(readUserData("TWMissionAch_2", true), c.games) << c.gamesBefore;
  }
}

TEST_F(MissionStore, PropShareAndLotteryMarks) {
  MissionRules::markPropMissionDone();
  EXPECT_EQ(readUserData("TWMissionAch_4", true), 1);
  MissionRules::markShareMissionDone();
  MissionRules::markLotteryBoxMissionDone();
  // Marked a second time on purpose: a mark sets the mission to 1 and does not count up, so the
  // value stays 1.
  MissionRules::markShareMissionDone();
  EXPECT_EQ(readUserData("TWMissionAch_5", true), 1);
  EXPECT_EQ(readUserData("TWMissionAch_3", true), 1);
  // Three missions at 10 each make 30, which is past the 20 that the first reward needs, so the
  // badge shows.
  EXPECT_EQ(MissionRules::caculateActivity(), 30);
  EXPECT_TRUE(MissionRules::isRewardBadgeShown());
}

}  // namespace
