// The login series: the coins of each day, the slot offered for a stored day,
// and the take: the coins, the next day and today's taken flag are one
// commit, paid once a day.
#include <string>
#include <utility>
#include <vector>

#include "frame/UserDataStore.h"
#include "meta/SeriesRules.h"
#include "engine/KeyValueStore.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/HeldStoreLock.h"

namespace {

TEST(SeriesRules, CoinsOfEachDay) {
  // Days run from 1 to 7; the values just outside, 0 and 8, and a negative one pay nothing.
  const std::vector<std::pair<int, int>> days = {{0, 0},   {1, 188}, {2, 288}, {3, 388}, {4, 488},
                                                 {5, 588}, {6, 688}, {7, 888}, {8, 0},   {-1, 0}};
  for (const auto& [day, coins] : days) EXPECT_EQ(SeriesRules::seriesCoins(day), coins) << day;
}

TEST(SeriesRules, SlotOfferedForAStoredDay) {
  // The stored day counts the days already taken, so it is also the zero-based slot offered next.
  // After 7 the week begins again at 0, and values out of range give 0 as well.
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {3, 3}, {6, 6}, {7, 0}, {8, 0}, {-2, 0}};
  for (const auto& [stored, slot] : cases) EXPECT_EQ(SeriesRules::offeredSlot(stored), slot);
}

class SeriesStore : public GameTestFixture {};

TEST_F(SeriesStore, TakingPaysTheDaysCoinsOnce) {
  struct Case {
    int storedDay;
    int coins;
    int dayAfter;
  };
  // Stored day 3 offers the fourth day: it pays 488 and stores 4. Stored day 7 starts a new week,
  // paying 188 and storing 1.
  const std::vector<Case> cases = {{0, 188, 1}, {3, 488, 4}, {6, 888, 7}, {7, 188, 1}};
  for (const Case& c : cases) {
    saveUserData("TWCoinNum", 1000, true);
    saveUserData("TWDay", c.storedDay, false);
    // Clears the flag left by the previous case, without which the next take would count as
    // already done today.
    saveUserData("TWGetReward", 0, false);
    EXPECT_TRUE(SeriesRules::isSeriesRewardDue());
    const SeriesRules::SeriesTake take = SeriesRules::takeSeriesReward();
    EXPECT_TRUE(take.paid) << c.storedDay;
    EXPECT_EQ(take.coins, c.coins) << c.storedDay;
    EXPECT_EQ(take.coinTotal, 1000 + c.coins) << c.storedDay;
    EXPECT_EQ(readUserData("TWCoinNum", true), 1000 + c.coins) << c.storedDay;
    EXPECT_EQ(readUserData("TWDay", false), c.dayAfter) << c.storedDay;
    EXPECT_EQ(readUserData("TWGetReward", false), 1);
    EXPECT_FALSE(SeriesRules::isSeriesRewardDue());

    const SeriesRules::SeriesTake again = SeriesRules::takeSeriesReward();
    EXPECT_FALSE(again.paid) << c.storedDay;
    EXPECT_EQ(readUserData("TWCoinNum", true), 1000 + c.coins) << "paid once";
    EXPECT_EQ(readUserData("TWDay", false), c.dayAfter);
  }
}

TEST_F(SeriesStore, TheCoinsAndTheDayAreOneCommit) {
  saveUserData("TWCoinNum", 5, true);
  saveUserData("TWDay", 2, false);
  {
    // The take runs inside this transaction and reports itself paid, yet rolling back the outer
    // one must undo coins, day and flag together.
    UserDataTransaction outer;
    EXPECT_TRUE(SeriesRules::takeSeriesReward().paid);
    outer.rollback();
  }
  EXPECT_EQ(readUserData("TWCoinNum", true), 5);
  EXPECT_EQ(readUserData("TWDay", false), 2);
  EXPECT_EQ(readUserData("TWGetReward", false), 0);
}

TEST_F(SeriesStore, ARewardTheStoreRefusesIsNotPaidNowNorLaterAndStaysDue) {
  saveUserData("TWCoinNum", 1000, true);
  saveUserData("TWDay", 2, false);
  saveUserData("TWGetReward", 0, false);
  // Holds the store's lock from here until the release below, so the take cannot be written.
  HeldStoreLock other;
  const SeriesRules::SeriesTake take = SeriesRules::takeSeriesReward();
  EXPECT_FALSE(take.paid);
  EXPECT_TRUE(take.refused);
  EXPECT_EQ(take.coinTotal, 1000) << "what the screen shows";
  EXPECT_EQ(readUserData("TWCoinNum", true), 1000);
  other.release();
  // Writes whatever was kept for later, which must not include the refused reward.
  EXPECT_TRUE(writeKeptUserData());
  // Drops the store object held in memory, so the reads that follow come from what was really
  // stored.
  engine::KeyValueStore::destroyInstance();
  EXPECT_EQ(readUserData("TWCoinNum", true), 1000) << "nor stored later";
  EXPECT_EQ(readUserData("TWDay", false), 2);
  EXPECT_TRUE(SeriesRules::isSeriesRewardDue());
  EXPECT_TRUE(SeriesRules::takeSeriesReward().paid) << "taken once the store writes again";
  // Stored day 2 offers the third day: 1000 + 388.
  EXPECT_EQ(readUserData("TWCoinNum", true), 1388);
}

TEST_F(SeriesStore, ACoinCountOutsideItsRangePaysFromTheNearestBound) {
  // -50 counts as 0 and gives 188. The largest int counts as 1000000000 and gives 1000000188, so
  // the sum cannot overflow and may end above that bound.
  const std::vector<std::pair<int, int>> cases = {{-50, 188}, {2147483647, 1000000188}};
  for (const auto& [stored, total] : cases) {
    saveUserData("TWCoinNum", stored, true);
    saveUserData("TWDay", 0, false);
    saveUserData("TWGetReward", 0, false);
    const SeriesRules::SeriesTake take = SeriesRules::takeSeriesReward();
    EXPECT_TRUE(take.paid) << stored;
    EXPECT_EQ(take.coinTotal, total) << stored;
    EXPECT_EQ(readUserData("TWCoinNum", true), total) << stored;
  }
}

TEST_F(SeriesStore, ADamagedDayIsLoggedAndStartsAgain) {
  // One value below the range and one above it. Reading the slot also repairs the entry, writing 0
  // back.
  for (int bad : {-3, 12}) {
    saveUserData("TWDay", bad, false);
    log_.clear();
    EXPECT_EQ(SeriesRules::readSeriesSlot(), 0) << bad;
    EXPECT_EQ(readUserData("TWDay", false), 0) << bad;
    EXPECT_EQ(logLinesWith("TWDay"), 1) << bad;
  }
  // A finished week is no damage: it starts again quietly.
  saveUserData("TWDay", 7, false);
  log_.clear();
  EXPECT_EQ(SeriesRules::readSeriesSlot(), 0);
  EXPECT_EQ(logLinesWith("TWDay"), 0);
}

}  // namespace
